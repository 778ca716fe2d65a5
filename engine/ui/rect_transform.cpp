/*
 * Works out a rectangle from its anchors, pivot and size delta on demand, asking up the chain of
 * parents, and keeps the Transform's local position in step. The shared state is lastRef_, the
 * anchor reference point already contained in the local position; the anchored position is the
 * difference between the two. Setters that can move that reference therefore read the anchored
 * position first, change the field, then write the position back. The helpers at the end create
 * interface objects and convert between screen and rectangle points.
 */
#include "engine/ui/rect_transform.h"

#include <atomic>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layout_changes.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
// Bumped whenever a rectangle transform is made or freed.
std::atomic<uint64_t> g_rects{1};
}  // namespace

// A new rectangle may belong to an object whose children have remembered that it has none, so the
// count moves and their remembered lookups expire.
RectTransform::RectTransform() {
    g_rects.fetch_add(1, std::memory_order_relaxed);
}
RectTransform::~RectTransform() {
    g_rects.fetch_add(1, std::memory_order_relaxed);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    const uint64_t stamp = g_rects.load(std::memory_order_relaxed);
    // The order of the tests matters. A freed rectangle has changed the count, so the remembered
    // pointer is followed only once the stamp matches. A null result is remembered too, and the
    // initial stamp of 0 never matches the count, which starts at 1.
    if (p == parentRectOf_ && stamp == parentRectStamp_ &&
        !(parentRect_ && parentRect_->IsDestroyPending()))
        return parentRect_;
    parentRect_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    parentRectOf_ = p;
    parentRectStamp_ = stamp;
    return parentRect_;
}

// Only the direct parent is asked. Without a rectangle there the size is zero, so the anchors add
// nothing and the size delta alone decides.
Vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->size() : Vec2{};
}

Vec2 RectTransform::ParentMin() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect r = p->rect();
    return {r.x, r.y};
}

