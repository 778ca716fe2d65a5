// Scenes, prefabs and resources as the game's loaders use them.
#include "support/harness.h"

using testing_support::ExpectError;

using namespace engine;
using testing_support::EngineTest;

namespace {
// Awake calls are counted in a static, so a test can read the total without holding any component.
// The total belongs to the whole process and would carry over between tests if SetUp did not zero
// it.
struct Marker : Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        // The base SetUp comes first. The scene and resource registries are static, so they are
        // emptied both here and in TearDown, and a scene that one test registers, such as
        // "Services" at index 2, does not reach the next.
        EngineTest::SetUp();
        SceneManager::ClearRegistry();
        Resources::ClearRegistry();
        Marker::awakes = 0;
        // The lambda is the scene's builder: registering creates no objects, and LoadingRoot
        // appears only once the scene is loaded. The number is the index that LoadScene also
        // accepts.
        SceneManager::Register("Loading", 0, [](Scene&) { GameObject::Create("LoadingRoot"); });
        SceneManager::Register("Game", 1, [](Scene&) {
            auto* g = GameObject::Create("GameRoot");
            g->AddComponent<Marker>();
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        SceneManager::ClearRegistry();
        Resources::ClearRegistry();
    }
};
}  // namespace

TEST_F(SceneTest, SingleLoadReplacesObjectsAtEndOfFrameAndKeepsSurvivors) {
    SceneManager::LoadScene("Loading");
    Frames(1);
    ASSERT_NE(GameObject::Find("LoadingRoot"), nullptr);
    auto* keep = GameObject::Create("Services");
    DontDestroyOnLoad(keep);
    std::vector<std::string> loaded;
    // The listener is added after "Loading" has already been loaded, so the list ends up with
    // "Game" alone.
    SceneManager::AddSceneLoaded([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    // Index 1 is "Game" as registered in SetUp, which covers loading by number as well as by name.
    SceneManager::LoadScene(1);
    EXPECT_NE(GameObject::Find("LoadingRoot"), nullptr);  // not before the frame ends
    Frames(1);
    EXPECT_EQ(GameObject::Find("LoadingRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Services"), nullptr);
    EXPECT_EQ(Marker::awakes, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

// An object the scene's builder keeps across loads wakes like the rest of the scene, whether it
// is marked before or after its components are added.
TEST_F(SceneTest, AnObjectKeptAcrossLoadsWhileTheSceneIsBuiltWakes) {
    struct Life : Component {
        std::vector<std::string>* calls = nullptr;
        void Awake() override { calls->push_back("Awake"); }
        void OnEnable() override { calls->push_back("OnEnable"); }
        void Start() override { calls->push_back("Start"); }
    };
    for (bool markFirst : {false, true}) {
        // Static storage lets the builder below name the vector without capturing it. It is
        // constructed once for both passes, hence the clear on the next line.
        static std::vector<std::string> calls;
        calls.clear();
        SceneManager::Register("Services", 2, [markFirst](Scene&) {
            auto* g = GameObject::Create("Keeper");
            if (markFirst) DontDestroyOnLoad(g);
            auto* life = g->AddComponent<Life>();
            // Awake dereferences this pointer, yet it is set only after AddComponent returns. The
            // builder therefore relies on Awake being held back while the scene is still being
            // built.
            life->calls = &calls;
            if (!markFirst) DontDestroyOnLoad(g);
        });
        SceneManager::LoadScene("Services");
        // The load takes effect at the end of the first frame, so the second is there for Start to
        // run.
        Frames(2);
        EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "Start"})) << markFirst;
        SceneManager::LoadScene("Game");
        Frames(2);
        EXPECT_NE(GameObject::Find("Keeper"), nullptr) << markFirst;
        // Still three calls: surviving a load must not wake, enable or start the component again.
        EXPECT_EQ(calls.size(), 3u) << markFirst;
        // Keeper outlives scene loads, so it is destroyed by hand. Left alive, it could satisfy
        // the Find of the second pass even if that pass's own object had been lost.
        Destroy(GameObject::Find("Keeper"));
        Frames(1);
    }
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Loading");
    Frames(1);
    SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_NE(GameObject::Find("LoadingRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    // Cleared before any frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    // Thirty frames give the load ample time to finish. What holds it at 0.9 is the flag, and one
    // more frame is enough once the flag is set.
    Frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAndLoadsNothing) {
    ExpectError("Scene 'Nope' couldn't be loaded because it has not been registered");
    SceneManager::LoadScene("Nope");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    Frames(1);
    EXPECT_TRUE(Log::Contains("Nope"));
}

TEST_F(SceneTest, ResourcesLoadAllInRegistrationOrderAndAssetsStayInert) {
    ExpectError("Resources: nothing at \"Nope\"");
    struct Screen : Component {
        int order = 0;
    };
    struct Special : Screen {};
    // B is registered before A, so getting order 1 first shows registration order and not sorting
    // by path.
    Resources::Register("UI/B", [](GameObject& g) { g.AddComponent<Screen>()->order = 1; });
    Resources::Register("UI/A", [](GameObject& g) { g.AddComponent<Special>()->order = 2; });
    Resources::Register("Pool", [](GameObject& g) { g.AddComponent<Marker>(); });
    auto all = Resources::LoadAllOfType<Screen>("UI");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].second->order, 1);
    EXPECT_NE(dynamic_cast<Special*>(all[1].second),
              nullptr);  // a derived template matches a base request
    // The component can be read on the template, but it does not count as active.
    EXPECT_FALSE(all[0].second->isActiveAndEnabled());
    EXPECT_EQ(Resources::Load("Nope"), nullptr);
    // Reading an asset wakes nothing; instantiating does.
    Resources::Load("Pool")->Asset();
    EXPECT_EQ(Marker::awakes, 0);
    // No frame is run before the check, so Awake has to happen inside Instantiate.
    Instantiate(Resources::Load("Pool"));
    EXPECT_EQ(Marker::awakes, 1);
    // Two objects carry a Marker by now, the template and its copy. Only the copy may be found.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
}
