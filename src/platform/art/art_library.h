#pragma once
// Everything the game looks like: sprite text under assets/sprites and assets/font is parsed and packed into
// atlas pages at start-up, the pixel font is taken from its glyph sprites and the title logo is drawn with
// that font. The world backgrounds are painted by code when a scene first shows them, not at start (all 26
// take a third of the time to the title), and a scene load lets go of those the scene before did not show:
// only the worlds on screen are kept. Nothing here needs SDL; the renderer turns the pages and materials
// into textures.
//
// Loading never fails: a bad file is reported (file:line:column) and the rest loads; a name that does not
// exist answers with the "missing" sprite when asked for.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/art/art_source.h"
#include "platform/art/font.h"
#include "platform/art/image.h"
#include "platform/art/sprites.h"

namespace hl {

class ArtLibrary {
  public:
    /// Loads from `assetsRoot` (the folder holding sprites/ and font/). Problems are logged as errors and
    /// kept in errors().
    static ArtLibrary load(const std::string& assetsRoot);
    /// Every clip name a library loaded from `assetsRoot` would play, sorted: the sources are parsed, nothing
    /// is packed or painted and nothing is logged (the level check's name tables).
    static std::vector<std::string> clipNamesIn(const std::string& assetsRoot);
    /// The same names of this library's own sources, without reading them again.
    const std::vector<std::string>& clipNames() const { return clipNames_; }
    /// The assets folder: $HEARTLEAP_ASSETS if set, else "assets" beside the working directory.
    static std::string defaultAssetsRoot();

    const Sprites& sprites() const { return sprites_; }
    const Font& font() const { return font_; }
    /// A background material ("world3_bgB", ...), painted on first use; null for a name that is none.
    /// The picture stays until a dropUnusedMaterials() call finds it unused since the call before.
    const Image* material(std::string_view name) const;
    /// Every material name there is, in drawing order per world.
    const std::vector<std::string>& materialNames() const;
    /// Lets go of the materials not asked for since the last call (a scene load: those the scene before
    /// did not show). True when any went: pointers to them are then stale.
    bool dropUnusedMaterials() const;
    /// Paints these materials on a thread of its own, for a scene about to show them (a level's world while
    /// the loading panel shows): that scene's first frame then only draws them. Names that are no material
    /// or are painted already are passed over; material() of a name still being painted paints it itself.
    /// A call waits for the one before to finish.
    void paintAhead(std::vector<std::string> names) const;
    /// The materials painted now, sorted.
    std::vector<std::string> paintedMaterials() const;
    const std::vector<ParseError>& errors() const { return errors_; }

    /// One picture of every sprite and clip frame, each labelled with its name in the pixel font, grouped by
    /// family, at `scale` (whole pixels), plus every background material at scale 1.
    Image renderContactSheet(int scale = 2) const;
    bool writeContactSheet(const std::string& path, std::string* error = nullptr) const;

    struct Family {
        std::string name;                  ///< the source file's stem ("player", "enemies", ...)
        std::vector<std::string> sprites;  ///< source sprite names in file order
        std::vector<std::string> clips;    ///< clips defined there that are not a sprite's own
    };
    const std::vector<Family>& families() const { return families_; }

  private:
    Sprites sprites_;
    std::vector<Family> families_;
    Font font_;
    struct Painted {
        std::unique_ptr<const Image> image;
        bool used = true;
    };
    struct MaterialShelf {
        std::mutex mutex;
        std::map<std::string, Painted, std::less<>> painted;
        std::thread ahead;  // paintAhead's
        ~MaterialShelf();
    };
    std::unique_ptr<MaterialShelf> materials_ = std::make_unique<MaterialShelf>();
    std::vector<ParseError> errors_;
    std::vector<std::string> clipNames_;
};

/// Draws `text` large with the font, filled top-to-bottom from `top` to `bottom`, a dark outline and a drop
/// shadow: the title logo, and any other heading baked at start-up.
Image paintLogo(const Font& font, std::string_view text, int scale, Rgba top, Rgba bottom, Rgba outline);

}  // namespace hl
