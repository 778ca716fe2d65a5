/*
 * Stores a local pose and derives world values by walking up the parents, so moving a parent needs
 * no update of its descendants. World setters convert into the parent's space and go through the
 * local setters, which end in Touch. Touch stamps only this transform; changeStamp combines the
 * stamps up the chain for those who poll. SetParent keeps parent_ and the parents' children_ lists
 * in step.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/layout_changes.h"

namespace engine {
namespace {
// One counter serves all transforms, so stamps from different ones can be compared: with a parent
// stamped 8 and a child 5, the child's changeStamp is 8.
uint64_t g_stamp = 0;
}

void Transform::Touch() {
    stamp_ = ++g_stamp;
    // Called for this transform only; descendants get no call and show the change through
    // changeStamp.
    OnTransformChanged();
}

uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = std::max(s, p->stamp_);
    return s;
}

void Transform::SetLocalPosition(Vec3 p) {
    // A layout group puts its children back where it placed them.
    if (parent_ && parent_->placesChildren_ && !(p == localPosition_)) LayoutChanges::Mark();
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::SetRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse is applied on the left.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated
    // parent with uneven scale.
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    // Scale, then rotation, then translation: with scale 2, position x 1 and no rotation, x 3
    // becomes 7.
    Vec3 local = localPosition_ + localRotation_ * Vec3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

static float SafeInv(float v) {
    // A flattened axis gives 0 instead of infinity, so inverse results stay finite.
    return std::abs(v) < 1e-9f ? 0.0f : 1.0f / v;
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    // Undoes the outermost ancestor first, then this transform's steps in reverse: x 7 minus 1,
    // times 1/2, is 3 again.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 r = localRotation_.Inverse() * (inParent - localPosition_);
    return {r.x * SafeInv(localScale_.x), r.y * SafeInv(localScale_.y),
            r.z * SafeInv(localScale_.z)};
}

Vec3 Transform::TransformVector(Vec3 v) const {
    Vec3 local = localRotation_ * Vec3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(Vec3 d, bool worldSpace) {
    // A local move is turned by the rotation but not scaled.
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(Vec3 e, bool worldSpace) {
    Quat q = Quat::Euler(e);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::SetUp(Vec3 dir) {
    // For dir (1, 0) this is -90 degrees, the turn that carries up onto +x. Any tilt about x or y
    // is replaced.
    float a = std::atan2(-dir.x, dir.y) * kRad2Deg;
    SetRotation(Quat::Euler(0, 0, a));
}
void Transform::SetRight(Vec3 dir) {
    float a = std::atan2(dir.y, dir.x) * kRad2Deg;
    SetRotation(Quat::Euler(0, 0, a));
}

void Transform::LookAt(Vec3 target) {
    Vec3 f = (target - position()).Normalized();
    // A zero direction has no angles, so the rotation is left as it was.
    if (f.SqrLength() < 1e-12f) return;
    float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    // Looking up is a negative pitch: f.y of 1 gives -90. The clamp keeps rounding just past 1
    // from making asin return NaN.
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg;
    SetRotation(Quat::Euler(pitch, yaw, 0));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // A handler running while its hierarchy is torn down must not move an object out of it: the
    // teardown frees every object it listed, and the new parent would keep a dangling child.
    if (gameObject()->destroying_) return;
    // Starts at p itself, so parenting a transform to itself is refused too.
    for (Transform* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    // World values and the active state depend on the parent chain, so they are read before the
    // links change.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    GameObject* g = gameObject();
    bool wasActive = g->activeInHierarchy();
    Scene* oldScene = g->scene();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = p;
    ++GameObject::hierarchyChanges_;
    if (p) p->children_.push_back(this);
    LayoutChanges::Mark();
    GameObject::Reparented(g, oldScene);
    if (worldPositionStays) {
        localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
        localRotation_ = p ? (p->rotation().Inverse() * wr).Normalized() : wr;
        Vec3 ps = p ? p->lossyScale() : Vec3::One();
        // World scale 6 under a parent of scale 3 becomes local 2; under a parent of scale 0 it
        // becomes 0 and cannot be kept.
        localScale_ = {ws.x * SafeInv(ps.x), ws.y * SafeInv(ps.y), ws.z * SafeInv(ps.z)};
    }
    // Needed even when the local values are kept, since the new parent changes the world pose.
    Touch();
    OnParentChanged();
    GameObject::ActiveMaybeChanged(g, wasActive);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

// An empty path gives this transform, and a trailing slash is ignored: "Panel/" finds Panel.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child with the name and never goes back: with two children called Panel,
        // only the first is searched further.
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* t) const {
    // The walk starts here, so a transform counts as a child of itself.
    for (const Transform* a = this; a; a = a->parent_)
        if (a == t) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return GameObject::RootIndex(gameObject());
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) {
        GameObject::SetRootIndex(gameObject(), i);
        return;
    }
    auto& c = parent_->children_;
    const int was = GetSiblingIndex();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Clamped after the removal, so c holds only the other siblings: of 4 children, index 9
    // becomes 3, the last place.
    i = std::clamp(i, 0, int(c.size()));
    c.insert(c.begin() + i, this);
    if (i != was) LayoutChanges::Mark();
    Touch();
}

void Transform::SetAsLastSibling() {
    // Far above any real child count, so the clamp in SetSiblingIndex turns it into the last
    // place.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs a copy.
    auto copy = children_;
    for (Transform* c : copy)
        c->SetParent(nullptr, true);
}

}  // namespace engine
