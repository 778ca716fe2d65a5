/*
 * Opens the second scene behind a bar that follows the load and then stretches to full width, and
 * starts the fade to "Home" together with its ad calls.
 */
#include "services/start_loaders.h"

#include "app/fade_load_scene.h"
#include "app/scene_name.h"
#include "engine/tween/game_tween.h"
#include "services/ads_manager.h"

using namespace engine;

void Init::Start() {
    StartCoroutine(Load());
}

Routine Init::Load() {
    co_await WaitForSeconds(kFirstWait);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(1);
    if (!op) co_return;  // the build has no second scene; the engine logged it
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        if (sr) sr->SetSize({2 * op->progress(), kBarHeight});
        // With activation withheld, progress stops at 0.9 and isDone stays false, so without this
        // break the loop would not end. The bar is 1.8 wide by then, and the tween takes it on to
        // 4.
        if (op->progress() >= 0.9f) break;
        co_await NextFrame();
    }
    if (!sr) {
        op->allowSceneActivation = true;
        co_return;
    }
    Ref<SpriteRenderer> bar = sr;
    // The tween outlives this coroutine, so its callbacks keep op alive and check that the bar
    // still exists.
    GameTween::To(
        TweenTarget(sr.get()), [bar] { return bar ? bar->size().x : 0.0f; },
        [bar](float w) {
            if (bar) bar->SetSize({w, bar->size().y});
        },
        kFullWidth, kStretchSeconds)
        .OnComplete([op] { op->allowSceneActivation = true; });
}

void StartScene::LoadToHome() {
    FadeLoadScene::Fade(SceneNameText(SceneName::Home), Color::Black(), kFadeMultiplier, [] {
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowInterstitial([] {}, kPlacement, false, true);
    });
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
}
