#pragma once
// A keyframed curve (Hermite segments between keys), used as a custom ease.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);

    // Straight line, and the flat-tangent S-curve, between two points.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    // Adds a key, keeping the keys ordered by time; returns its index.
    int AddKey(Keyframe k);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return int(keys_.size()); }

    // Value at a time; before the first key and after the last the end values hold.
    float Evaluate(float time) const;
    // Value at a fraction 0..1 of the curve's span (first key to last).
    float EvaluateNormalized(float fraction) const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
