// Handler order, activation and destruction as game components see them.
#include <string>
#include <vector>

#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// One list shared by all recorders, so the order of calls across different objects can be checked
// too.
std::vector<std::string> g_calls;

// Each handler adds its name behind tagName, read at the moment of the call. Awake and OnEnable
// can run inside AddComponent, before a test can change tagName, so they are logged as "r"; tests
// that rename a recorder clear the list or leave those calls out of what they check.
class Recorder : public Component {
  public:
    std::string tagName = "r";
    void Awake() override { g_calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tagName + ".OnEnable"); }
    void Start() override { g_calls.push_back(tagName + ".Start"); }
    void Update() override { g_calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tagName + ".OnDestroy"); }
};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is global and would otherwise carry calls over from the test before.
        g_calls.clear();
    }
};
}  // namespace

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the next frame and
// comes just ahead of the first Update.
TEST_F(LifecycleTest, AddComponentWakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    auto* g = GameObject::Create("A");
    g->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* g = GameObject::Create("A");
    // Switched off before the component is added; on an active object AddComponent would wake it
    // at once.
    g->SetActive(false);
    g->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    g->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Going off and on again repeats OnDisable and OnEnable, but Awake has had its one run.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

// The instance must carry the prefab's field values by the time Awake runs: reading "42" and not
// the default "1" proves it. The out pointer travels the same way, so seen must outlive the
// instance's Awake.
TEST_F(LifecycleTest, PrefabFieldsAreSetBeforeAwake) {
    std::string seen;
    struct Reads : Component {
        std::string* out;
        int value = 1;
        void Awake() override { *out = std::to_string(value); }
    };
    auto prefab = MakePrefab("P", [&](GameObject& root) {
        auto* r = root.AddComponent<Reads>();
        // Set only after AddComponent returns, so this relies on the prefab's own component not
        // waking during the build.
        r->out = &seen;
        r->value = 42;  // a designer value
    });
    GameObject* g = Instantiate(prefab);
    EXPECT_EQ(seen, "42");
    EXPECT_EQ(g->name, "P(Clone)");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefReadsNull) {
    auto* g = GameObject::Create("A");
    auto* r = g->AddComponent<Recorder>();
    // The handles turn false when their objects go. The raw pointers g and r do not, so they must
    // not be used after the frame that ends the object.
    Ref<GameObject> ref(g);
    Ref<Recorder> rref(r);
    Frames(1);
    g_calls.clear();
    Destroy(g);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    // It still lives through the frame it was destroyed in.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHandlersBeforeReturning) {
    auto* g = GameObject::Create("A");
    g->AddComponent<Recorder>();
    Ref<GameObject> ref(g);
    g_calls.clear();
    DestroyImmediate(g);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

// Disabling runs through the whole tree first, parent before child; destroying then goes child
// before parent. No OnDestroy therefore runs while another component of the tree is still enabled.
TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndDisablesAllBeforeDestroying) {
    auto* p = GameObject::Create("P");
    p->AddComponent<Recorder>()->tagName = "p";
    auto* c = GameObject::Create("C", p->transform());
    c->AddComponent<Recorder>()->tagName = "c";
    Ref<GameObject> cref(c);
    g_calls.clear();
    DestroyImmediate(p);
    EXPECT_FALSE(cref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "c.OnDestroy",
                                                 "p.OnDestroy"}));
}

// Without an Awake there is neither OnDisable nor OnDestroy, so cleanup in those handlers can't be
// counted on for an object that was never active.
TEST_F(LifecycleTest, NeverWokenComponentGetsNoDestroyHandler) {
    auto* g = GameObject::Create("A");
    g->SetActive(false);
    g->AddComponent<Recorder>();
    DestroyImmediate(g);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ActiveSelfAndActiveInHierarchyDiffer) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    c->AddComponent<Recorder>();
    Frames(1);
    g_calls.clear();
    // Only the parent's own switch changes. The child keeps activeSelf true but counts as inactive
    // through its parent, and its OnDisable runs before SetActive returns.
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    Frames(1);
    EXPECT_EQ(g_calls.size(), 1u);  // no Update while inactive
}

// Activity is read many times a frame; it follows each move and switch at once.
TEST_F(LifecycleTest, ActivityFollowsMovesUnderActiveAndInactiveParents) {
    auto* on = GameObject::Create("On");
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* child = GameObject::Create("Child", on->transform());
    auto* leaf = GameObject::Create("Leaf", child->transform());
    leaf->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(leaf->activeInHierarchy());
    g_calls.clear();
    // The move itself disables the leaf two levels down, before SetParent returns.
    child->transform()->SetParent(off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    Frames(1);
    EXPECT_EQ(g_calls.size(), 1u) << "no Update under an inactive parent";
    off->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // The child now sits under the other parent, so this adds no call for the leaf; the OnDisable
    // comes from the move on the next line.
    on->SetActive(false);
    child->transform()->SetParent(on->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    // A null parent makes the child a root, so only its own switch counts and the leaf is enabled
    // again.
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButStaysAwake) {
    auto* g = GameObject::Create("A");
    auto* r = g->AddComponent<Recorder>();
    Frames(1);
    g_calls.clear();
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    // Enabling again brings back OnEnable and the updates, but neither Awake nor Start a second
    // time.
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlerDestroyingAnotherObjectMidUpdateIsSafe) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            // The victim is destroyed during the first frame's updates. In the next two frames the
            // handle reads empty, so it is not destroyed again.
            if (victim) DestroyImmediate(victim.get());
        }
    };
    auto* victim = GameObject::Create("V");
    victim->AddComponent<Recorder>();
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    k->victim = victim;
    Frames(3);
    EXPECT_FALSE(k->victim);
}

// Inactive objects are left out of the global lookups and of GetComponentsInChildren, unless true
// is passed. Finding through a transform still reaches them.
TEST_F(LifecycleTest, LookupsFindActiveObjectsByNameTagAndType) {
    auto* a = GameObject::Create("Alpha");
    a->tag = "Player";
    auto* child = GameObject::Create("Kid", a->transform());
    child->AddComponent<Recorder>();
    auto* hidden = GameObject::Create("Hidden", a->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>()->tagName = "h";

    EXPECT_EQ(GameObject::Find("Alpha"), a);
    // A slash walks from parent to child by name.
    EXPECT_EQ(GameObject::Find("Alpha/Kid"), child);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), child->GetComponent<Recorder>());
    EXPECT_EQ(a->transform()->Find("Hidden")->gameObject(), hidden);
    // The search upwards starts at the object itself, so it gives the child's own transform and
    // not the parent's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachActiveComponents) {
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* app = GameObject::Create("A")->AddComponent<App>();
    eng().SendApplicationPause(true);
    eng().SendApplicationPause(false);
    eng().Quit();
    // A second Quit sends nothing more: "quit" is seen once.
    eng().Quit();
    EXPECT_EQ(app->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}
