/*
 * Fills a caller's views from a native ad in two separate steps: Request builds a loader wired to
 * the caller's callback, and ShowParts later puts the ad's pictures and texts through ShowPicture
 * and ShowText. Those two switch the view's own object on or off each time, so a reused view can
 * hide for one ad and show again for the next.
 */
#include "services/native_ad_draw.h"

#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace native_ad_draw {

std::unique_ptr<engine::sdk::NativeAdLoader> Request(
    const std::string& unit, engine::Ref<engine::Component> owner,
    std::function<void(std::shared_ptr<engine::sdk::NativeAd>)> onLoaded) {
    auto loader = std::make_unique<engine::sdk::NativeAdLoader>(unit);
    loader->OnNativeAdLoaded.Add(
        [owner, onLoaded = std::move(onLoaded)](std::shared_ptr<engine::sdk::NativeAd> ad) {
            if (owner && onLoaded) onLoaded(std::move(ad));
        });
    // Loading has not started yet: the caller keeps the loader, adds further handlers if it wants
    // them, then calls LoadAd.
    return loader;
}

void ShowParts(const engine::sdk::NativeAd& ad, const Parts& parts) {
    ShowPicture(parts.icon, ad.GetIconTexture());
    ShowPicture(parts.adChoices, ad.GetAdChoicesLogoTexture());
    ShowText(parts.headline, ad.GetHeadlineText());
    ShowText(parts.callToAction, ad.GetCallToActionText());
    ShowText(parts.advertiser, ad.GetAdvertiserText());
}

engine::Ref<engine::GameObject> ObjectOf(engine::Component* view) {
    return view ? engine::Ref<engine::GameObject>(view->gameObject())
                : engine::Ref<engine::GameObject>();
}

bool ShowPicture(engine::ui::RawImage* view, const std::shared_ptr<const engine::sdk::Image>& pic) {
    if (!view) return false;
    // The buffer needs four entries per pixel, so a 64 by 32 picture needs at least 8192; a
    // shorter one counts as missing.
    const bool ok =
        pic && !pic->Empty() && pic->rgba.size() >= size_t(pic->width) * size_t(pic->height) * 4;
    if (ok) {
        auto tex =
            std::make_shared<engine::Texture2D>(engine::Image{pic->width, pic->height, pic->rgba});
        tex->filterMode = engine::FilterMode::Bilinear;
        view->SetTexture(tex);
    }
    // A failed picture leaves the old texture set but hidden.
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
