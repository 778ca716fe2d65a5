// Delayed calls and routines against game time, real time and the object's life.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"

using testing_support::ExpectError;

using namespace engine;
using testing_support::EngineTest;

namespace {
// Each routine writes to the log as it passes a point, and the tests compare the log to learn what
// ran and in which order. The bodies use members after their waits, so a routine must not be
// resumed once its component is gone.
class Waiter : public Component {
  public:
    std::vector<std::string> log;
    bool flag = false;

    Routine GameWait() {
        // This comes before the first co_await, so it runs inside StartCoroutine, without waiting
        // for a frame.
        log.push_back("begin");
        co_await WaitForSeconds(1.0f);
        log.push_back("after 1s");
    }
    Routine RealWait() {
        co_await WaitForSecondsRealtime(1.0f);
        log.push_back("after 1s real");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            // The entry is written before the wait, so the first one carries the frame in which
            // the routine was started.
            log.push_back("frame " + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Child() {
        co_await WaitForSeconds(0.5f);
        log.push_back("child done");
    }
    Routine Parent() {
        // The parent resumes only when the child has run to its end, which puts "child done" ahead
        // of "parent done".
        co_await Child();
        log.push_back("parent done");
    }
    // The wait's predicate holds a share of `token`, named first as a predicate that holds
    // something with a destructor has to be.
    Routine HoldsAShare(std::shared_ptr<int> token) {
        auto set = [token, this] { return flag; };
        co_await WaitUntil(set);
        // WaitWhile passes once its predicate reads false, so the flag is lowered here or the
        // second wait would hold.
        flag = false;
        auto unset = [token, this] { return flag; };
        co_await WaitWhile(unset);
    }
    Routine StopsItself() {
        log.push_back("self");
        // The call returns into this same body, which then runs on to the co_await below. From
        // there it must not be resumed, so "never" stays out of the log.
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("never");
    }
};

class SchedulingTest : public EngineTest {
  protected:
    // The name "W" also appears in the error text expected when a routine is started on an
    // inactive object.
    Waiter* MakeWaiter() { return GameObject::Create("W")->AddComponent<Waiter>(); }
};
}  // namespace

TEST_F(SchedulingTest, RoutineRunsToFirstWaitAtOnceThenResumesAfterGameTime) {
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->GameWait());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    // 0.9 s is short of the 1 s wait and 0.9 + 0.2 = 1.1 s is past it. The margins keep frame
    // rounding from deciding the result.
    Seconds(0.9f);
    EXPECT_EQ(w->log.size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "after 1s"}));
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesGameWaitsAndDelayedCallsButNotRealTime) {
    Waiter* w = MakeWaiter();
    int invoked = 0;
    w->Invoke("Later", 0.5f, [&] { ++invoked; });
    w->StartCoroutine(w->GameWait());
    w->StartCoroutine(w->RealWait());
    // The scale drops to zero after everything has been scheduled, so waits already under way must
    // freeze too.
    Time::SetTimeScale(0);
    Seconds(3.0f);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "after 1s real"}));
    Time::SetTimeScale(1);
    // No game time passed during the freeze, so both delays are still whole. 1.1 s covers the 0.5
    // s call and the 1 s wait.
    Seconds(1.1f);
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(w->log.back(), "after 1s");
}

TEST_F(SchedulingTest, DeactivationStopsRoutinesButNotDelayedCalls) {
    Waiter* w = MakeWaiter();
    int invoked = 0;
    w->Invoke("Later", 0.5f, [&] { ++invoked; });
    w->StartCoroutine(w->GameWait());
    w->gameObject()->SetActive(false);
    // 1.5 s is past both the 0.5 s call and the 1 s wait, so a routine that had survived would
    // have logged by now.
    Seconds(1.5f);
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    w->gameObject()->SetActive(true);
    Seconds(1.5f);
    EXPECT_EQ(w->log.size(), 1u);  // a stopped routine does not come back
}

TEST_F(SchedulingTest, DestructionDropsDelayedCallsAndRoutines) {
    Waiter* w = MakeWaiter();
    int invoked = 0;
    w->Invoke("Later", 0.5f, [&] { ++invoked; });
    w->StartCoroutine(w->GameWait());
    Destroy(w->gameObject());
    Seconds(2.0f);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(eng().scheduler().runningCount(), 0);
}

TEST_F(SchedulingTest, StartingOnInactiveObjectFailsWithALogLine) {
    ExpectError("Coroutine couldn't be started because the game object 'W' is inactive!");
    Waiter* w = MakeWaiter();
    w->gameObject()->SetActive(false);
    RoutineHandle h = w->StartCoroutine(w->GameWait());
    EXPECT_FALSE(h);
    EXPECT_TRUE(Log::Contains("Coroutine couldn't be started"));
}

