/*
 * Gives the music mode one call for changing scene and one for showing an ad, so callers need not
 * check whether ads exist.
 */
#include "music_mode/screens/mode_scenes.h"

#include "app/fade_load_scene.h"
#include "services/ads_manager.h"

namespace mode_scenes {

void Go(SceneName scene, float multiplier) {
    FadeLoadScene::Fade(SceneNameText(scene), engine::Color::Black(), multiplier);
}

void Interstitial(const std::string& placement, std::function<void()> done) {
    if (AdsManager* ads = AdsManager::Instance()) {
        // A null done is replaced by an empty function, so the ads manager is handed something
        // callable.
        ads->ShowInterstitial(
            done ? std::move(done) : [] {}, placement, false, true);
        return;
    }
    if (done) done();
}

}  // namespace mode_scenes
