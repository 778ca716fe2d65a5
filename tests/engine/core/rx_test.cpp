// Reactive timers and streams as the music clock and hint timers use them.
#include "engine/core/rx.h"

#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
using RxTest = EngineTest;
// An empty component, there only to give subscriptions and delays something to be tied to.
struct Owner : Component {};
}  // namespace

TEST_F(RxTest, TimerFiresOnceAndIntervalRepeatsInGameTime) {
    int once = 0;
    std::vector<long> ticks;
    rx::Timer(0.5f).Subscribe([&] { ++once; });
    auto sub = rx::Interval(0.25f).Subscribe([&](const long& v) { ticks.push_back(v); });
    // Ticks fall at 0.25, 0.5, 0.75 and 1.0 s and count from 0; the extra 0.05 s leaves room for
    // frame steps.
    Seconds(1.05f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, (std::vector<long>{0, 1, 2, 3}));
    sub.Dispose();
    Seconds(1.0f);
    EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(RxTest, TimeScaleZeroFreezesGameTimersNotRealOnes) {
    int game = 0, real = 0;
    rx::Timer(0.5f).Subscribe([&] { ++game; });
    // Passing true makes the timer follow real time, so it fires even with the time scale at 0.
    rx::Timer(0.5f, true).Subscribe([&] { ++real; });
    Time::SetTimeScale(0);
    Seconds(1.0f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(RxTest, SubscriptionTiedToOwnerEndsWithIt) {
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    int n = 0;
    rx::EveryUpdate().Subscribe([&] { ++n; }).AddTo(o);
    Frames(3);
    int seen = n;
    EXPECT_GE(seen, 2);
    Destroy(o->gameObject());
    Frames(3);
    // Destroy takes effect at the end of the frame, so one more call may still come.
    EXPECT_LE(n, seen + 1);
}

TEST_F(RxTest, CallbackMayCancelItselfAndCreateTimers) {
    int inner = 0;
    // The callback needs its own subscription, which exists only once Subscribe returns. It holds
    // the shared pointer by value, and the pointer is filled before the first tick.
    auto holder = std::make_shared<rx::Subscription>();
    *holder = rx::Interval(0.1f).Subscribe([&, holder] {
        // Cancelling on the first tick means just one inner timer is made, so inner ends at 1.
        holder->Dispose();
        rx::Timer(0.1f).Subscribe([&] { ++inner; });
    });
    Seconds(1.0f);
    EXPECT_EQ(inner, 1);
}

TEST_F(RxTest, MergedSubjectsAndTake) {
    rx::Subject<int> a, b;
    std::vector<int> got;
    // Take counts values over both subjects together, so the fourth one, 4 from b, is dropped.
    auto s =
        rx::Merge<int>({a.AsObservable(), b.AsObservable()}).Take(3).Subscribe([&](const int& v) {
            got.push_back(v);
        });
    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(3);
    b.OnNext(4);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST_F(RxTest, MillisecondDelayChecksItsOwner) {
    auto* alive = GameObject::Create("A")->AddComponent<Owner>();
    auto* gone = GameObject::Create("G")->AddComponent<Owner>();
    int a = 0, g = 0;
    DelayMs(alive, 200, [&] { ++a; });
    DelayMs(gone, 200, [&] { ++g; });
    // The owner goes before the 200 ms are up, so its callback must not run.
    DestroyImmediate(gone->gameObject());
    Seconds(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(g, 0);
}