TEST_F(SchedulingTest, CancelByNameLeavesOthersAndRepeatingCallsRepeat) {
    Waiter* w = MakeWaiter();
    int a = 0, b = 0, rep = 0;
    // A and B share one delay, so only the name can decide which of them is cancelled.
    w->Invoke("A", 0.2f, [&] { ++a; });
    w->Invoke("B", 0.2f, [&] { ++b; });
    // First after 0.1 s, then every 0.25 s. The fifth call would be due at 1.1 s, beyond the one
    // second that is run.
    w->InvokeRepeating("R", 0.1f, 0.25f, [&] { ++rep; });
    EXPECT_TRUE(w->IsInvoking("A"));
    w->CancelInvoke("A");
    EXPECT_FALSE(w->IsInvoking("A"));
    Seconds(1.0f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(rep, 4);  // 0.1, 0.35, 0.6, 0.85
    // Without a name every delayed call of the component is dropped. Only the repeating one is
    // left to drop.
    w->CancelInvoke();
    Seconds(1.0f);
    EXPECT_EQ(rep, 4);
}

TEST_F(SchedulingTest, CallbackThatSchedulesACallbackRunsOnTheNextPass) {
    Waiter* w = MakeWaiter();
    std::vector<int> frames;
    w->Invoke("Outer", 0, [&] {
        frames.push_back(Time::frameCount());
        // A zero delay still waits for the next pass. If the current pass picked it up, a callback
        // that kept rescheduling itself with no delay would never let the frame end.
        w->Invoke("Inner", 0, [&] { frames.push_back(Time::frameCount()); });
    });
    Frames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(SchedulingTest, NextFrameWaitsOneFrameEach) {
    Waiter* w = MakeWaiter();
    // Read before the start, because the routine logs its first frame number inside
    // StartCoroutine.
    int start = Time::frameCount();
    // w->Frames() is the routine declared above, while Frames(3) on the next line is the fixture
    // running frames.
    w->StartCoroutine(w->Frames());
    Frames(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"frame " + std::to_string(start),
                                                "frame " + std::to_string(start + 1),
                                                "frame " + std::to_string(start + 2)}));
}

TEST_F(SchedulingTest, WaitUntilChildRoutinesAndStopByHandle) {
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Until());
    w->StartCoroutine(w->Parent());
    RoutineHandle h = w->StartCoroutine(w->GameWait());
    // The routine has already logged "begin" by now, so the test looks for the missing "after 1s"
    // instead.
    w->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    Frames(5);
    EXPECT_TRUE(std::find(w->log.begin(), w->log.end(), "until") == w->log.end());
    w->flag = true;
    // One second on top of the five frames is past the child's 0.5 s and also past the 1 s of the
    // stopped routine, which makes its silence meaningful.
    Seconds(1.0f);
    EXPECT_NE(std::find(w->log.begin(), w->log.end(), "until"), w->log.end());
    auto child = std::find(w->log.begin(), w->log.end(), "child done");
    auto parent = std::find(w->log.begin(), w->log.end(), "parent done");
    ASSERT_NE(child, w->log.end());
    ASSERT_NE(parent, w->log.end());
    // Iterators into one vector compare by position, so this checks the order of the two log
    // entries.
    EXPECT_LT(child, parent);
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "after 1s"), 0);
}

// However a routine ends, each copy of its wait's predicate goes exactly once.
TEST_F(SchedulingTest, AWaitPredicateIsReleasedOnceHoweverTheRoutineEnds) {
    // One way for a routine to end, with a name that labels failures. std::function is used
    // because some of the cases capture the fixture.
    struct End {
        const char* name;
        std::function<void(Waiter*)> end;
    };
    const End ends[] = {
        {"finished",
         [this](Waiter* w) {
             w->flag = true;
             Frames(2);
             w->flag = true;
             Frames(2);
         }},
        {"stopped", [](Waiter* w) { w->StopAllCoroutines(); }},
        {"deactivated", [](Waiter* w) { w->gameObject()->SetActive(false); }},
        {"destroyed",
         [this](Waiter* w) {
             Destroy(w->gameObject());
             Frames(1);
         }},
        {"engine gone", [this](Waiter*) { RestartEngine(); }},
    };
    for (const End& e : ends) {
        // A new token for each case: a count of 1 means that only this local holds it.
        auto token = std::make_shared<int>(0);
        Waiter* w = MakeWaiter();
        w->StartCoroutine(w->HoldsAShare(token));
        Frames(2);
        // The live routine holds shares through its parameter and its predicates. How many copies
        // exist is an implementation detail, so the check only asks for more than one.
        EXPECT_GT(token.use_count(), 1) << e.name;
        // After the "destroyed" and "engine gone" cases the component no longer exists, so w must
        // not be used below this line.
        e.end(w);
        EXPECT_EQ(eng().scheduler().runningCount(), 0) << e.name;
        // A leaked predicate would leave the count above 1, and one released twice would take away
        // the test's own share.
        EXPECT_EQ(token.use_count(), 1) << e.name;
    }
}

TEST_F(SchedulingTest, RoutineThatStopsItselfEndsCleanly) {
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->StopsItself());
    Frames(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"self"}));
    EXPECT_EQ(eng().scheduler().runningCount(), 0);
}

TEST_F(SchedulingTest, GameTimeIsCappedPerFrameAndFixedStepsFollowGameTime) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = GameObject::Create("F")->AddComponent<Fixed>();
    eng().Step(0.0f);  // its first frame: Start, then fixed steps from the next frame on
    eng().Step(0.2f);
    // 0.2 s of game time in 10 steps makes a fixed step 0.02 s.
    EXPECT_EQ(f->steps, 10);
    eng().Step(5.0f);  // a long stall counts as one capped frame
    // The 5 s step adds only 0.3333 s of game time, for 0.5333 s in total, while real time takes
    // it whole: 0.2 + 5 = 5.2 s.
    EXPECT_NEAR(Time::time(), 0.2f + 0.3333f, 1e-3);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.2f, 1e-3);
    Time::SetTimeScale(0);
    int before = f->steps;
    Frames(10);
    EXPECT_EQ(f->steps, before);
}
