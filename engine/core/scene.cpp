/*
 * Registers scene builders and runs the loading and unloading of scenes. SceneManager checks a
 * request against the registry and queues it on the engine; ProcessSceneLoads later drains the
 * queue, and LoadSceneNow clears old scenes, runs the builder, lets the objects wake and then
 * calls the listeners. Unloading skips the queue and happens during the call.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
};
std::vector<SceneEntry>& Registry() {
    static std::vector<SceneEntry> r;
    return r;
}
// The pointer leads into the registry's vector, so it is good only until the next Register or
// ClearRegistry.
const SceneEntry* ByName(const std::string& n) {
    for (auto& e : Registry())
        if (e.name == n) return &e;
    return nullptr;
}
const SceneEntry* ByIndex(int i) {
    for (auto& e : Registry())
        if (e.buildIndex == i) return &e;
    return nullptr;
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return roots_;
}

// A repeated name replaces the earlier entry and moves to the end. Give every scene its own build
// index: queued loads carry only the index, and ByIndex takes the first match.
void SceneManager::Register(const std::string& name, int buildIndex, SceneBuilder build) {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&](auto& e) { return e.name == name; }), r.end());
    r.push_back({name, buildIndex, std::move(build)});
}
bool SceneManager::Exists(const std::string& name) {
    return ByName(name) != nullptr;
}
bool SceneManager::Exists(int i) {
    return ByIndex(i) != nullptr;
}
int SceneManager::sceneCountInBuildSettings() {
    return int(Registry().size());
}
void SceneManager::ClearRegistry() {
    Registry().clear();
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const SceneEntry* e = ByName(name);
    if (!e) {
        Log::Errorf("Scene '", name, "' couldn't be loaded because it has not been registered");
        return;
    }
    // The null operation marks a plain load, which skips the progress steps and runs at the next
    // ProcessSceneLoads.
    Engine::Get().RequestSceneLoad(e->buildIndex, mode, nullptr);
}
void SceneManager::LoadScene(int i, LoadSceneMode mode) {
    if (!ByIndex(i)) {
        Log::Errorf("Scene with build index ", i,
                    " couldn't be loaded because it has not been registered");
        return;
    }
    Engine::Get().RequestSceneLoad(i, mode, nullptr);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    const SceneEntry* e = ByName(name);
    if (!e) {
        Log::Errorf("Scene '", name, "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // Shared by the caller and the queue, so the load goes on even if the caller drops it.
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().RequestSceneLoad(e->buildIndex, mode, op);
    return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int i, LoadSceneMode mode) {
    if (!ByIndex(i)) {
        Log::Errorf("Scene with build index ", i,
                    " couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().RequestSceneLoad(i, mode, op);
    return op;
}
void SceneManager::UnloadScene(const std::string& name) {
    Engine::Get().UnloadSceneByName(name);
}
Scene* SceneManager::GetActiveScene() {
    return Engine::Get().ActiveScene();
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    return Engine::Get().SceneByName(name);
}
// Leaves out the DontDestroyOnLoad scene. GetSceneAt must use the same filter, so that indexes 0
// to sceneCount() - 1 all find a scene.
int SceneManager::sceneCount() {
    int n = 0;
    for (Scene* s : Engine::Get().LoadedScenes())
        if (s->name() != "DontDestroyOnLoad") ++n;
    return n;
}
Scene* SceneManager::GetSceneAt(int i) {
    int n = 0;
    // n advances only for scenes that pass the name test, so the skipped scene uses up no index.
    for (Scene* s : Engine::Get().LoadedScenes())
        if (s->name() != "DontDestroyOnLoad" && n++ == i) return s;
    return nullptr;
}
int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn) {
    return Engine::Get().AddSceneLoaded(std::move(fn));
}
void SceneManager::RemoveSceneLoaded(int id) {
    Engine::Get().RemoveSceneLoaded(id);
}

// ---- engine side ----

void Engine::RequestSceneLoad(int buildIndex, LoadSceneMode mode,
                              std::shared_ptr<AsyncOperation> op) {
    pendingLoads_.push_back({buildIndex, mode, std::move(op)});
}

int Engine::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn) {
    sceneLoaded_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}
void Engine::RemoveSceneLoaded(int id) {
    std::erase_if(sceneLoaded_, [&](auto& p) { return p.first == id; });
}

void Engine::ProcessSceneLoads() {
    if (pendingLoads_.empty()) return;
    // Taking the whole queue first lets builders and listeners request more loads without
    // disturbing this loop; those wait for the next call.
    auto batch = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& p : batch) {
        if (p.op) {
            // A background load climbs to 0.9 over a few frames and holds there until allowed.
            ++p.op->framesLoading_;
            // Passes give 0.3, 0.6, then 0.9, so an allowed load runs on its third pass. The cap
            // stops a held one from going beyond 0.9.
            p.op->progress_ = std::min(0.9f, 0.3f * float(p.op->framesLoading_));
            if (p.op->progress_ < 0.9f || !p.op->allowSceneActivation) {
                // A waiting load goes back in the queue without blocking the requests after it,
                // which may finish first.
                pendingLoads_.push_back(p);
                continue;
            }
        }
        LoadSceneNow(p.buildIndex, p.mode);
        if (p.op) {
            // Set before the callback so that completed() sees a finished operation. Scene
            // listeners have already run inside LoadSceneNow.
            p.op->progress_ = 1.0f;
            p.op->done_ = true;
            if (p.op->completed) p.op->completed();
        }
    }
}

void Engine::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    const SceneEntry* e = ByIndex(buildIndex);
    if (!e) return;
    // Copied because the builder may register scenes, which can move or remove the entry.
    SceneEntry entry = *e;
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != dontDestroyScene_) old.push_back(s.get());
        for (Scene* s : old) {
            // Iterates over a copy, as destroying a root may change roots_.
            auto roots = s->roots_;
            for (GameObject* g : roots)
                DestroyHierarchy(g);
            s->loaded_ = false;
        }
        // Frees every scene not marked loaded, so Scene pointers held from before a Single load
        // are dead after this.
        std::erase_if(scenes_, [&](auto& s) { return !s->loaded_; });
        activeScene_ = nullptr;
    }
    auto s = std::make_unique<Scene>();
    s->name_ = entry.name;
    s->buildIndex_ = entry.buildIndex;
    s->handle_ = nextSceneHandle_++;
    Scene* scene = s.get();
    scenes_.push_back(std::move(s));
    Scene* previousActive = activeScene_;
    activeScene_ = scene;  // objects the builder creates land in the new scene
    // Holds back waking until EndBuild, so no component wakes in a half-built scene.
    BeginBuild();
    if (entry.build) entry.build(*scene);
    // Set before EndBuild so that components see isLoaded() as true when they wake.
    scene->loaded_ = true;
    auto roots = scene->roots_;
    for (GameObject* g : roots)
        builtRoots_.push_back(g->id());
    // No root to pass: the loop above has already queued them all in builtRoots_.
    EndBuild(nullptr);
    // Restored only after EndBuild, so the new scene is still the active one while its objects
    // wake. After a Single load there is no previous scene and the new one stays active.
    if (mode == LoadSceneMode::Additive && previousActive) activeScene_ = previousActive;
    // A copy lets listeners add or remove listeners; one removed during this round is still
    // called.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners)
        fn(*scene, mode);
}

void Engine::UnloadSceneByName(const std::string& name) {
    Scene* s = SceneByName(name);
    if (!s || s == dontDestroyScene_) {
        Log::Errorf("Scene '", name, "' is not loaded");
        return;
    }
    auto roots = s->roots_;
    for (GameObject* g : roots)
        DestroyHierarchy(g);
    // Cleared before the search below so that the scene being unloaded cannot be picked as the new
    // active one.
    s->loaded_ = false;
    if (activeScene_ == s) {
        activeScene_ = nullptr;
        for (auto& o : scenes_)
            if (o->loaded_ && o.get() != dontDestroyScene_) {
                activeScene_ = o.get();
                break;
            }
    }
    std::erase_if(scenes_, [&](auto& sc) { return !sc->loaded_; });
    // When the last ordinary scene goes, an empty one takes its place so that there is still an
    // active scene. It keeps build index -1.
    if (!activeScene_) {
        auto ns = std::make_unique<Scene>();
        ns->name_ = "Untitled";
        ns->loaded_ = true;
        ns->handle_ = nextSceneHandle_++;
        activeScene_ = ns.get();
        scenes_.push_back(std::move(ns));
    }
}

}  // namespace engine
