/*
 * Plays named, timed animation entries on numbered tracks and draws a simple puppet whose limbs
 * swing with the entry on track 0. Advance scales the time step and passes it to Update, which
 * raises Start and Complete and moves queued entries up; Draw reads the track's time as a phase.
 * Handlers run in the middle of these steps and may change the tracks, so replaced entries are
 * parked in ended_ and stay valid until the next Update. Animation lengths and skins are read
 * through pointers to the component's own data.
 */
#include "engine/render/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/animation_service.h"
#include "engine/render/shapes.h"

namespace engine {

float SkeletonData::FindAnimationDuration(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? -1.0f : it->second;
}

bool Skeleton::SetSkin(const std::string& name) {
    if (data && std::find(data->skins.begin(), data->skins.end(), name) == data->skins.end())
        return false;
    skin_ = name;
    return true;
}

std::unique_ptr<TrackEntry> SkeletonAnimationState::Make(int track, const std::string& name,
                                                         bool loop) {
    float d = data ? data->FindAnimationDuration(name) : -1;
    if (d < 0) {
        Log::Errorf("Animation not found: ", name);
        return nullptr;
    }
    auto e = std::make_unique<TrackEntry>();
    e->name_ = name;
    e->track_ = track;
    e->loop = loop;
    e->duration_ = d;
    return e;
}

void SkeletonAnimationState::EndEntry(std::unique_ptr<TrackEntry>& e) {
    if (!e) return;
    TrackEntry* raw = e.get();
    if (raw->End) raw->End(raw);
    End.Invoke(raw);
    // e is left null, and the entry outlives its End handlers, so pointers held by callers or by
    // Update stay usable until ended_ is cleared.
    ended_.push_back(std::move(e));
}

TrackEntry* SkeletonAnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = Make(track, name, loop);
    // Checked before touching the track, so an unknown name leaves the current animation playing.
    if (!e) return nullptr;
    Track& t = tracks_[track];
    EndEntry(t.current);
    for (auto& q : t.queue)
        EndEntry(q);
    t.queue.clear();
    t.current = std::move(e);
    return t.current.get();
}

TrackEntry* SkeletonAnimationState::AddAnimation(int track, const std::string& name, bool loop,
                                                 float delay) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    e->delay = delay;
    Track& t = tracks_[track];
    TrackEntry* raw = e.get();
    // On an empty track the entry becomes current and its delay is not used. Start waits for the
    // next Update, so the caller can still attach handlers to the returned entry.
    if (!t.current) {
        t.current = std::move(e);
    } else {
        t.queue.push_back(std::move(e));
    }
    return raw;
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

void SkeletonAnimationState::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    EndEntry(it->second.current);
    for (auto& q : it->second.queue)
        EndEntry(q);
    tracks_.erase(it);
}

void SkeletonAnimationState::ClearTracks() {
    // ClearTrack erases from the map, so the ids are copied before the walk.
    std::vector<int> ids;
    for (auto& [k, v] : tracks_)
        ids.push_back(k);
    for (int k : ids)
        ClearTrack(k);
}

void SkeletonAnimationState::Update(float dt) {
    ended_.clear();
    // Handlers may add or clear tracks, so the loop walks a copy of the ids and looks each one up
    // again.
    std::vector<int> ids;
    for (auto& [k, v] : tracks_)
        ids.push_back(k);
    for (int id : ids) {
        auto it = tracks_.find(id);
        if (it == tracks_.end() || !it->second.current) continue;
        TrackEntry* e = it->second.current.get();
        if (!e->started_) {
            e->started_ = true;
            if (e->Start) e->Start(e);
            Start.Invoke(e);
            if (GetCurrent(id) != e) continue;
        }
        float before = e->time_;
        e->time_ += dt * TimeScale * e->timeScale;
        float d = e->duration_;
        // Avoids dividing by zero; such an entry raises no Complete and does not give way to the
        // queue.
        if (d <= 0) continue;
        // One complete event per loop finished (a non-looping entry completes once).
        int loopsNow = e->loop ? int(std::floor(e->time_ / d)) : (e->time_ >= d ? 1 : 0);
        int loopsBefore = e->loop ? int(std::floor(before / d)) : (before >= d ? 1 : 0);
        // One long step can finish several loops: with d = 2, going from 1.5 to 4.5 raises
        // Complete twice and leaves loops_ at 2.
        for (int k = loopsBefore; k < loopsNow; ++k) {
            e->loops_ = k + 1;
            if (e->Complete) e->Complete(e);
            Complete.Invoke(e);
            if (GetCurrent(id) != e) break;
        }
        if (GetCurrent(id) != e) continue;
        // The next queued entry starts once this one has completed and its delay has passed.
        auto& t = tracks_[id];
        // With d = 2, one completed pass and a delay of 0.5, the switch comes at 2.5. The new
        // entry starts from time 0 at the next Update.
        if (!t.queue.empty() && e->loops_ > 0 &&
            e->time_ >= d * float(std::max(1, e->loops_)) + t.queue.front()->delay) {
            auto next = std::move(t.queue.front());
            t.queue.erase(t.queue.begin());
            EndEntry(t.current);
            t.current = std::move(next);
        }
    }
}

