#pragma once
// Collider2D: the base of the four 2D colliders (box, circle, polygon, edge).
//
// A collider moves with the nearest Rigidbody2D on its own object or an ancestor (several colliders on one
// body make a compound body, each keeping its place relative to the body); with no Rigidbody2D above it, it
// stands on a static body of its own that follows its transform. The transform's scale scales the shape,
// mirror flips included. Switching the collider off (setEnabled(false)) or deactivating its object removes it
// from the simulation: no contacts, no triggers, no casts.
//
// The shape fields read as plain values and are written by assignment; a change takes effect at the next
// physics step or query. Each write tells its collider, so a step compares the fields of the colliders written
// since the last one only, not of every collider in the level.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/behaviour.h"
#include "frame/class_info.h"
#include "frame/fields.h"
#include "frame/game_object.h"
#include "frame/math.h"
#include "frame/ref.h"
#include "frame/watched_field.h"
#include "platform/physics/shape_geometry.h"

class b2Body;
class b2Fixture;

namespace hl {

class PhysicsSystem;
class Rigidbody2D;
class ContactTracker;
class LayerFilter;

class Collider2D;

/// A field that shapes a collider's fixtures: every write marks the collider for the next refresh to compare.
template <class T>
using ShapeField = WatchedField<T, Collider2D>;

class Collider2D : public Behaviour, private PlaceWatcher {
  public:
    // --- fields (shared by every collider) -----------------------------------------------------------------
    ShapeField<bool> isTrigger{this, false};  ///< a trigger area: reports enter/stay/leave and pushes nothing
    ShapeField<Vec2> offset{this, {}};        ///< centre of the shape in the object's local space (scaled with it)
    ShapeField<float> friction{this, 0.4f};   ///< Box2D mixes two colliders' friction as the square root of the product
    ShapeField<float> bounciness{this, 0};    ///< restitution, 0 to 1; the larger of two colliders' values applies
    ShapeField<float> density{this, 1};       ///< spreads the body's mass over its colliders; the body's mass is its own field

    static const ClassInfo& staticClassInfo();
    static void describe(ClassBuilder<Collider2D>& c);

    /// The body this collider moves with; nullptr when it stands on a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return attached_.get(); }
    /// Taking part in contacts, triggers and casts right now.
    bool isSimulated() const;

    struct Bounds {
        Vec2 min, max;
        Vec2 center() const { return (min + max) * 0.5f; }
        Vec2 size() const { return max - min; }
    };
    /// World-space box around the collider's shapes as last built (a point at its position when it has none).
    Bounds bounds() const;
    /// True when the world point lies inside one of its shapes (edges contain no point).
    bool OverlapPoint(Vec2 point) const;
    /// Touching (or overlapping, for triggers) the other collider as of the last physics step.
    bool IsTouching(const Collider2D& other) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    Collider2D() = default;

    /// Maps a point of the collider's local space to the frame of the body its shapes go on.
    struct ShapeSpace {
        const Transform* local = nullptr;
        Vec2 bodyPosition;
        float bodyCos = 1, bodySin = 0;
        float scale = 1;  ///< largest absolute scale of the collider's object (circles and skins)
        b2Vec2 toBody(Vec2 p) const;
    };
    /// Fills `out` with this collider's shapes; false with a reason when its fields make none.
    virtual bool buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                             std::string& why) const = 0;
    /// Every field that shapes the collider, in order: recorded when the shapes are built, then compared at the
    /// next refresh (physics step or query) after a write, without building anything. A write of the value the
    /// field already had, or writes that end where they began, change nothing.
    class ShapeKey {
      public:
        /// Appends the values to `out`.
        static ShapeKey recording(std::vector<float>& out) { return ShapeKey(&out, nullptr, nullptr); }
        /// Compares the values with `recorded`, bit for bit (a field set to NaN counts as changed once).
        static ShapeKey comparing(const std::vector<float>& recorded) {
            return ShapeKey(nullptr, recorded.data(), recorded.data() + recorded.size());
        }
        // Forced inline: it runs for every field of every collider at every physics step and query.
#if defined(__GNUC__) || defined(__clang__)
        [[gnu::always_inline]]
#endif
        void add(float v) {
            if (out_) {
                out_->push_back(v);
                return;
            }
            same_ = same_ && at_ != end_ && std::bit_cast<uint32_t>(*at_) == std::bit_cast<uint32_t>(v);
            if (at_ != end_) ++at_;
        }
        /// Comparing: every value matched and none was missing or left over.
        bool same() const { return same_ && !out_ && at_ == end_; }

      private:
        ShapeKey(std::vector<float>* out, const float* at, const float* end) : out_(out), at_(at), end_(end) {}
        std::vector<float>* out_;
        const float* at_;
        const float* end_;
        bool same_ = true;
    };
    virtual void appendShapeKey(ShapeKey& key) const = 0;

  private:
    friend class PhysicsSystem;
    friend class ContactTracker;
    template <class, class>
    friend class WatchedField;
    /// A shape field was written: the next refresh compares the fields with what the fixtures were built from.
    void fieldWritten();
    void placeChanged() override;
    friend class LayerFilter;
    class LayerFilter;

    PhysicsSystem* system_ = nullptr;
    size_t index_ = 0;  // slot in the system's list while registered
    bool registered_ = false;
    bool changeQueued_ = false;  // in the system's list of colliders to refresh
    Ref<Rigidbody2D> attached_;           // the body it moves with
    Rigidbody2D* attachedRaw_ = nullptr;  // identity of the same, to notice a change once it is gone
    b2Body* ownBody_ = nullptr;           // static body of its own when no Rigidbody2D is above it
    b2Body* body_ = nullptr;              // the Box2D body its fixtures are on
    std::vector<b2Fixture*> fixtures_;
    std::vector<physics::ShapeSpec> built_;
    std::vector<float> key_;         // shape fields as last built
    uint64_t seenStamp_ = 0;         // transform stamp the shapes were computed for
    int layer_ = 0;                  // layer the contact filter sees
    bool appliedTrigger_ = false;    // isTrigger as built into the fixtures
    bool reportedBadShape_ = false;  // a bad shape is reported once until the fields change
    bool fieldsWritten_ = true;      // a shape field was written since the last refresh compared them
};

}  // namespace hl
