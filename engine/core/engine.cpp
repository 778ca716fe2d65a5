/*
 * Keeps the world of objects and components and moves it on frame by frame. Step advances the
 * clocks, then takes services, component handlers and the scheduler through fixed phases, and
 * leaves deferred destruction and scene loads to the end. Since handlers can change the tree while
 * it is walked, passes either collect ids and resolve each one again when its turn comes, or go by
 * index over a list whose emptied slots are squeezed out only after the frame. Component calls and
 * Time reach the engine through one current instance.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/layout_changes.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// Becomes the current engine first, then opens one empty loaded scene, because parentless objects
// are put in activeScene_.
Engine::Engine(EngineOptions options)
    : options_(options), scheduler_(std::make_unique<Scheduler>()) {
    if (g_current) Log::Error("a second Engine was created while one is running");
    g_current = this;
    Random::InitState(options.seed);
    auto s = std::make_unique<Scene>();
    s->name_ = "Untitled";
    s->loaded_ = true;
    s->handle_ = nextSceneHandle_++;
    activeScene_ = s.get();
    scenes_.push_back(std::move(s));
}

// Services are told to shut down first but stay allocated while objects are destroyed, since
// handlers may still reach for them. The scheduler is cleared next, and the services themselves go
// last.
Engine::~Engine() {
    shuttingDown_ = true;
    // By index, here and in Step, because a service added during the call is inserted into
    // ordered_ and would invalidate iterators.
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->Shutdown();
    // Roots of every scene, then the assets, go the usual way: disable, then destroy handlers.
    std::vector<ObjectId> roots;
    // Ids are gathered up front, as destroying a root takes it out of the roots_ list being read.
    for (auto& s : scenes_)
        for (GameObject* g : s->roots_)
            roots.push_back(g->id());
    if (assetHolder_) roots.push_back(assetHolder_->id());
    for (ObjectId id : roots)
        if (auto* g = static_cast<GameObject*>(Object::Resolve(id))) DestroyHierarchy(g);
    // Whatever is left (parentless objects outside scenes) goes too.
    while (!objects_.empty())
        DestroyHierarchy(objects_.back()->transform()->root()->gameObject());
    scheduler_->Clear();
    ordered_.clear();
    // Newest first, each out of the table before it goes, so one that reaches for another on its
    // way out finds it (or a fresh one that goes next).
    while (!created_.empty()) {
        std::type_index t = created_.back();
        created_.pop_back();
        auto it = services_.find(t);
        if (it == services_.end()) continue;
        std::unique_ptr<EngineService> s = std::move(it->second);
        services_.erase(it);
        s.reset();
    }
    // Again, because a framed service created during the loop above was put back on this list by
    // AddService.
    ordered_.clear();
    MainThread::Clear();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}
Engine& Engine::Get() {
    if (!g_current) {
        Log::Error("no Engine is running");
        std::abort();
    }
    return *g_current;
}

void Engine::AddService(std::type_index t, std::unique_ptr<EngineService> s, bool framed) {
    EngineService* raw = s.get();
    services_[t] = std::move(s);
    created_.push_back(t);
    if (!framed) return;
    // upper_bound places a service after those of equal order, so ties keep their order of
    // creation: adding a 10 to 10, 20 gives 10, 10, 20 with the new one in the middle.
    auto pos = std::upper_bound(
        ordered_.begin(), ordered_.end(), raw,
        [](EngineService* a, EngineService* b) { return a->Order() < b->Order(); });
    ordered_.insert(pos, raw);
}

// ---- objects ----

GameObject* Engine::NewGameObject(const std::string& name, Transform* parent) {
    auto g = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = g.get();
    raw->name = name;
    // The object's own position in objects_, which lets DestroyHierarchy free it without a search;
    // the swap there keeps it right.
    raw->registryIndex_ = objects_.size();
    objects_.push_back(std::move(g));
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    t->awoken_ = true;  // transforms have no handlers
    raw->components_.push_back(std::move(t));
    LayoutChanges::Mark();
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        // Only a root enters a scene's list; a child is reached through its parent.
        SetRootScene(raw, activeScene_);
    }
    return raw;
}

void Engine::SetRootScene(GameObject* g, Scene* s) {
    g->scene_ = s;
    if (s) s->roots_.push_back(g);
}

void Engine::RegisterComponent(Component* c) {
    c->registryIndex_ = components_.size();
    components_.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
    // The slot must really hold this component: one that was not registered, such as a transform,
    // still has index 0 and would otherwise empty another's slot.
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        // Emptied, not erased, so index loops running over components_ neither skip nor repeat a
        // component.
        components_[c->registryIndex_] = nullptr;
        ++nullComponents_;
    }
}

// Squeezes out empty slots once there are 64 of them or they make up a quarter of the list: 10 of
// 100 are left alone, 25 of 100 are removed. The order of the rest, and so the order of their
// handlers, is kept. It must not run during a walk over components_, because indices shift.
void Engine::CompactComponents() {
    if (nullComponents_ < 64 && nullComponents_ * 4 < components_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[w] = components_[r];
        components_[w]->registryIndex_ = w;
        ++w;
    }
    components_.resize(w);
    nullComponents_ = 0;
}

void Engine::Wake(Component* c) {
    // Awake runs once, even for a disabled component, as long as its object is being woken.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Read after Awake, so a component that disables itself there gets no OnEnable, and one
    // already enabled through SetEnabled does not get a second.
    if (c->enabled_ && !c->enableCalled_ && c->gameObject_ && !c->gameObject_->destroying_ &&
        c->gameObject_->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void Engine::ActivateHierarchy(GameObject* root) {
    // Handlers may change the tree: walk by ids, re-checking each object as we reach it.
    std::vector<ObjectId> order;
    root->Walk(false, [&](GameObject* g) {
        order.push_back(g->id());
        return true;
    });
    for (ObjectId id : order) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g || g->destroying_ || !g->activeInHierarchy()) continue;
        std::vector<ObjectId> comps;
        for (auto& c : g->components_)
            comps.push_back(c->id());
        for (ObjectId cid : comps) {
            auto* c = static_cast<Component*>(Object::Resolve(cid));
            // Checked again for each component, since the one before it may have switched the
            // object off or destroyed this one.
            if (!c || !g->activeInHierarchy()) continue;
            Wake(c);
        }
    }
}

void Engine::DeactivateHierarchy(GameObject* root) {
    std::vector<ObjectId> order;
    // Children of the object that turned inactive still count: walk the whole subtree, skipping
    // subtrees that were already inactive on their own.
    std::function<void(GameObject*, bool)> collect = [&](GameObject* g, bool top) {
        // The top object is exempt because it has just been switched off itself. If A is switched
        // off with an active child B and a child C that was already off, the order is A, B; C and
        // what hangs under it had their OnDisable earlier.
        if (!top && !g->activeSelf_) return;
        order.push_back(g->id());
        for (Transform* c : g->transform_->children_)
            collect(c->gameObject(), false);
    };
    collect(root, true);
    for (ObjectId id : order) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g) continue;
        std::vector<ObjectId> comps;
        for (auto& c : g->components_)
            comps.push_back(c->id());
        for (ObjectId cid : comps) {
            auto* c = static_cast<Component*>(Object::Resolve(cid));
            if (!c) continue;
            // Told for disabled components too: their routines keep running while the object is
            // active, so they have to stop here.
            scheduler_->OnComponentDeactivated(c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

// Opens a build, during which new objects are not woken. Builds nest, and each call needs its own
// EndBuild.
void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild(GameObject* root) {
    if (root) builtRoots_.push_back(root->id());
    // Only the outermost build wakes anything, so handlers see the finished tree: from depth 2 the
    // inner call just records its root, and the outer one wakes both.
    if (--buildDepth_ > 0) return;
    // Taken out before waking, because a handler may start a build of its own and fill builtRoots_
    // again.
    std::vector<ObjectId> roots = std::move(builtRoots_);
    builtRoots_.clear();
    for (ObjectId id : roots) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (g && g->activeInHierarchy()) ActivateHierarchy(g);
    }
}

// Makes the holder on first use. It is inactive, and it is in no scene's root list, which is why
// the destructor adds it to the roots by hand.
GameObject* Engine::AssetHolder() {
    if (!assetHolder_) {
        auto g = std::unique_ptr<GameObject>(new GameObject());
        assetHolder_ = g.get();
        assetHolder_->name = "Assets";
        assetHolder_->activeSelf_ = false;
        assetHolder_->registryIndex_ = objects_.size();
        objects_.push_back(std::move(g));
        auto t = std::make_unique<Transform>();
        assetHolder_->transform_ = t.get();
        t->gameObject_ = assetHolder_;
        t->awoken_ = true;
        assetHolder_->components_.push_back(std::move(t));
    }
    return assetHolder_;
}

// Assets are kept by id, so one destroyed in the meantime comes back as null, not as a dangling
// pointer.
GameObject* Engine::FindPrefabAsset(const void* prefab) const {
    auto it = prefabAssets_.find(prefab);
    return it == prefabAssets_.end() ? nullptr
                                     : static_cast<GameObject*>(Object::Resolve(it->second));
}
void Engine::StorePrefabAsset(const void* prefab, GameObject* asset) {
    prefabAssets_[prefab] = asset->id();
}

void Engine::DestroyLater(Object* o, float delay) {
    if (o->destroyPending_) return;
    // A transform goes only with its object; DestroyHierarchy and the tree walks use transform_
    // without a null check.
    if (auto* t = dynamic_cast<Transform*>(o)) {
        Log::Errorf("Destroying the transform of ", t->gameObject()->name,
                    " is not allowed; destroy the object");
        return;
    }
    // Only a destroy without delay marks the object. A delayed one can still be overtaken: asked
    // at time 10 with delay 2 it is due at 12, but a later call without delay removes the object
    // at the end of its frame, and the entry for 12 then resolves to nothing.
    o->destroyPending_ = delay <= 0;
    if (o->destroyPending_) LayoutChanges::Mark();
    pendingDestroy_.push_back({o->id(), clocks_.time + std::max(0.0f, delay)});
}

void Engine::DestroyNow(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        DestroyHierarchy(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Errorf("Destroying the transform of ", c->gameObject()->name,
                        " is not allowed; destroy the object");
            return;
        }
        DestroyComponent(c);
    }
}

void Engine::DestroyComponent(Component* c) {
    GameObject* g = c->gameObject_;
    // Its object's destruction is walking this component list; it goes with the object.
    if (!ENGINE_CHECK(!g || !g->destroying_,
                      Log::Concat("a component of ", g->name,
                                  " was destroyed while its object is being destroyed")))
        return;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    // OnDestroy is owed only to a component that had its Awake.
    if (c->awoken_ && !dynamic_cast<Transform*>(c)) c->OnDestroy();
    // The scheduler and the registry hold plain references to the component, so both let go before
    // RemoveComponent deletes it.
    scheduler_->OnComponentDestroyed(c);
    UnregisterComponent(c);
    if (g) g->RemoveComponent(c);  // deletes it
}

// Works in passes over one list of ids: mark, disable, destroy handlers, free. Nothing in the
// subtree is freed by this call until its handlers have run, so they can still look at one
// another. For A with child B, OnDisable runs on A then B, OnDestroy on B then A, and B is freed
// before A.
void Engine::DestroyHierarchy(GameObject* root) {
    if (!ENGINE_CHECK(!root->destroying_,
                      Log::Concat(root->name, " was destroyed again while being destroyed")))
        return;
    LayoutChanges::Mark();
    // Disable handlers first (the whole subtree), then destroy handlers, children before parents.
    std::vector<ObjectId> order;
    root->Walk(true, [&](GameObject* g) {
        order.push_back(g->id());
        return true;
    });
    // The whole subtree is marked before the first handler: from here isActiveAndEnabled is false,
    // SetEnabled calls no handlers, and destroying one of these objects or components again is
    // refused.
    for (ObjectId id : order)
        if (auto* g = static_cast<GameObject*>(Object::Resolve(id))) g->destroying_ = true;
    for (ObjectId id : order) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g) continue;
        // By index with the size read anew each time, since a handler may add to the list.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            scheduler_->OnComponentDeactivated(c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* g = static_cast<GameObject*>(Object::Resolve(*it));
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_ && !dynamic_cast<Transform*>(c)) c->OnDestroy();
        }
    }
    // Detach the root, then free children before parents.
    Transform* rt = root->transform_;
    if (rt->parent_) {
        auto& ch = rt->parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), rt), ch.end());
        rt->parent_ = nullptr;
        ++GameObject::hierarchyChanges_;
    }
    if (root->scene_) {
        auto& r = root->scene_->roots_;
        r.erase(std::remove(r.begin(), r.end(), root), r.end());
        root->scene_ = nullptr;
    }
    // Forgotten here, so the next AssetHolder call makes a new one.
    if (root == assetHolder_) assetHolder_ = nullptr;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* g = static_cast<GameObject*>(Object::Resolve(*it));
        if (!g) continue;
        for (auto& c : g->components_) {
            scheduler_->OnComponentDestroyed(c.get());
            UnregisterComponent(c.get());
        }
        g->components_.clear();
        size_t idx = g->registryIndex_;
        if (idx < objects_.size() && objects_[idx].get() == g) {
            // The last object fills the gap: freeing B from A, B, C, D leaves A, D, C with D's
            // index set to 1. The local pointer keeps the object alive until the table is
            // consistent again, so its destructor runs last.
            std::unique_ptr<GameObject> keep = std::move(objects_[idx]);
            if (idx != objects_.size() - 1) {
                objects_[idx] = std::move(objects_.back());
                objects_[idx]->registryIndex_ = idx;
            }
            objects_.pop_back();
        }
    }
}

void Engine::DontDestroy(GameObject* g) {
    if (g->transform_->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects");
        // A child cannot be kept without its parents, so the whole tree it belongs to is moved.
        g = g->transform_->root()->gameObject();
    }
    // The scene that holds kept objects is made on first use; moving a root there means leaving
    // one roots_ list and joining another.
    if (!dontDestroyScene_) {
        auto s = std::make_unique<Scene>();
        s->name_ = "DontDestroyOnLoad";
        s->loaded_ = true;
        s->handle_ = nextSceneHandle_++;
        dontDestroyScene_ = s.get();
        scenes_.push_back(std::move(s));
    }
    if (g->scene_ == dontDestroyScene_) return;
    if (g->scene_) {
        auto& r = g->scene_->roots_;
        r.erase(std::remove(r.begin(), r.end(), g), r.end());
    }
    SetRootScene(g, dontDestroyScene_);
    // Out of the scene being built, it would miss that scene's waking.
    if (building()) builtRoots_.push_back(g->id());
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

Scene* Engine::SceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name_ == name && s->loaded_) return s.get();
    return nullptr;
}

// ---- frame ----

template <class F>
void Engine::ForEachLive(F&& fn) {
    // The count is fixed at the start, so components registered by a handler wait for the next
    // pass. The second bound covers a list that got shorter, and destroyed components show up as
    // null slots.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        fn(c);
    }
}

void Engine::Step(float realDt) {
    // A handler that steps the engine would run this frame's phases inside themselves.
    if (!ENGINE_CHECK(!inFrame_, "Step was called from inside a frame")) return;
    // Clears the flag in its destructor, so Step also leaves the frame properly if a handler
    // throws.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    // A negative, NaN or infinite step counts as no time, so the clocks cannot run backwards or be
    // spoiled for good.
    if (realDt < 0 || !std::isfinite(realDt)) realDt = 0;
    Clocks& k = clocks_;
    k.realtime += realDt;
    // Only realtime takes the full step. With a maximum of 0.1 and a time scale of 2, a step of
    // 0.5 adds 0.5 to realtime, 0.1 to unscaledTime and 0.2 to time.
    float udt = std::min(realDt, k.maximumDeltaTime);
    k.unscaledDeltaTime = udt;
    k.deltaTime = udt * std::max(0.0f, k.timeScale);
    k.unscaledTime += udt;
    k.time += k.deltaTime;
    ++k.frameCount;

    // 1. Input and work posted to the main thread.
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->ReadInput();
    MainThread::Drain();
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->BeginFrame();
    // 2. Fixed steps.
    RunFixedSteps();
    // 3. First-frame handlers.
    RunStarts();
    // 4. Per-frame handlers.
    ForEachLive([](Component* c) { c->Update(); });
    // 5. Delayed calls and routines.
    scheduler_->RunFrame();
    // 6. Tweens.
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->Animate(k.deltaTime, k.unscaledDeltaTime);
    // 7. Late per-frame handlers.
    ForEachLive([](Component* c) { c->LateUpdate(); });
    // 8. Layout, render, end of frame.
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->Layout();
    // A separate loop, so every framed service has done its layout before the first one renders.
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->Render();
    scheduler_->RunEndOfFrame();
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->EndFrame(realDt);
    // 9. Deferred destruction, then scene loads.
    ProcessDestroys();
    // After the destroys, so objects due this frame are gone before a new scene comes in.
    // Compaction follows last, when no phase is walking components_.
    ProcessSceneLoads();
    CompactComponents();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Step(dt);
}

void Engine::StepSeconds(float seconds, float dt) {
    // The margin absorbs rounding in the summed steps: for 1 second at 0.25 it stops after four
    // frames, even if the sum falls a hair short of 1. The step must be above 0, or realtime
    // stands still and the loop waits for a quit.
    double end = clocks_.realtime + seconds - 1e-6;
    while (clocks_.realtime < end && !quitRequested_)
        Step(dt);
}

bool Engine::StepUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
    double end = clocks_.realtime + maxSeconds;
    // Asked before each step, so a condition that already holds costs no frame. On a timeout or
    // quit it is asked once more and that answer is returned.
    while (!pred()) {
        if (clocks_.realtime >= end || quitRequested_) return pred();
        Step(dt);
    }
    return true;
}

void Engine::RunFixedSteps() {
    Clocks& k = clocks_;
    // Scaled time is saved up and spent in whole steps: with a step of 0.02, a frame of 0.05 runs
    // two and carries 0.01 over, so the next such frame runs three.
    k.fixedAccumulator += k.deltaTime;
    const double step = k.fixedDeltaTime;
    int guard = 0;
    while (k.fixedAccumulator + 1e-7 >= step && guard++ < 20) {
        k.fixedAccumulator -= step;
        k.fixedTime += step;
        // While this is set, Time::deltaTime and Time::time answer from the fixed clock, for
        // component handlers, services and scheduled routines alike.
        k.inFixedStep = true;
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        for (size_t si = 0; si < ordered_.size(); ++si)
            ordered_[si]->FixedStep(float(step));
        scheduler_->RunFixed();
        k.inFixedStep = false;
    }
    // A frame runs at most 20 steps. Time still owed after that is dropped, so slow steps cannot
    // build up an ever longer backlog.
    if (guard >= 20) k.fixedAccumulator = 0;
}

void Engine::RunStarts() {
    // The size is read live, unlike in ForEachLive, so a component added and woken by a Start is
    // started in this same pass and gets its Update this frame. Fixed steps come earlier in the
    // frame, so its first FixedUpdate waits for a later one.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::ProcessDestroys() {
    if (pendingDestroy_.empty()) return;
    std::vector<PendingDestroy> due, rest;
    for (auto& p : pendingDestroy_)
        (p.due <= clocks_.time + 1e-9 ? due : rest).push_back(p);
    // Put back before any handler runs: a DestroyLater made from OnDestroy then lands in the new
    // list and waits for the next frame.
    pendingDestroy_ = std::move(rest);
    // An object queued twice, or already gone with its parent, resolves to null and is skipped.
    for (auto& p : due)
        if (Object* o = Object::Resolve(p.id)) DestroyNow(o);
}

// ---- application events ----

void Engine::SendApplicationPause(bool paused) {
    paused_ = paused;
    for (size_t si = 0; si < ordered_.size(); ++si)
        ordered_[si]->ApplicationPause(paused);
    // Ids first, since a handler may destroy components that are still waiting for their call.
    std::vector<ObjectId> ids;
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled() && c->awoken_) ids.push_back(c->id());
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::Resolve(id))) c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    std::vector<ObjectId> ids;
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled() && c->awoken_) ids.push_back(c->id());
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::Resolve(id))) c->OnApplicationFocus(focused);
}

void Engine::Quit() {
    quitRequested_ = true;
    // A repeated call still sets the request, which ends the stepping loops, but the handlers hear
    // of it once.
    if (quitSent_) return;
    quitSent_ = true;
    std::vector<ObjectId> ids;
    // Disabled and inactive components are told as well, unlike for pause and focus; being awake
    // and in a scene is enough.
    for (Component* c : components_)
        if (c && c->awoken_ && c->gameObject_->scene()) ids.push_back(c->id());
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::Resolve(id))) c->OnApplicationQuit();
}

// ---- time ----

float Time::deltaTime() {
    auto& k = Engine::Get().clocks_;
    return k.inFixedStep ? k.fixedDeltaTime : k.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().clocks_.unscaledDeltaTime;
}
float Time::time() {
    auto& k = Engine::Get().clocks_;
    return float(k.inFixedStep ? k.fixedTime : k.time);
}
float Time::unscaledTime() {
    return float(Engine::Get().clocks_.unscaledTime);
}
double Time::timeAsDouble() {
    // Stays on the frame clock even inside a fixed step, where time() switches to the fixed one.
    return Engine::Get().clocks_.time;
}
double Time::unscaledTimeAsDouble() {
    return Engine::Get().clocks_.unscaledTime;
}
float Time::realtimeSinceStartup() {
    return float(Engine::Get().clocks_.realtime);
}
int Time::frameCount() {
    return Engine::Get().clocks_.frameCount;
}
float Time::timeScale() {
    return Engine::Get().clocks_.timeScale;
}
void Time::SetTimeScale(float s) {
    // A refused value leaves the current scale as it was; 0 is allowed and stops scaled time while
    // unscaled time goes on.
    if (!std::isfinite(s) || s < 0) {
        Log::Errorf("time scale ", s, " refused; it must be a finite number >= 0");
        return;
    }
    Engine::Get().clocks_.timeScale = s;
}
float Time::fixedDeltaTime() {
    return Engine::Get().clocks_.fixedDeltaTime;
}
float Time::fixedTime() {
    return float(Engine::Get().clocks_.fixedTime);
}

}  // namespace engine