// The anchors take a share of the parent and the size delta is added to it: in a parent 800 wide,
// anchors 0.25 and 0.75 with a delta of -20 give 400 - 20 = 380.
Vec2 RectTransform::size() const {
    Vec2 ps = ParentSize();
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point between the anchors at the pivot's fraction, in the parent's local space. With a
// parent from -400 to 400, anchors 0.25 and 0.75 and pivot 0, it is -400 + 800 * 0.25 = -200.
Vec2 RectTransform::AnchorReference() const {
    Vec2 pmin = ParentMin(), ps = ParentSize();
    return {pmin.x + ps.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            pmin.y + ps.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectTransform::Sync() const {
    Transform* t = transform();
    if (!t) return;
    const void* parent = t->parent();
    Vec2 ref = AnchorReference();
    if (!hasRef_) {
        // The local position an object had before it got its rectangle is its anchored position.
        hasRef_ = true;
        lastParent_ = parent;
        lastRef_ = ref;
        Vec3 lp = t->localPosition();
        // A local x of 10 with a reference of -400 becomes -390, which reads back as an anchored
        // 10.
        if (ref.x != 0 || ref.y != 0) t->SetLocalPosition({lp.x + ref.x, lp.y + ref.y, lp.z});
        return;
    }
    if (parent != lastParent_) {
        // Re-parenting already placed the transform; only the reference moves.
        lastParent_ = parent;
        lastRef_ = ref;
        return;
    }
    // Moves the local position by as much as the reference moved: from 0 to 50 takes a local x of
    // 30 to 80, and the anchored position stays 30.
    if (ref.x != lastRef_.x || ref.y != lastRef_.y) {
        Vec3 lp = t->localPosition();
        t->SetLocalPosition({lp.x + ref.x - lastRef_.x, lp.y + ref.y - lastRef_.y, lp.z});
        lastRef_ = ref;
    }
}

void RectTransform::Awake() {
    Sync();
}

Vec2 RectTransform::anchoredPosition() const {
    // Must come first, or lastRef_ could still describe the old parent size or anchors.
    Sync();
    Vec3 lp = transform()->localPosition();
    return {lp.x - lastRef_.x, lp.y - lastRef_.y};
}

void RectTransform::WriteAnchored(Vec2 v) {
    // Settles the first-time case before writing. Otherwise a later Sync would add the reference
    // to a position that already includes it.
    Sync();
    Vec2 ref = AnchorReference();
    lastRef_ = ref;
    Vec3 lp = transform()->localPosition();
    transform()->SetLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    WriteAnchored(v);
}

Vec3 RectTransform::anchoredPosition3D() const {
    Vec2 a = anchoredPosition();
    return {a.x, a.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    WriteAnchored({v.x, v.y});
    // Read again because WriteAnchored has just moved x and y; only z is replaced here.
    Vec3 lp = transform()->localPosition();
    transform()->SetLocalPosition({lp.x, lp.y, v.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Read before the anchor changes, while the local position and the reference still belong
    // together.
    Vec2 ap = anchoredPosition();
    LayoutChanges::Set(anchorMin_, v);
    WriteAnchored(ap);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Vec2 ap = anchoredPosition();
    LayoutChanges::Set(anchorMax_, v);
    WriteAnchored(ap);
}

void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) {
    Vec2 ap = anchoredPosition();
    LayoutChanges::Set(anchorMin_, mn);
    LayoutChanges::Set(anchorMax_, mx);
    WriteAnchored(ap);
}

// The anchored position is kept, not the place on screen: at width 100, going from pivot 0.5 to 0
// turns a span of -50 to 50 around the pivot into 0 to 100.
void RectTransform::SetPivot(Vec2 v) {
    Vec2 ap = anchoredPosition();
    LayoutChanges::Set(pivot_, v);
    WriteAnchored(ap);
}

// Needs no position write, since the reference depends on the parent, the anchors and the pivot
// but not on this object's own size delta.
void RectTransform::SetSizeDelta(Vec2 v) {
    LayoutChanges::Set(sizeDelta_, v);
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves one corner and holds the opposite one. With position 10, size delta 100 and pivot 0.5 the
// minimum is -40; setting -20 gives d = 20, delta 80 and position 20, so the maximum stays at 60.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    Vec2 ap = anchoredPosition();
    LayoutChanges::Set(sizeDelta_, sizeDelta_ - d);
    WriteAnchored({ap.x + d.x * (1 - pivot_.x), ap.y + d.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    Vec2 ap = anchoredPosition();
    LayoutChanges::Set(sizeDelta_, sizeDelta_ + d);
    WriteAnchored({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Sync();
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i)
        out[i] = transform()->TransformPoint(out[i]);
}

// Solves size() for the delta: 200 wide in a parent of 800 with anchors 0.25 and 0.75 needs 200 -
// 400 = -200. The position is untouched, so the rectangle grows around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float s) {
    Vec2 ps = ParentSize();
    if (axis == RectAxis::Horizontal) {
        LayoutChanges::Set(sizeDelta_.x, s - ps.x * (anchorMax_.x - anchorMin_.x));
    } else {
        LayoutChanges::Set(sizeDelta_.y, s - ps.y * (anchorMax_.y - anchorMin_.y));
    }
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float s) {
    bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = end ? 1.0f : 0.0f;
    // Read before the anchors change, so the axis not being set keeps its value.
    Vec2 ap = anchoredPosition();
    if (vertical) {
        LayoutChanges::Set(anchorMin_.y, anchor);
        LayoutChanges::Set(anchorMax_.y, anchor);
        LayoutChanges::Set(sizeDelta_.y, s);
        // Far edges count inward from the anchor, hence the minus signs: inset 10, size 100 and
        // pivot 0.5 give -60 for Top and 60 for Bottom.
        ap.y = end ? -inset - s * (1 - pivot_.y) : inset + s * pivot_.y;
    } else {
        LayoutChanges::Set(anchorMin_.x, anchor);
        LayoutChanges::Set(anchorMax_.x, anchor);
        LayoutChanges::Set(sizeDelta_.x, s);
        ap.x = end ? -inset - s * (1 - pivot_.x) : inset + s * pivot_.x;
    }
    WriteAnchored(ap);
}

// ---- helpers ----

GameObject* UiObject::Create(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>();
    g->layer = 5;  // "UI"
    return g;
}

// Not a pure lookup: an object lacking the component gains one. Null gives null.
RectTransform* UiObject::Rect(GameObject* g) {
    if (!g) return nullptr;
    if (auto* r = g->GetComponent<RectTransform>()) return r;
    return g->AddComponent<RectTransform>();
}

RectTransform* UiObject::Rect(Component* c) {
    return c ? Rect(c->gameObject()) : nullptr;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vec2 screen, const Camera* cam,
                                                              Vec3& world) {
    if (!rect) return false;
    Vec3 o, d;
    if (cam) {
        Ray r = cam->ScreenPointToRay({screen.x, screen.y, 0});
        o = r.origin;
        d = r.direction;
    } else {
        // Without a camera, screen and world x and y coincide, so the ray runs straight along z
        // from far in front.
        o = {screen.x, screen.y, -10000};
        d = {0, 0, 1};
    }
    Transform* t = rect->transform();
    Vec3 n = t->forward();
    float den = Vec3::Dot(d, n);
    // A ray parallel to the rectangle's plane never meets it, and dividing by den would blow up;
    // world is left unwritten.
    if (std::abs(den) < 1e-8f) return false;
    float k = Vec3::Dot(t->position() - o, n) / den;
    world = o + d * k;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vec2 screen, const Camera* cam,
                                                              Vec2& local) {
    Vec3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, w)) return false;
    Vec3 l = rect->transform()->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen,
                                                        const Camera* cam) {
    Vec2 l;
    // A null rectangle or a parallel ray counts as not containing the point.
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, l)) return false;
    return rect->rect().Contains(l);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 world) {
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
