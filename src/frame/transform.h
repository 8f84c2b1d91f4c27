#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
//
// World values are computed from the parent chain and cached; any change marks the object and its children
// dirty and stamps them with a new change number, which the physics layer compares to know that a script (or
// a moving parent) moved a body's object since the last step.

#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/math.h"

namespace hl {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // local values
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localEulerZ() const { return localRotation_; }
    void setLocalEulerZ(float degrees);
    Quat localRotation() const { return {localRotation_}; }
    void setLocalRotation(Quat q) { setLocalEulerZ(q.degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // world values
    Vec3 position() const;
    void setPosition(Vec3 p);
    float eulerZ() const;
    void setEulerZ(float degrees);
    Quat rotation() const { return {eulerZ()}; }
    void setRotation(Quat q) { setEulerZ(q.degrees); }
    /// The product of the scales up the chain (flip signs included).
    Vec3 lossyScale() const;
    void translate(Vec3 d) { setPosition(position() + d); }

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    // hierarchy
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the object keeps its place in the world.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* child(int i) const { return children_.at(size_t(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// A direct child by name, or a path "a/b/c" below this one; inactive children included.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    Transform& root();

    /// Increases whenever this transform or one of its ancestors changes.
    uint64_t changeStamp() const { return changeStamp_; }

private:
    friend class GameObject;
    friend class World;
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
        float tx = 0, ty = 0, z = 0;
        float rot = 0;
        Vec3 scale{1, 1, 1};
    };
    const Affine& world() const;
    void markDirty();
    void detachFromParent();

    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Affine world_;
    mutable bool dirty_ = true;
    uint64_t changeStamp_ = 0;
};

}  // namespace hl
