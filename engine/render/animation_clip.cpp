/*
 * Stores keyframed tracks and timed events, and turns a time into a pose on a hierarchy. The
 * builder methods append one track each, pack values into four floats and keep keys sorted, which
 * length and Eval depend on. A player maps its running time through WrapTime, gives the result to
 * Sample, and passes the unwrapped time to FireEventsBetween so that repeated loops can be told
 * apart. The clip holds no playback state, so several players can share it.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/color_target.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {

float AnimationClip::length() const {
    // A set length wins even if keys or events lie beyond it. Otherwise the latest one counts:
    // keys up to 1.5 and an event at 2 give 2.
    if (length_ > 0) return length_;
    float l = 0;
    for (auto& t : tracks_)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
    for (auto& e : events_)
        l = std::max(l, e.time);
    return l;
}

// The reference is good only until the next Add, which may reallocate tracks_.
AnimationTrack& AnimationClip::Add(const std::string& path, AnimatedProperty p) {
    tracks_.push_back({path, p, {}, nullptr});
    return tracks_.back();
}

namespace {
void SortKeys(AnimationTrack& t) {
    // Stable, so two keys at the same time keep their given order and make a jump: with values 5
    // then 9 at time 1, Eval approaches 5 and returns 9 from time 1 on.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
}
}  // namespace

AnimationClip& AnimationClip::Move(const std::string& path,
                                   std::vector<std::pair<float, Vec3>> keys) {
    auto& t = Add(path, AnimatedProperty::LocalPosition);
    for (auto& [time, v] : keys)
        t.keys.push_back({time, {v.x, v.y, v.z, 0}});
    SortKeys(t);
    return *this;
}
AnimationClip& AnimationClip::Scale(const std::string& path,
                                    std::vector<std::pair<float, Vec3>> keys) {
    auto& t = Add(path, AnimatedProperty::LocalScale);
    for (auto& [time, v] : keys)
        t.keys.push_back({time, {v.x, v.y, v.z, 0}});
    SortKeys(t);
    return *this;
}
AnimationClip& AnimationClip::Rotate(const std::string& path,
                                     std::vector<std::pair<float, Vec3>> keys) {
    // Angles are blended as plain numbers, not by the shortest turn: 350 to 10 passes through 180.
    // Write 350 to 370 to turn by 20 degrees.
    auto& t = Add(path, AnimatedProperty::LocalEulerAngles);
    for (auto& [time, v] : keys)
        t.keys.push_back({time, {v.x, v.y, v.z, 0}});
    SortKeys(t);
    return *this;
}
AnimationClip& AnimationClip::Tint(const std::string& path,
                                   std::vector<std::pair<float, Color>> keys) {
    auto& t = Add(path, AnimatedProperty::Color);
    for (auto& [time, c] : keys)
        t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
    SortKeys(t);
    return *this;
}
AnimationClip& AnimationClip::Fade(const std::string& path,
                                   std::vector<std::pair<float, float>> keys) {
    auto& t = Add(path, AnimatedProperty::Alpha);
    for (auto& [time, a] : keys)
        t.keys.push_back({time, {a, 0, 0, 0}});
    SortKeys(t);
    return *this;
}
AnimationClip& AnimationClip::SetActive(const std::string& path,
                                        std::vector<std::pair<float, bool>> keys) {
    auto& t = Add(path, AnimatedProperty::Active);
    for (auto& [time, on] : keys)
        t.keys.push_back({time, {on ? 1.0f : 0.0f, 0, 0, 0}});
    SortKeys(t);
    return *this;
}
AnimationClip& AnimationClip::Custom(const std::string& path,
                                     std::vector<std::pair<float, float>> keys,
                                     std::function<void(GameObject*, float)> setter) {
    auto& t = Add(path, AnimatedProperty::Custom);
    for (auto& [time, v] : keys)
        t.keys.push_back({time, {v, 0, 0, 0}});
    t.setter = std::move(setter);
    SortKeys(t);
    return *this;
}
AnimationClip& AnimationClip::Event(float time, std::string fn, MessageArgs args) {
    events_.push_back({time, std::move(fn), std::move(args)});
    // FireEventsBetween takes events_.front() as the earliest event; events at equal times stay in
    // the order added.
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

float AnimationClip::WrapTime(float t) const {
    float len = length();
    // A clip with no length has only time 0, and this also keeps a zero length out of the wrapping
    // below.
    if (len <= 0) return 0;
    // For length 2 and time 2.5, Loop gives 0.5, PingPong 1.5 on its way back, and the other modes
    // stay at 2.
    switch (wrapMode) {
        case WrapMode::Loop:
            return Mathf::Repeat(t, len);
        case WrapMode::PingPong:
            return Mathf::PingPong(t, len);
        default:
            return Mathf::Clamp(t, 0.0f, len);
    }
}

namespace {

// Needs at least one key, which Sample ensures. Times outside the keys hold the first or last
// value, and a step track holds the earlier key until the next is reached.
void Eval(const AnimationTrack& t, float time, float out[4], bool step) {
    const auto& k = t.keys;
    if (time <= k.front().time) {
        std::copy(k.front().v, k.front().v + 4, out);
        return;
    }
    if (time >= k.back().time) {
        std::copy(k.back().v, k.back().v + 4, out);
        return;
    }
    for (size_t i = 1; i < k.size(); ++i) {
        if (time < k[i].time) {
            const ClipKey& a = k[i - 1];
            const ClipKey& b = k[i];
            // Fraction of the way from a to b: keys 10 at time 1 and 20 at time 3 give u = 0.25
            // and 12.5 at time 1.5.
            float u = step ? 0 : (time - a.time) / std::max(1e-9f, b.time - a.time);
            for (int c = 0; c < 4; ++c)
                out[c] = a.v[c] + (b.v[c] - a.v[c]) * u;
            return;
        }
    }
}

// Colours every supported component found on the object, not just the first. With alphaOnly each
// keeps its own red, green and blue.
void ApplyColor(GameObject* g, const float v[4], bool alphaOnly) {
    auto mix = [&](Color c) {
        return alphaOnly ? c.WithAlpha(v[0]) : Color{v[0], v[1], v[2], v[3]};
    };
    if (auto* sr = g->GetComponent<SpriteRenderer>()) sr->SetColor(mix(sr->color()));
    if (auto* gr = g->GetComponent<ColorTarget>()) gr->SetTargetColor(mix(gr->targetColor()));
    if (auto* tm = g->GetComponent<TextMesh>()) tm->SetColor(mix(tm->color()));
    if (auto* sk = g->GetComponent<SkeletonAnimation>())
        sk->skeleton().SetColor(mix(sk->skeleton().color()));
}

}  // namespace

void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    // Tracks apply in the order added, so a Fade added after a Tint on the same path has the last
    // word on alpha.
    for (const auto& t : tracks_) {
        if (t.keys.empty()) continue;
        Transform* tr = t.path.empty() ? root->transform() : root->transform()->Find(t.path);
        // A path that matches no child is skipped, so a clip can run on a hierarchy that lacks
        // some parts.
        if (!tr) continue;
        GameObject* g = tr->gameObject();
        float v[4];
        Eval(t, time, v, t.property == AnimatedProperty::Active);
        switch (t.property) {
            case AnimatedProperty::LocalPosition:
                tr->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case AnimatedProperty::LocalScale:
                tr->SetLocalScale({v[0], v[1], v[2]});
                break;
            case AnimatedProperty::LocalEulerAngles:
                tr->SetLocalEulerAngles({v[0], v[1], v[2]});
                break;
            case AnimatedProperty::Color:
                ApplyColor(g, v, false);
                break;
            case AnimatedProperty::Alpha:
                ApplyColor(g, v, true);
                break;
            case AnimatedProperty::Active:
                // SetActive is called only on a change, since this runs at each sample.
                if (g->activeSelf() != (v[0] > 0.5f)) g->SetActive(v[0] > 0.5f);
                break;
            case AnimatedProperty::Custom:
                if (t.setter) t.setter(g, v[0]);
                break;
        }
    }
}

void AnimationClip::FireEventsBetween(GameObject* root, float from, float to,
                                      bool includeStart) const {
    if (!root || events_.empty()) return;
    float len = length();
    struct Due {
        float at;
        const AnimationEvent* e;
    };
    std::vector<Due> due;
    // The start is normally left out, so back-to-back ranges such as 0 to 0.1 and 0.1 to 0.2 do
    // not send an event at 0.1 twice.
    auto in = [&](float t) { return (includeStart ? t >= from : t > from) && t <= to; };
    if (isLooping() && len > 0) {
        // Loops touched by the range: length 1 from 0.9 to 2.1 covers loops 0 to 2, and an event
        // at 0.5 falls at 0.5, 1.5 and 2.5, of which only 1.5 is sent.
        int k0 = int(std::floor(from / len)), k1 = int(std::floor(to / len));
        // The cap bounds the work when a tiny length or a huge step spans very many loops.
        for (int k = k0; k <= k1 && k - k0 < 1000; ++k)
            for (const auto& e : events_) {
                if (e.time >= len && len > 0 && events_.front().time <= 0)
                    continue;  // same instant as the next loop's 0
                float t = float(k) * len + e.time;
                if (in(t)) due.push_back({t, &e});
            }
    } else {
        for (const auto& e : events_)
            if (in(e.time)) due.push_back({e.time, &e});
    }
    // Handlers run in playing-time order across loops. Everything due is collected first, before
    // any handler runs.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    // A handler may destroy the root, in which case the remaining events are dropped.
    Ref<GameObject> ref(root);
    for (auto& d : due) {
        if (!ref) return;
        Messages::Send(ref.get(), d.e->functionName, d.e->args);
    }
}

}  // namespace engine
