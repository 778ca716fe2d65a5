/*
 * Keeps an object's activation, component list and place among scene roots in step with the
 * engine, and searches loaded scenes by name or tag. Activation and component changes update the
 * object's own state first, then mark layout as changed, and only then let the engine wake, enable
 * or disable anything. Creation and destruction are handed to the running engine. Cached
 * activation depends on one counter shared by all objects, so code that changes activation or
 * parenting must advance it before asking again.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/layout_changes.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Engine::Get().NewGameObject(name, parent);
}

// The cached answer holds only while the shared counter stands still; one change anywhere makes
// every object recompute on its next call, through its parents. The counter starts at 1 and
// activeAsOf_ at 0, so the first call computes.
bool GameObject::activeInHierarchy() const {
    if (activeAsOf_ != hierarchyChanges_) {
        const Transform* p = transform_->parent();
        active_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy());
        activeAsOf_ = hierarchyChanges_;
    }
    return active_;
}

Scene* GameObject::scene() const {
    return transform_->root()->gameObject()->scene_;
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf_ || destroying_) return;
    // Read before the flip, since the old state can't be recovered afterwards. Under an inactive
    // parent both readings are false, so no handlers run.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    ++hierarchyChanges_;
    LayoutChanges::Mark();
    ActiveMaybeChanged(this, was);
}

void GameObject::ActiveMaybeChanged(GameObject* g, bool was) {
    bool now = g->activeInHierarchy();
    if (now == was) return;
    Engine& e = Engine::Get();
    if (now)
        e.ActivateHierarchy(g);
    else
        e.DeactivateHierarchy(g);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and the list entry must be in place before registering and waking, as waking may
    // run code that looks for its siblings.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    LayoutChanges::Mark();
    Engine& e = Engine::Get();
    e.RegisterComponent(raw);
    if (!e.building() && activeInHierarchy()) e.Wake(raw);
}

void GameObject::RemoveComponent(Component* c) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](auto& u) { return u.get() == c; });
    // The list owns the component, so erasing destroys it and c dangles afterwards.
    if (it != components_.end()) components_.erase(it);
    LayoutChanges::Mark();
}

// Only roots hold a scene pointer: gaining a parent drops it, losing one restores it.
void GameObject::Reparented(GameObject* g, Scene* oldScene) {
    Transform* t = g->transform_;
    if (t->parent()) {
        if (g->scene_) {
            auto& r = g->scene_->roots_;
            r.erase(std::remove(r.begin(), r.end(), g), r.end());
            g->scene_ = nullptr;
        }
    } else if (!g->scene_) {
        Engine& e = Engine::Get();
        e.SetRootScene(g, oldScene ? oldScene : e.ActiveScene());
    }
}

int GameObject::RootIndex(const GameObject* g) {
    if (!g->scene_) return 0;
    auto& r = g->scene_->roots_;
    return int(std::find(r.begin(), r.end(), g) - r.begin());
}

void GameObject::SetRootIndex(GameObject* g, int i) {
    if (!g->scene_) return;
    auto& r = g->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), g), r.end());
    // Clamped after the removal: with three roots, index 5 becomes 2, the end of the remaining
    // two.
    i = std::clamp(i, 0, int(r.size()));
    r.insert(r.begin() + i, g);
}

static GameObject* FindFirst(const std::function<bool(GameObject*)>& pred) {
    for (Scene* s : Engine::Get().LoadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            GameObject* found = nullptr;
            root->Walk(false, [&](GameObject* g) {
                if (!g->IsDestroyPending() && pred(g)) found = g;
                return found == nullptr;
            });
            // Stopping the walk ends only this root's search, so the outer loops need their own
            // exit.
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    // A path ("Canvas/Panel") is looked up from a root.
    if (name.find('/') != std::string::npos) {
        // Only the first slash splits: "A/B/C" looks for "B/C" under each active root named "A".
        std::string rootName = name.substr(0, name.find('/'));
        for (Scene* s : Engine::Get().LoadedScenes())
            for (GameObject* root : s->GetRootGameObjects())
                if (root->name == rootName && root->activeInHierarchy())
                    if (Transform* t = root->transform()->Find(name.substr(name.find('/') + 1)))
                        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        return nullptr;
    }
    return FindFirst([&](GameObject* g) { return g->name == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return FindFirst([&](GameObject* g) { return g->tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    FindFirst([&](GameObject* g) {
        if (g->tag == tag) out.push_back(g);
        // Never accepting a match keeps the search going through all scenes.
        return false;
    });
    return out;
}

void Destroy(Object* o, float delay) {
    if (!o) return;
    Engine::Get().DestroyLater(o, delay);
}
void DestroyImmediate(Object* o) {
    if (!o) return;
    Engine::Get().DestroyNow(o);
}
void DontDestroyOnLoad(GameObject* g) {
    if (g) Engine::Get().DontDestroy(g);
}

}  // namespace engine