// ---- component ----

SkeletonAnimation::SkeletonAnimation() {
    state_.data = &data_;
    skeleton_.data = &data_;
}

std::string SkeletonAnimation::AnimationName() const {
    TrackEntry* e = state_.GetCurrent(0);
    return e ? e->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& animationName) {
    if (animationName.empty()) {
        state_.ClearTrack(0);
        return;
    }
    // loop is read here only; changing it later does not affect the running entry.
    state_.SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::Advance(float dt) {
    state_.Update(dt * timeScale_);
}

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    AnimationService::Get().Add(this);
}

void SkeletonAnimation::OnDisable() {
    Renderer::OnDisable();
    if (auto* s = AnimationService::Find()) s->Remove(this);
}

Bounds SkeletonAnimation::bounds() const {
    return LocalRectBounds(transform(), {-size.x / 2, 0, size.x, size.y});
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
    Color tint = skeleton_.color() * materialColor();
    if (tint.a <= 0) return;
    TrackEntry* e = state_.GetCurrent(0);
    float phase = 0;
    if (e && e->animationEnd() > 0) phase = e->trackTime() / e->animationEnd();
    // A different swing per animation name, so a change of animation shows.
    size_t h = std::hash<std::string>{}(e ? e->animationName() : std::string());
    // One of five swings from 0.25 to 0.65 radians, so two names can share one; no entry means
    // standing still.
    float amp = e ? 0.25f + float(h % 5) * 0.1f : 0.0f;
    float swing = std::sin(phase * 2 * kPi) * amp;
    float bob = std::abs(std::sin(phase * 2 * kPi)) * 0.05f * size.y * (e ? 1 : 0);
    Transform* t = transform();
    Vec3 o = t->TransformPoint({0, 0, 0});
    Vec3 ex = t->TransformPoint({1, 0, 0}) - o, ey = t->TransformPoint({0, 1, 0}) - o;
    // Points are fractions of size with y = 0 at the feet; bob lifts the whole figure.
    auto W = [&](Vec2 p) { return o + ex * (p.x * size.x) + ey * (p.y * size.y + bob); };
    static SpritePtr disc = Sprites::Circle(Color::White(), 64);
    const Texture2D* tex = disc->texture().get();
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto blob = [&](Vec2 c, Vec2 r) {
        Vec3 w[4] = {W({c.x - r.x, c.y - r.y}), W({c.x + r.x, c.y - r.y}),
                     W({c.x + r.x, c.y + r.y}), W({c.x - r.x, c.y + r.y})};
        ctx.DrawQuad(w, uv, tex, tint);
    };
    auto limb = [&](Vec2 a, float angle, float len, float width) {
        Vec2 d{std::sin(angle), -std::cos(angle)};
        Vec2 n{-d.y * width, d.x * width};
        // Vertical fractions are multiplied by size.y in W, so this ratio keeps a limb's length
        // equal at every angle: a length of 0.45 on a 1x2 figure is 0.45 local units.
        Vec2 b = a + Vec2{d.x * len, d.y * len * (size.x / size.y)};
        Vec3 w[4] = {W(a + n), W(b + n), W(b - n), W(a - n)};
        ctx.DrawQuad(w, uv, nullptr, tint);
    };
    limb({-0.08f, 0.45f}, swing, 0.45f, 0.06f);  // legs
    limb({0.08f, 0.45f}, -swing, 0.45f, 0.06f);
    blob({0, 0.6f}, {0.22f, 0.2f});                     // body
    limb({-0.2f, 0.72f}, -0.6f - swing, 0.35f, 0.05f);  // arms
    limb({0.2f, 0.72f}, 0.6f + swing, 0.35f, 0.05f);
    blob({0, 0.88f}, {0.16f, 0.09f});  // head
}

}  // namespace engine
