/*
 * Draws a rectangle filled from one of three picture sources and reports that source's size to
 * layout. A plain texture comes first, then the picture callback, then the render texture. The
 * last two are copied at each draw into rtCopy_, a shared scratch texture that is remade only when
 * the size differs.
 */
#include "engine/ui/raw_image.h"

#include <cstring>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

// A picture source may change size on its own: reading it counts as a change, so a layout that
// depends on it keeps running.
float RawImage::preferredWidth() const {
    if (texture_) return float(texture_->width());
    if (pictureSource_) LayoutChanges::Mark();
    if (const Image* img = pictureSource_ ? pictureSource_() : nullptr) return float(img->width);
    return renderTexture_ ? float(renderTexture_->width()) : 0;
}
float RawImage::preferredHeight() const {
    if (texture_) return float(texture_->height());
    if (pictureSource_) LayoutChanges::Mark();
    if (const Image* img = pictureSource_ ? pictureSource_() : nullptr) return float(img->height);
    return renderTexture_ ? float(renderTexture_->height()) : 0;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // With both anchors at one point the parent adds nothing to the size, so the size delta below
    // is the full size.
    rt->SetAnchorMax(rt->anchorMin());
    // Only the visible part counts: a 256 wide texture with a UV width of 0.5 gives 128.
    rt->SetSizeDelta({preferredWidth() * uvRect_.width, preferredHeight() * uvRect_.height});
}

void RawImage::DrawGraphic(RenderContext& ctx, float alpha) {
    const Texture2D* tex = texture_.get();
    if (!tex && pictureSource_) {
        const Image* img = pictureSource_();
        // The copy below takes all of rgba, so its length must fit the texture exactly: 2 by 3
        // pixels need 24 bytes. A null, empty or mismatched picture leaves tex null and the render
        // texture gets its turn.
        if (img && img->width > 0 && img->rgba.size() == size_t(img->width) * img->height * 4) {
            if (!rtCopy_ || rtCopy_->width() != img->width || rtCopy_->height() != img->height)
                rtCopy_ = std::make_shared<Texture2D>(img->width, img->height);
            std::memcpy(rtCopy_->mutableData(), img->rgba.data(), img->rgba.size());
            tex = rtCopy_.get();
        }
    }
    if (!tex && renderTexture_) {
        const Surface& s = renderTexture_->surface();
        if (!rtCopy_ || rtCopy_->width() != s.width() || rtCopy_->height() != s.height())
            rtCopy_ = std::make_shared<Texture2D>(s.width(), s.height());
        std::memcpy(rtCopy_->mutableData(), s.pixels().data(), s.pixels().size() * 4);
        tex = rtCopy_.get();
    }
    DrawRect(ctx, rectTransform()->rect(), tex, uvRect_, DrawColor(alpha));
}

}  // namespace engine::ui
