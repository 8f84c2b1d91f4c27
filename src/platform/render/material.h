#pragma once
// What a renderer's texture is sampled with. `mainTexture` names a material picture of the art (the painted
// backgrounds, "world1_bgA" ...) drawn instead of the sprite; the offset and tiling are in texture units
// (1 = the whole picture). Scrolling backgrounds set `material.mainTextureOffset` every frame; the texture
// wraps around.

#include <string>
#include <string_view>

#include "frame/fields.h"
#include "frame/math.h"

namespace hl {

struct Material {
    std::string mainTexture;  ///< a material picture's name; empty: the renderer's sprite
    /// Shifts the texture inside the renderer's rectangle; 0.5 moves it by half its width. Wraps around.
    Vec2 mainTextureOffset{0, 0};
    /// How many copies of the texture span a tiled renderer's rectangle.
    Vec2 mainTextureScale{1, 1};
    bool operator==(const Material&) const = default;
};

/// Written in data as space-separated parts, each optional: "texture=world1_bgA offset=0.25,0 tiling=2,1".
template <>
struct FieldCodec<Material> {
    static bool parse(std::string_view s, Material& v, const FieldContext& ctx, std::string& err) {
        Material m;
        for (std::string_view part : detail::splitList(s, ' ')) {
            part = detail::trim(part);
            if (part.empty()) continue;
            const size_t eq = part.find('=');
            const std::string_view key = part.substr(0, eq),
                                   value = eq == part.npos ? "" : part.substr(eq + 1);
            std::string why;
            bool ok = eq != part.npos;
            if (ok && key == "texture")
                m.mainTexture = std::string(value);
            else if (ok && key == "offset")
                ok = FieldCodec<Vec2>::parse(value, m.mainTextureOffset, ctx, why);
            else if (ok && key == "tiling")
                ok = FieldCodec<Vec2>::parse(value, m.mainTextureScale, ctx, why);
            else
                ok = false;
            if (!ok) {
                err = "material part '" + std::string(part) +
                      "' is not texture=NAME, offset=X,Y or tiling=X,Y" +
                      (why.empty() ? "" : " (" + why + ")");
                return false;
            }
        }
        v = std::move(m);
        return true;
    }
    static std::string format(const Material& v) {
        std::string out;
        if (!v.mainTexture.empty()) out = "texture=" + v.mainTexture + " ";
        return out + "offset=" + FieldCodec<Vec2>::format(v.mainTextureOffset) +
               " tiling=" + FieldCodec<Vec2>::format(v.mainTextureScale);
    }
    static void copy(Material& d, const Material& s, const CloneMap&) { d = s; }
};

}  // namespace hl
