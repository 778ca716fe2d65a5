#include "services/native_ad_draw.h"

#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace native_ad_draw {

bool ShowPicture(engine::ui::RawImage* view, const std::shared_ptr<const engine::sdk::Image>& pic) {
    if (!view) return false;
    const bool ok =
        pic && !pic->Empty() && pic->rgba.size() >= size_t(pic->width) * size_t(pic->height) * 4;
    if (ok) {
        auto tex =
            std::make_shared<engine::Texture2D>(engine::Image{pic->width, pic->height, pic->rgba});
        tex->filterMode = engine::FilterMode::Bilinear;
        view->SetTexture(tex);
    }
    view->gameObject()->SetActive(ok);
    return ok;
}

bool ShowText(engine::ui::Text* view, const std::string& text) {
    if (!view) return false;
    view->SetText(text);
    view->gameObject()->SetActive(!text.empty());
    return !text.empty();
}

}  // namespace native_ad_draw
