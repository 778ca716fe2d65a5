/*
 * Runs prefab builders to make object hierarchies. Each Instantiate overload goes through the
 * helper Build, which opens a build, creates and fills a new root, then closes the build so that
 * its components can wake. Prefab::Asset instead builds one copy under the engine's asset holder
 * and stores it with the engine for reuse. Resources sits in front of both as a process-wide list
 * of paths and shared prefabs.
 */
#include "engine/core/prefab.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct Entry {
    std::string path;
    PrefabRef prefab;
};
// Created on first call, so Register can run even during static initialisation of another source
// file.
std::vector<Entry>& Registry() {
    static std::vector<Entry> r;
    return r;
}
// "UI/Setting" gives "Setting"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
    auto p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}
}  // namespace

GameObject* Prefab::Asset() const {
    Engine& e = Engine::Get();
    if (GameObject* a = e.FindPrefabAsset(this)) return a;
    e.BeginBuild();
    GameObject* g = e.NewGameObject(name_, e.AssetHolder()->transform());
    Build(*g);
    // No root is handed over, unlike in the helper Build below, so this copy is not put up for
    // waking.
    e.EndBuild(nullptr);
    // Stored only once the builder has returned, so a builder must not call Asset() on its own
    // prefab: the lookup would miss and recurse.
    e.StorePrefabAsset(this, g);
    return g;
}

bool Prefab::HasAsset() const {
    Engine* e = Engine::Current();
    return e && e->FindPrefabAsset(this);
}

// Pointers got from Asset() or AssetComponent() must not be used after this. Does nothing when no
// engine is running.
void Prefab::ReleaseAsset() const {
    Engine* e = Engine::Current();
    if (!e) return;
    if (GameObject* a = e->FindPrefabAsset(this)) DestroyImmediate(a);
    e->ForgetPrefabAsset(this);
}

namespace {
// Builds a fresh hierarchy; its components wake when the outermost build ends, unless the root
// was left inactive. `place` may set the pose before anything wakes.
GameObject* Build(const PrefabRef& prefab, Transform* parent, bool active,
                  const std::function<void(GameObject*)>& place = {}) {
    if (!prefab) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject* g = GameObject::Create(prefab->name() + "(Clone)", parent);
    prefab->Build(*g);
    // Runs after the builder, so the caller's pose wins over one the builder gave the root.
    if (place) place(g);
    // Must come before EndBuild, which would otherwise wake the components.
    if (!active) g->SetActive(false);
    e.EndBuild(g);
    return g;
}
}  // namespace

GameObject* Instantiate(const PrefabRef& prefab, Transform* parent) {
    return Build(prefab, parent, true);
}

GameObject* InstantiateInactive(const PrefabRef& prefab, Transform* parent) {
    return Build(prefab, parent, false);
}

GameObject* Instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return Build(prefab, parent, true, [&](GameObject* g) {
        g->transform()->SetPosition(position);
        g->transform()->SetRotation(rotation);
    });
}

// Registering a path again swaps the prefab in place, keeping its position in LoadAll's order. A
// PrefabRef loaded earlier still holds the old prefab.
void Resources::Register(const std::string& path, PrefabBuilder build) {
    auto& r = Registry();
    auto prefab = MakePrefab(LastSegment(path), std::move(build));
    for (auto& e : r)
        if (e.path == path) {
            e.prefab = prefab;
            return;
        }
    r.push_back({path, prefab});
}

PrefabRef Resources::Load(const std::string& path) {
    for (auto& e : Registry())
        if (e.path == path) return e.prefab;
    Log::Errorf("Resources: nothing at \"", path, "\"");
    return nullptr;
}

bool Resources::Exists(const std::string& path) {
    auto& r = Registry();
    return std::any_of(r.begin(), r.end(), [&](auto& e) { return e.path == path; });
}

std::vector<PrefabRef> Resources::LoadAll(const std::string& folder) {
    // The added slash makes "UI" match "UI/Setting" but not "UIExtra/Setting". An empty folder
    // stays an empty prefix and matches every path.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<PrefabRef> out;
    for (auto& e : Registry())
        if (e.path.rfind(prefix, 0) == 0 || e.path == folder) out.push_back(e.prefab);
    return out;
}

void Resources::ClearRegistry() {
    Registry().clear();
}

}  // namespace engine
