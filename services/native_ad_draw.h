#pragma once
// Puts a native ad's parts into the game's own views. A part the ad lacks (no picture, an empty
// text) leaves its view hidden rather than blank.
#include <memory>
#include <string>

#include "engine/sdk/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace native_ad_draw {

// True when the picture was there and is shown.
bool ShowPicture(engine::ui::RawImage* view, const std::shared_ptr<const engine::sdk::Image>& pic);
bool ShowText(engine::ui::Text* view, const std::string& text);

}  // namespace native_ad_draw
