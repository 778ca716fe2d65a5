#pragma once
// What the native-ad views share: asking the network for an ad, and putting its parts into the
// game's own views. A part the ad lacks (no picture, an empty text) leaves its view hidden
// rather than blank.
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/image.h"
#include "engine/sdk/native_ad.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace native_ad_draw {

// A new loader for `unit` that hands its ad to `onLoaded` while `owner` lives; dropping the
// loader drops a late answer with it.
std::unique_ptr<engine::sdk::NativeAdLoader> Request(
    const std::string& unit, engine::Ref<engine::Component> owner,
    std::function<void(std::shared_ptr<engine::sdk::NativeAd>)> onLoaded);

// The views of the parts every native view has.
struct Parts {
    engine::ui::RawImage* icon = nullptr;
    engine::ui::RawImage* adChoices = nullptr;
    engine::ui::Text* headline = nullptr;
    engine::ui::Text* callToAction = nullptr;
    engine::ui::Text* advertiser = nullptr;
};
void ShowParts(const engine::sdk::NativeAd& ad, const Parts& parts);

// True when the picture was there and is shown.
bool ShowPicture(engine::ui::RawImage* view, const std::shared_ptr<const engine::sdk::Image>& pic);
bool ShowText(engine::ui::Text* view, const std::string& text);
// The object of a view, or nothing.
engine::Ref<engine::GameObject> ObjectOf(engine::Component* view);

}  // namespace native_ad_draw
