#pragma once
// Scenes are builders registered by name and build index; loads take effect at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
  public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return int(roots_.size()); }

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
    uint64_t handle_ = 0;
};

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    std::function<void()> completed;

  private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading_ = 0;
};

class SceneManager {
  public:
    static void Register(const std::string& name, int buildIndex, SceneBuilder build);
    static bool Exists(const std::string& name);
    static bool Exists(int buildIndex);
    static int sceneCountInBuildSettings();
    static void ClearRegistry();

    // Unknown names or indexes log an error and load nothing.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Progress climbs over a few frames and holds at 0.9 while activation is held back.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int i);

    // Fires after a scene's objects have woken.
    static int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn);
    static void RemoveSceneLoaded(int id);
};

}  // namespace engine
