// What the engine relies on, broken on purpose: a debug build stops at the file and line of the
// broken rule; a release build logs it there and goes the safe way. Error lines a test did not
// declare fail it.
#include <gtest/gtest-spi.h>

#include <map>
#include <string>

#include "engine/core/check.h"
#include "support/harness.h"

using namespace engine;
using ::testing::AllOf;
using ::testing::HasSubstr;
using testing_support::AllowErrors;
using testing_support::EngineTest;
using testing_support::ExpectError;

namespace {

// Runs `broken`, which must fail the check saying `what` at a line of an engine/core file.
template <class F>
void ExpectCheckFails(F broken, const std::string& what) {
#ifdef NDEBUG
    ExpectError(AllOf(HasSubstr("check failed at "), HasSubstr("engine/core/"), HasSubstr(what)));
    broken();
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(broken(), "check failed at [^ ]*engine/core/[a-z_]+\\.(h|cpp):[0-9]+: " + what);
#endif
}

std::map<std::string, int> g_destroyed;

class Counted : public Component {
  public:
    std::string label;
    void OnDestroy() override { ++g_destroyed[label]; }
};

class DestroysOnDestroy : public Counted {
  public:
    Object* victim = nullptr;
    void OnDestroy() override {
        Counted::OnDestroy();
        DestroyImmediate(victim);
    }
};

class StepsTheEngine : public Component {
  public:
    void Update() override { Engine::Get().Step(); }
};

class EngineChecks : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_destroyed.clear();
    }
};

}  // namespace

TEST_F(EngineChecks, ReachingThroughTheHandleOfADestroyedObject) {
    Ref<Transform> t = GameObject::Create("Gone")->transform();
    DestroyImmediate(t->gameObject());
    EXPECT_FALSE(t);  // testing a handle is always fine
    ExpectCheckFails([&] { EXPECT_EQ(t.operator->(), nullptr); },
                     "a handle to a destroyed or missing object was used");
}

TEST_F(EngineChecks, SteppingTheEngineFromInsideAFrame) {
    ExpectCheckFails(
        [&] {
            GameObject::Create("Stepper")->AddComponent<StepsTheEngine>();
            int before = Time::frameCount();
            Frames(1);
            EXPECT_EQ(Time::frameCount(), before + 1) << "the inner step is refused";
        },
        "Step was called from inside a frame");
}

// The broken scenes are built inside the checked call: a debug build runs it in a child process.
TEST_F(EngineChecks, DestroyingAnObjectAgainFromItsOwnDestroyHandler) {
    ExpectCheckFails(
        [&] {
            auto* g = GameObject::Create("Twice");
            auto* c = g->AddComponent<DestroysOnDestroy>();
            c->label = "self";
            c->victim = g;
            DestroyImmediate(g);
            EXPECT_EQ(g_destroyed["self"], 1);
        },
        "Twice was destroyed again while being destroyed");
}

TEST_F(EngineChecks, DestroyingASiblingComponentWhileTheObjectIsBeingDestroyed) {
    ExpectCheckFails(
        [&] {
            auto* g = GameObject::Create("Crowd");
            auto* before = g->AddComponent<Counted>();
            before->label = "before";
            auto* killer = g->AddComponent<DestroysOnDestroy>();
            killer->label = "killer";
            killer->victim = before;
            g->AddComponent<Counted>()->label = "after";
            DestroyImmediate(g);
            // The sibling goes with its object: every destroy handler runs once, none is skipped.
            EXPECT_EQ(g_destroyed,
                      (std::map<std::string, int>{{"after", 1}, {"before", 1}, {"killer", 1}}));
        },
        "a component of Crowd was destroyed while its object is being destroyed");
}

TEST_F(EngineChecks, ErrorLinesFailATestUnlessItDeclaresThem) {
    EXPECT_NONFATAL_FAILURE(Log::Error("an undeclared fault"),
                            "did not declare: an undeclared fault");
    {
        AllowErrors allow(HasSubstr("tolerated"));
        Log::Error("a tolerated fault");
    }
    EXPECT_NONFATAL_FAILURE(Log::Error("a tolerated fault"), "did not declare: a tolerated fault");
    ExpectError("a declared fault");
    Log::Error("a declared fault");
    Log::Warning("a warning is not an error");
}
