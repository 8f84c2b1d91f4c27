/*
 * Turns body types, interpolation settings and layer masks into the text that data files hold, and
 * back. The two enum codecs share one parser and index a table of names by enum value. The mask
 * codec looks up one bit per layer name in Layers. A failed parse returns false, puts the reason
 * in err and leaves the caller's value as it was.
 */
#include "platform/physics/physics_types.h"

#include <array>

#include "frame/layers.h"
#include "frame/log.h"

namespace hl {
namespace {

// A name's index in the table is the enum value. Names are tried first and must match exactly,
// case included; then a plain number is accepted.
template <class E, size_t N>
bool parseNamed(std::string_view s, E& v, const std::array<std::string_view, N>& names, std::string& err) {
    s = detail::trim(s);
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return v = E(i), true;
    int n = 0;
    // The range test comes before the cast: with three names, "2" gives the third value while "3"
    // and "-1" fall through to the error.
    if (detail::parseInt(s, n) && n >= 0 && size_t(n) < N) return v = E(n), true;
    err = "expected one of";
    for (size_t i = 0; i < N; ++i) err += std::string(i ? ", " : " ") + std::string(names[i]);
    err += " (or 0 to " + std::to_string(N - 1) + "), found '" + std::string(s) + "'";
    return false;
}

// The order must follow the enumerators' numbers, since parsing and formatting both go by index.
constexpr std::array<std::string_view, 3> kBodyTypes{"Dynamic", "Kinematic", "Static"};
constexpr std::array<std::string_view, 3> kInterpolations{"None", "Interpolate", "Extrapolate"};

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m = Nothing();
    for (std::string_view n : names) {
        // An unknown name costs only its own bit here, whereas parsing a mask from data rejects
        // the whole text.
        const int layer = Layers::nameToLayer(n);
        if (layer < 0)
            Log::error("LayerMask::GetMask: no layer named '" + std::string(n) +
                       "'; it is left out of the mask");
        else
            m.value |= 1u << layer;
    }
    return m;
}

bool FieldCodec<RigidbodyType2D>::parse(std::string_view s, RigidbodyType2D& v, const FieldContext&,
                                        std::string& err) {
    return parseNamed(s, v, kBodyTypes, err);
}

std::string FieldCodec<RigidbodyType2D>::format(const RigidbodyType2D& v) {
    const size_t i = size_t(v);
    // A value outside the table is written as its number instead of reading past the end.
    return i < kBodyTypes.size() ? std::string(kBodyTypes[i]) : std::to_string(i);
}

bool FieldCodec<RigidbodyInterpolation2D>::parse(std::string_view s, RigidbodyInterpolation2D& v,
                                                 const FieldContext&, std::string& err) {
    return parseNamed(s, v, kInterpolations, err);
}

std::string FieldCodec<RigidbodyInterpolation2D>::format(const RigidbodyInterpolation2D& v) {
    const size_t i = size_t(v);
    return i < kInterpolations.size() ? std::string(kInterpolations[i]) : std::to_string(i);
}

bool FieldCodec<LayerMask>::parse(std::string_view s, LayerMask& v, const FieldContext&, std::string& err) {
    s = detail::trim(s);
    if (s == "Everything") return v = LayerMask::Everything(), true;
    if (s == "Nothing" || s.empty()) return v = LayerMask::Nothing(), true;
    // A leading digit commits to the number form, so a layer whose name starts with a digit cannot
    // be given by name. The number is the bits: "5" means layers 0 and 2.
    if (s.front() >= '0' && s.front() <= '9') {
        // Bits as a number; unsigned so that a mask with layer 31 fits.
        uint32_t bits = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), bits);
        // All the text must be used up and fit 32 bits, so "12x" and "4294967296" fail.
        if (ec == std::errc() && p == s.data() + s.size()) return v = LayerMask(bits), true;
        err = "expected a layer mask number, found '" + std::string(s) + "'";
        return false;
    }
    LayerMask m = LayerMask::Nothing();
    for (std::string_view name : detail::splitList(s, '|')) {
        const int layer = Layers::nameToLayer(name);
        if (layer < 0) {
            err = "no layer named '" + std::string(name) + "' in layer mask '" + std::string(s) + "'";
            return false;
        }
        m.value |= 1u << layer;
    }
    v = m;
    return true;
}

std::string FieldCodec<LayerMask>::format(const LayerMask& v) {
    if (v.value == 0) return "Nothing";
    if (v.value == 0xffffffffu) return "Everything";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (!v.contains(i)) continue;
        const std::string_view name = Layers::layerToName(i);
        // One unnamed layer turns the whole result into a number, dropping names already gathered.
        if (name.empty()) return std::to_string(v.value);  // an unnamed layer: the bits say it exactly
        out += (out.empty() ? "" : "|") + std::string(name);
    }
    return out;
}

}  // namespace hl
