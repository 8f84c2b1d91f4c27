#pragma once
// Value types of the 2D physics layer that scripts and data files name: body types, force modes, layer masks
// and the result of a cast. Each has a field codec so that field tables can hold them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/fields.h"
#include "frame/math.h"

namespace hl {

class Collider2D;
class Rigidbody2D;
class GameObject;

/// How a body moves: by forces and contacts (Dynamic), only by its velocity or its transform (Kinematic), or
/// not at all (Static).
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Visual smoothing of the transform between physics steps. Stored for scripts that set it; the transform is
/// written once per step whatever the setting.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };

enum class ForceMode2D {
    Force = 0,    ///< a continuous force acting during the next physics step only
    Impulse = 1,  ///< a change of momentum applied at once
};

/// A set of layers, one bit per layer number. A default mask holds no layer, as a script field should until
/// its data names some; queries default to Everything.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : Nothing();
    }
    /// The mask of the named layers (game/tags.h); an unknown name adds nothing and logs an error.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// What a line cast or ray cast found. Empty (false) when it hit nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  ///< the body the collider belongs to, when it has one
    GameObject* gameObject = nullptr;  ///< the collider's scene object
    Vec2 point;                        ///< where the cast met the collider's surface
    Vec2 normal;                       ///< the surface normal there, pointing back toward the cast's start
    float fraction = 0;                ///< 0 at the start of the cast, 1 at its end
    float distance = 0;                ///< from the start, in world units
    explicit operator bool() const { return collider != nullptr; }
};

// --- field codecs ------------------------------------------------------------------------------------------

/// Body types as data files write them: "Dynamic", "Kinematic", "Static", or 0, 1, 2.
template <>
struct FieldCodec<RigidbodyType2D> {
    static bool parse(std::string_view s, RigidbodyType2D& v, const FieldContext&, std::string& err);
    static std::string format(const RigidbodyType2D& v);
    static void copy(RigidbodyType2D& d, const RigidbodyType2D& s, const CloneMap&) { d = s; }
};

/// "None", "Interpolate", "Extrapolate", or 0, 1, 2.
template <>
struct FieldCodec<RigidbodyInterpolation2D> {
    static bool parse(std::string_view s, RigidbodyInterpolation2D& v, const FieldContext&, std::string& err);
    static std::string format(const RigidbodyInterpolation2D& v);
    static void copy(RigidbodyInterpolation2D& d, const RigidbodyInterpolation2D& s, const CloneMap&) {
        d = s;
    }
};

/// A number (the bits), "Everything", "Nothing", or layer names joined by '|' ("TILE|USED").
template <>
struct FieldCodec<LayerMask> {
    static bool parse(std::string_view s, LayerMask& v, const FieldContext&, std::string& err);
    static std::string format(const LayerMask& v);
    static void copy(LayerMask& d, const LayerMask& s, const CloneMap&) { d = s; }
};

}  // namespace hl
