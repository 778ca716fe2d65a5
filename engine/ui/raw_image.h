#pragma once
// An interface picture straight from a texture (or a render texture) with a UV rectangle.
#include <functional>

#include "engine/core/image.h"
#include "engine/core/layout_changes.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
  public:
    Texture2DPtr texture() const { return texture_; }
    void SetTexture(Texture2DPtr t) { LayoutChanges::Set(texture_, std::move(t)); }
    // A render texture shown as it is when drawn (a camera's target).
    RenderTexturePtr renderTexture() const { return renderTexture_; }
    void SetRenderTexture(RenderTexturePtr t) { LayoutChanges::Set(renderTexture_, std::move(t)); }
    // A picture that changes on its own (a device camera's); read each time the image is drawn.
    void SetPictureSource(std::function<const Image*()> source) {
        pictureSource_ = std::move(source);
        LayoutChanges::Mark();
    }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }
    void SetNativeSize();
    float preferredWidth() const override;
    float preferredHeight() const override;
    void DrawGraphic(RenderContext& ctx, float alpha) override;

  private:
    Texture2DPtr texture_;
    RenderTexturePtr renderTexture_;
    std::function<const Image*()> pictureSource_;
    Texture2DPtr rtCopy_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
