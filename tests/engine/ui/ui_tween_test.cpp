// Tweens of interface and sprite properties, as popups and panels use them.
#include "engine/render/sprite_renderer.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {
using UiTween = UiFixture;
}

TEST_F(UiTween, FadeFillAndAnchorTweensReachTheirEndsAndDieWithTheirTarget) {
    auto* img = Panel("Bar", {0, 0}, {400, 40});
    img->SetType(ui::ImageType::Filled);
    // The fill starts at 0 so that any later change can come from the tween alone.
    img->SetFillAmount(0);
    TweenFillAmount(img, 1, 0.5f).SetEase(Ease::Linear);
    TweenFade(img, 0.25f, 0.5f);
    TweenAnchorPos(img->rectTransform(), {100, 200}, 0.5f);
    auto* group = root->AddComponent<CanvasGroup>();
    // SetUpdate(true) puts this fade on unscaled time, so it finishes while the time scale is 0.
    // The three tweens above keep to game time.
    TweenFade(group, 0, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    eng().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "unscaled tween runs at time scale 0";
    EXPECT_FLOAT_EQ(img->fillAmount(), 0) << "game-time tween waits";
    Time::SetTimeScale(1);
    // Half of the 0.5 s linear fill gives 0.5, and the 0.05 tolerance leaves room for frame steps.
    eng().StepSeconds(0.25f);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.05f);
    // Game time is now 0.25 + 0.4 = 0.65 s, past the 0.5 s duration.
    eng().StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    EXPECT_NEAR(img->color().a, 0.25f, 1e-4);
    EXPECT_NEAR(img->rectTransform()->anchoredPosition().x, 100, 1e-3);
    EXPECT_NEAR(img->rectTransform()->anchoredPosition().y, 200, 1e-3);

    auto* sg = GameObject::Create("Curtain");
    auto* sr = sg->AddComponent<SpriteRenderer>();
    TweenFade(sr, 0, 1);
    eng().StepSeconds(0.5f);
    // Half of the 1 s fade is still to run when its target goes.
    DestroyImmediate(sg);
    eng().StepSeconds(1);  // the tween dies with its target: no crash, no access
    SUCCEED();
}
