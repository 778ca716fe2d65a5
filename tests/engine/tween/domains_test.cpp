// The two domains are independent, and the popup library's facade behaves as its callers expect.
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

using TweenDomains = TweenTest;

TEST_F(TweenDomains, EachKillAllReachesOnlyItsOwnDomain) {
    GameObject* popup = GameObject::Create("Popup");
    Transform* level = Make("Level");
    int popupDone = 0, levelDone = 0;
    PopupTween::scale(popup, {2, 2, 2}, 0.5f).setOnComplete([&] { ++popupDone; });
    TweenMoveX(level, 4, 0.5f).OnComplete([&] { ++levelDone; });
    Step(1);
    GameTween::KillAll();  // "kill every tween" of the game
    // Five steps in total exceed the 0.5 s duration, so the popup must have finished and the
    // killed level move would have too.
    Step(4);
    EXPECT_EQ(popupDone, 1);
    EXPECT_EQ(popup->transform()->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(levelDone, 0);

    PopupTween::scale(popup, {1, 1, 1}, 0.5f).setOnComplete([&] { ++popupDone; });
    TweenMoveX(level, 0, 0.5f).OnComplete([&] { ++levelDone; });
    Step(1);
    PopupTween::cancelAll();
    Step(4);
    // Still 1 from the first half: the cancelled second scale adds nothing, while the level move
    // now completes.
    EXPECT_EQ(popupDone, 1);
    EXPECT_EQ(levelDone, 1);
    EXPECT_EQ(level->position().x, 0);
}

TEST_F(TweenDomains, PopupTweensAreKeyedOnTheGameObject) {
    GameObject* go = GameObject::Create("Button");
    PopupTween::moveLocal(go, {0, 1, 0}, 1);
    float v = 0;
    PopupTween::value(go, 0.0f, 1.0f, 1, [&](float x) { v = x; });
    EXPECT_TRUE(PopupTween::isTweening(go));
    // Zero for two reasons: the tweens belong to the popup domain, and their key is the object,
    // not its transform.
    EXPECT_EQ(GameTween::Kill(go->transform()), 0);  // other domain, other key
    Step(4);
    PopupTween::cancel(go);
    EXPECT_FALSE(PopupTween::isTweening(go));
    Step(4);
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-5f);  // linear by default
    EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(TweenDomains, CancellingByIdDropsOnlyThatTweenWithoutItsCompletion) {
    // The behaviour controller's "one update tween at a time".
    GameObject* go = GameObject::Create("Bar");
    std::vector<std::string> done;
    float value = 0;
    PopupTweenDescr first = PopupTween::value(go, 0.0f, 10.0f, 0.5f, [&](float x) {
                                value = x;
                            }).setOnComplete([&] { done.push_back("first"); });
    PopupTweenDescr other =
        PopupTween::scale(go, {2, 2, 2}, 0.5f).setOnComplete([&] { done.push_back("scale"); });
    Step(1);
    // Both tweens share the object, so the id is what keeps the scale running.
    PopupTween::cancel(go, first.uniqueId());
    // Starts from the value the cancelled tween had reached, so the number carries on without a
    // jump.
    PopupTween::value(go, value, 20.0f, 0.5f, [&](float x) { value = x; }).setOnComplete([&] {
        done.push_back("second");
    });
    EXPECT_FALSE(PopupTween::isTweening(first.uniqueId()));
    EXPECT_TRUE(PopupTween::isTweening(other.uniqueId()));
    Step(4);
    // The scale began one step before the replacement and both last 0.5 s, so it completes one
    // step earlier.
    EXPECT_EQ(done, (std::vector<std::string>{"scale", "second"}));
    EXPECT_EQ(value, 20);
}

TEST_F(TweenDomains, IgnoreTimeScaleRunsWhileTheGameIsStopped) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    PopupTween::scale(a, {0, 0, 0}, 0.5f).setIgnoreTimeScale(true);
    PopupTween::scale(b, {0, 0, 0}, 0.5f);
    Time::SetTimeScale(0);
    Step(4);
    // Real time carries this one to its end, while the other has not moved from scale 1.
    EXPECT_EQ(a->transform()->localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(b->transform()->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenDomains, SpringEaseOvershootsAndSettlesOnTheEnd) {
    GameObject* go = GameObject::Create("Popup");
    go->transform()->SetLocalScale({0, 0, 0});
    float peak = 0;
    PopupTween::scale(go, {1, 1, 1}, 0.3f)
        .setEase(LeanTweenType::easeSpring)
        .setIgnoreTimeScale(true);
    Time::SetTimeScale(0);
    // Frames are shorter than usual because the overshoot is brief; the peak is tracked on each
    // one, as the final scale alone would not show it.
    for (int i = 0; i < 20; ++i) {  // 0.3125 s
        eng().Step(1.0f / 64);
        peak = std::max(peak, go->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.02f);
    EXPECT_EQ(go->transform()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(PopupTween::isTweening(go));
}

TEST_F(TweenDomains, PingPongLoopsAndRotateZTheShortWay) {
    GameObject* go = GameObject::Create("Knob");
    int done = 0;
    // One ping-pong loop is a trip out and back, 0.25 s each way. Completion fires once, after the
    // return and not at the far end.
    PopupTween::moveLocalX(go, 2, 0.25f).setLoopPingPong(1).setOnComplete([&] { ++done; });
    GameObject* r = GameObject::Create("Dial");
    r->transform()->SetLocalEulerAngles({0, 0, 300});
    PopupTween::rotateZ(r, 20, 0.5f);
    Step(2);
    EXPECT_NEAR(go->transform()->localPosition().x, 2, 1e-5f);
    // From 300 to 20 the short way is +80 through 360, so halfway is 340. Turning the long way,
    // -280, would give 160.
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 340, 1e-3f);
    Step(2);
    EXPECT_NEAR(go->transform()->localPosition().x, 0, 1e-5f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 20, 1e-3f);
}

TEST_F(TweenDomains, DelayedCallsAreTweensOfTheirDomain) {
    int popupCalls = 0, mainCalls = 0;
    PopupTween::delayedCall(0.25f, [&] { ++popupCalls; });
    Tween d = GameTween::DelayedCall(0.25f, [&] { ++mainCalls; });
    Time::SetTimeScale(0);
    Step(4);
    EXPECT_EQ(popupCalls, 0);  // game time
    EXPECT_EQ(mainCalls, 1);   // real time unless asked otherwise
    Time::SetTimeScale(1);
    // The popup call needs its full 0.25 s now, since no game time passed during the stop.
    Step(2);
    EXPECT_EQ(popupCalls, 1);
    EXPECT_FALSE(d.IsActive());
}

}  // namespace
