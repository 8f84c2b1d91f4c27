/*
 * Keeps the tree of scene transforms and works out world values from local ones on demand. The
 * world setters convert into the parent's space and end in the local setters, which store the
 * value and mark the subtree dirty. The world getters go through world(), which rebuilds the
 * cached matrix only when it is dirty, ancestors first.
 */
#include "frame/transform.h"

#include <algorithm>

#include "frame/game_object.h"

namespace hl {
namespace {
// One counter for all transforms, so a later change has a larger stamp anywhere in the tree; 0 is
// left for a transform that never changed.
uint64_t s_nextStamp = 1;
}

void Transform::markDirty() {
    dirty_ = true;
    changeStamp_ = s_nextStamp++;
    owner_->tellWatchers();
    // Goes down even into children that are already dirty, since they need a new stamp too.
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalEulerZ(float degrees) {
    localRotation_ = degrees;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

const Transform::Affine& Transform::world() const {
    // A clean transform has clean ancestors: markDirty reaches the whole subtree, and computing a
    // child computes its parent first. That is why its own flag is enough.
    if (!dirty_) return world_;
    const float r = localRotation_ * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    // local matrix = T * R * S
    Affine local;
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.z = localPosition_.z;
    local.rot = localRotation_;
    local.scale = localScale_;
    if (!parent_) {
        world_ = local;
    } else {
        const Affine& p = parent_->world();
        world_.a = p.a * local.a + p.c * local.b;
        world_.b = p.b * local.a + p.d * local.b;
        world_.c = p.a * local.c + p.c * local.d;
        world_.d = p.b * local.c + p.d * local.d;
        world_.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world_.ty = p.b * local.tx + p.d * local.ty + p.ty;
        // Depth only adds up; the parent's scale does not stretch it.
        world_.z = p.z + local.z;
        // A mirrored parent turns its children's rotation the other way.
        const bool mirrored = (p.scale.x < 0) != (p.scale.y < 0);
        // Under a parent turned 30 degrees with scale (-1, 1), a local 10 gives 20. Flipping both
        // axes is a half turn, not a mirror, hence the != above.
        world_.rot = p.rot + (mirrored ? -local.rot : local.rot);
        world_.scale = {p.scale.x * local.scale.x, p.scale.y * local.scale.y, p.scale.z * local.scale.z};
    }
    dirty_ = false;
    return world_;
}

Vec3 Transform::position() const {
    const Affine& w = world();
    return {w.tx, w.ty, w.z};
}

Vec2 Transform::transformPoint(Vec2 l) const {
    const Affine& w = world();
    return {w.a * l.x + w.c * l.y + w.tx, w.b * l.x + w.d * l.y + w.ty};
}

Vec2 Transform::inverseTransformPoint(Vec2 p) const {
    const Affine& w = world();
    const float det = w.a * w.d - w.b * w.c;
    // A zero scale on an axis flattens the plane and has no inverse; the local origin stands in
    // for the answer.
    if (det == 0) return {0, 0};
    const float x = p.x - w.tx, y = p.y - w.ty;
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det};
}

void Transform::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    const Vec2 l = parent_->inverseTransformPoint({p.x, p.y});
    setLocalPosition({l.x, l.y, p.z - parent_->position().z});
}

float Transform::eulerZ() const { return world().rot; }

void Transform::setEulerZ(float degrees) {
    if (!parent_) return setLocalEulerZ(degrees);
    const Affine& p = parent_->world();
    const bool mirrored = (p.scale.x < 0) != (p.scale.y < 0);
    // Solves the rotation rule of world() for the local angle: under a mirrored parent at 30, a
    // wanted 20 gives 30 - 20 = 10.
    setLocalEulerZ(mirrored ? p.rot - degrees : degrees - p.rot);
}

Vec3 Transform::lossyScale() const { return world().scale; }

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    owner_->refreshActiveInHierarchy();
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // would make a cycle
    // Read before detaching, while the cached matrix and the parent chain still describe the old
    // place.
    const Vec3 pos = position();
    const float rot = eulerZ();
    const Vec3 scale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_->refreshActiveInHierarchy();
    // Needed before the world values are set again, and the only marking done when the local
    // values are kept.
    markDirty();
    if (worldPositionStays) {
        setPosition(pos);
        setEulerZ(rot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of 4 gives 0.5. A parent scale of 0 cannot be divided out,
        // so the world value becomes the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
}

bool Transform::isChildOf(const Transform& other) const {
    // The walk starts at this transform itself, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace hl
