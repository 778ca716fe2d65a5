// The scene fade: covers the screen on real time, loads the scene, runs the caller's action once,
// clears, and lets one fade run at a time; a scene the build lacks is refused, not latched.
#include "app/fade_load_scene.h"

#include "app/scene_name.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::ExpectError;

namespace {
// The tests start a fade with FadeLoadScene::Fade from a registry of two scenes, step the engine,
// and look at the result from outside through the fader object, the active scene and the log. The
// running fade is tracked by the static areWeFading, which outlives a single test, so SetUp clears
// it before the engine loads Start. A fade has finished only when that flag is false again.
class AppFade : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        FadeLoadScene::areWeFading = false;
        SceneManager::ClearRegistry();  // scenes other tests registered
        SceneManager::Register("Start", 0, [](Scene&) {});
        SceneManager::Register(SceneNameText(SceneName::Home), 1,
                               [](Scene&) { GameObject::Create("HomeRoot"); });
        SceneManager::LoadScene(0);
        Frames(1);
    }
    // The fader is looked up by name on each call because it exists only during a fade. The result
    // is -1 when it is gone, so a missing fader cannot pass for a fully transparent one at 0.
    static float Cover() {
        GameObject* g = GameObject::Find(FadeLoadScene::kFaderName);
        auto* group = g ? g->GetComponent<CanvasGroup>() : nullptr;
        return group ? group->alpha() : -1;
    }
    static bool InHome() {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == "Home";
    }
};
}  // namespace

TEST_F(AppFade, CoversOnRealTimeEvenWithGameTimeHeld) {
    struct Case {
        float multiplier;
        float coverSeconds;
    };
    // Half the multiplier doubles the time to full cover. With an even rise, 0.05 s before the end
    // the alpha is about 0.85 in the first case and 0.925 in the second, both inside the checked
    // range.
    for (Case c : {Case{1, 1 / 3.0f}, Case{0.5f, 2 / 3.0f}}) {
        SCOPED_TRACE(c.multiplier);
        // The first pass ends in Home, so the second must go back to Start, or InHome would hold
        // before its fade loads anything.
        SceneManager::LoadScene(0);
        Frames(1);
        // A fade that counted scaled time would never advance from here on.
        Time::SetTimeScale(0);  // the consent hold, say
        int done = 0;
        FadeLoadScene::Fade("Home", Color::Black(), c.multiplier, [&] { ++done; });
        Seconds(c.coverSeconds - 0.05f);
        EXPECT_LT(Cover(), 1.0f);
        EXPECT_GT(Cover(), 0.5f);
        EXPECT_EQ(done, 0);
        // This steps past the 0.05 s that were left, with as much again to spare.
        Seconds(0.1f);
        EXPECT_EQ(done, 1);  // with the load request, once
        ASSERT_TRUE(eng().StepUntil([] { return !FadeLoadScene::areWeFading; }, 2));
        EXPECT_TRUE(InHome());
        EXPECT_EQ(GameObject::Find(FadeLoadScene::kFaderName), nullptr);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(Log::Contains(Fader::kFadedIn));
        Time::SetTimeScale(1);
    }
}

TEST_F(AppFade, ASecondRequestDuringAFadeIsRefusedOnce) {
    int first = 0, second = 0;
    FadeLoadScene::Fade("Home", Color::Black(), 1, [&] { ++first; });
    // One frame puts the first fade under way before the second request arrives.
    Frames(1);
    FadeLoadScene::Fade("Home", Color::Black(), 1, [&] { ++second; });
    ASSERT_TRUE(eng().StepUntil([] { return !FadeLoadScene::areWeFading; }, 3));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Log::Count(FadeLoadScene::kAlreadyFading), 1);
}

TEST_F(AppFade, ABadSceneNameIsLoggedAndTheNextFadeStillRuns) {
    ExpectError(::testing::HasSubstr("no scene named \"Hmoe\""));
    int done = 0;
    FadeLoadScene::Fade("Hmoe", Color::Black(), 1, [&] { ++done; });
    Seconds(1);
    EXPECT_FALSE(FadeLoadScene::areWeFading);
    EXPECT_EQ(GameObject::Find(FadeLoadScene::kFaderName), nullptr);
    EXPECT_TRUE(Log::Contains("no scene named \"Hmoe\""));
    EXPECT_EQ(done, 0);
    FadeLoadScene::Fade("Home", Color::Black(), 1, [&] { ++done; });
    // Both conditions are needed: Home is already active while the cover is still clearing.
    ASSERT_TRUE(eng().StepUntil([] { return InHome() && !FadeLoadScene::areWeFading; }, 3));
    EXPECT_EQ(done, 1);
    // Had the failed request left the flag set, the second Fade would have been refused and logged
    // here.
    EXPECT_EQ(Log::Count(FadeLoadScene::kAlreadyFading), 0);
}
