#pragma once
// A polyline of a given width (tapering from start to end) with a colour gradient along its
// length, in world space or in the object's local space.
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  public:
    int positionCount() const { return int(points_.size()); }
    void SetPositionCount(int n);
    Vec3 GetPosition(int i) const;
    void SetPosition(int i, Vec3 p);
    void SetPositions(const std::vector<Vec3>& ps) { points_ = ps; }
    const std::vector<Vec3>& positions() const { return points_; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    // Start and end colours set the gradient's two ends.
    Color startColor() const { return gradient_.Evaluate(0); }
    void SetStartColor(Color c);
    Color endColor() const { return gradient_.Evaluate(1); }
    void SetEndColor(Color c);
    const Gradient& colorGradient() const { return gradient_; }
    void SetColorGradient(const Gradient& g) { gradient_ = g; }
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool on) { worldSpace_ = on; }
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    int numCapVertices() const { return capVertices_; }
    void SetNumCapVertices(int n) { capVertices_ = std::max(0, n); }
    int numCornerVertices() const { return cornerVertices_; }
    void SetNumCornerVertices(int n) { cornerVertices_ = std::max(0, n); }

    // Points in world space.
    std::vector<Vec3> WorldPoints() const;
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

  private:
    std::vector<Vec3> points_;
    float startWidth_ = 1, endWidth_ = 1, widthMultiplier_ = 1;
    Gradient gradient_;
    bool worldSpace_ = true, loop_ = false;
    int capVertices_ = 0, cornerVertices_ = 0;
};

}  // namespace engine
