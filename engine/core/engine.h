#pragma once
// The frame loop: one Engine at a time owns the scenes, objects, clocks and platform services.
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

class Scheduler;

// A platform module the frame loop drives (physics, rendering, audio...). Created on first use
// through Engine::Service<T>() and destroyed with the engine. Lower Order() runs first.
class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual int Order() const { return 0; }
    virtual void ReadInput() {}                          // 1. before work posted to the thread
    virtual void BeginFrame() {}                         // 1. after input
    virtual void FixedStep(float dt) {}                  // 2. after fixed-step handlers
    virtual void Animate(float dt, float unscaledDt) {}  // 6. tweens
    virtual void Layout() {}                             // 8. before rendering
    virtual void Render() {}                             // 8.
    virtual void EndFrame(float realDt) {}  // 8. after rendering (audio clock, devices)
    virtual void ApplicationPause(bool paused) {}
    virtual void Shutdown() {}  // before the objects are destroyed
};

struct EngineOptions {
    bool headless = true;
    uint32_t seed = 12345;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    static Engine& Get();

    const EngineOptions& options() const { return options_; }

    // One frame of realDt seconds (headless tests pass a fixed value).
    void Step(float realDt = 1.0f / 60.0f);
    void StepFrames(int frames, float realDt = 1.0f / 60.0f);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float realDt = 1.0f / 60.0f);
    // Steps until pred() holds or maxSeconds of real time pass; returns pred().
    bool StepUntil(const std::function<bool()>& pred, float maxSeconds = 10.0f,
                   float realDt = 1.0f / 60.0f);

    template <class T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        AddService(typeid(T), std::move(s));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // State a layer keeps for the running engine (registries, stand-in answers, caches): made on
    // first use and gone with the engine, so a new Engine starts a fresh world.
    template <class T>
    T& Local() {
        auto it = services_.find(typeid(Held<T>));
        if (it != services_.end()) return static_cast<Held<T>&>(*it->second).value;
        auto s = std::make_unique<Held<T>>();
        T& ref = s->value;
        AddService(typeid(Held<T>), std::move(s), false);  // no frame work: joins no pass
        return ref;
    }
    template <class T>
    T* FindLocal() const {
        auto* held = FindService<Held<T>>();
        return held ? &held->value : nullptr;
    }
    // The running engine's T. With none running (a layer driven alone) one copy outside any
    // engine stands in, so a new Engine still starts from nothing.
    template <class T>
    static T& CurrentLocal() {
        if (Engine* e = Current()) return e->Local<T>();
        return Detached<T>();
    }
    // The same without making it: null while the running engine has none.
    template <class T>
    static T* CurrentLocalIfAny() {
        if (Engine* e = Current()) return e->FindLocal<T>();
        return &Detached<T>();
    }

    // Application events, sent to every component of every loaded scene.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void Quit();  // runs the quit handlers once; the run loop then ends
    bool quitRequested() const { return quitRequested_; }
    bool applicationPaused() const { return paused_; }

    Scheduler& scheduler() { return *scheduler_; }

    // The services that must come together (drawing, interface, events, animation) are created
    // by the layer that knows them all; a lower layer asks for them on first use.
    void SetServiceAssembler(std::function<void(Engine&)> assemble) {
        assembler_ = std::move(assemble);
    }
    void AssembleServices() {
        if (assembler_) assembler_(*this);
    }

    // Builds (prefabs, scenes) defer waking until the outermost build ends.
    void BeginBuild();
    void EndBuild(GameObject* root);  // wakes root's hierarchy when the outermost build ends
    bool building() const { return buildDepth_ > 0; }
    GameObject* AssetHolder();
    std::vector<Scene*> LoadedScenes() const;

    // Time state (read through engine::Time; written by the frame loop and Time only).
    struct Clocks {
        float timeScale = 1.0f;
        float deltaTime = 0, unscaledDeltaTime = 0;
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 0.3333333f;
        int frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
    };
    const Clocks& clocks() const { return clocks_; }

  private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Prefab;
    friend class SceneManager;
    friend struct Time;
    friend void Destroy(Object* o, float delay);
    friend void DestroyImmediate(Object* o);
    friend void DontDestroyOnLoad(GameObject* g);
    friend struct EngineProbe;  // tests that pin the frame phase
    template <class T>
    friend T* FindObjectOfType(bool includeInactive);
    template <class T>
    friend std::vector<T*> FindObjectsOfType(bool includeInactive);
    template <class T>
    static T& Detached() {
        static T detached;
        return detached;
    }
    template <class T>
    struct Held final : EngineService {
        T value;
    };

    // The object registry and scene bookkeeping, driven by objects, prefabs and scenes.
    GameObject* NewGameObject(const std::string& name, Transform* parent);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void ActivateHierarchy(GameObject* g);  // wake and enable what just became active
    void DeactivateHierarchy(GameObject* g);
    void Wake(Component* c);
    void DestroyNow(Object* o);
    void DestroyLater(Object* o, float delay);
    void DontDestroy(GameObject* g);
    Scene* ActiveScene() const { return activeScene_; }
    const std::vector<Component*>& AllComponents() const { return components_; }
    void RequestSceneLoad(int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op);
    void UnloadSceneByName(const std::string& name);
    int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn);
    void RemoveSceneLoaded(int id);
    Scene* SceneByName(const std::string& name) const;
    void SetRootScene(GameObject* g, Scene* s);
    GameObject* FindPrefabAsset(const void* prefab) const;
    void StorePrefabAsset(const void* prefab, GameObject* asset);
    void ForgetPrefabAsset(const void* prefab) { prefabAssets_.erase(prefab); }

    void AddService(std::type_index t, std::unique_ptr<EngineService> s, bool framed = true);
    void RunFixedSteps();
    void RunStarts();
    void ProcessDestroys();
    void ProcessSceneLoads();
    void LoadSceneNow(int buildIndex, LoadSceneMode mode);
    void DestroyHierarchy(GameObject* g);
    void DestroyComponent(Component* c);
    void CompactComponents();
    template <class F>
    void ForEachLive(F&& fn);

    EngineOptions options_;
    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> ordered_;
    std::vector<std::type_index> created_;
    std::unique_ptr<Scheduler> scheduler_;
    std::function<void(Engine&)> assembler_;
    // Handles resolve through slots that are never reused with the same generation, so a stale
    // handle can never name a new object.
    struct Registry {
        struct Slot {
            Object* object = nullptr;
            uint32_t generation = 0;
        };
        std::vector<Slot> slots{1};  // slot 0 is never used
        std::vector<uint32_t> free;
    } registry_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    size_t nullComponents_ = 0;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyScene_ = nullptr;
    GameObject* assetHolder_ = nullptr;
    std::map<const void*, ObjectId> prefabAssets_;
    struct PendingDestroy {
        ObjectId id;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> sceneLoaded_;
    int nextListener_ = 1;
    uint64_t nextSceneHandle_ = 1;
    int buildDepth_ = 0;
    std::vector<ObjectId> builtRoots_;  // by id: one may go before the build ends
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool paused_ = false;
    bool shuttingDown_ = false;
    Clocks clocks_;
    bool inFrame_ = false;  // inside Step
};

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : Engine::Get().AllComponents()) {
        if (!c || c->IsDestroyPending() || !c->gameObject()->scene()) continue;
        if (auto* t = ComponentCast<T>(c); t && (includeInactive || c->isActiveAndEnabled()))
            return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : Engine::Get().AllComponents()) {
        if (!c || c->IsDestroyPending() || !c->gameObject()->scene()) continue;
        if (auto* t = ComponentCast<T>(c); t && (includeInactive || c->isActiveAndEnabled()))
            out.push_back(t);
    }
    return out;
}

// Clocks of the running engine. Game time is real time x timeScale, at most maximumDeltaTime a
// frame.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float s);
    static float fixedDeltaTime();
    static float fixedTime();
};

}  // namespace engine
