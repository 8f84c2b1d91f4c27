/*
 * Loads the text sources of sprites and font into one atlas, adds a title logo painted from the
 * font, and paints background materials when they are asked for. Loading collects errors and
 * carries on, so one bad source does not stop the rest. Painted materials sit on a shelf shared by
 * the drawing code and the thread started by paintAhead(), and its mutex guards the map. Their
 * `used` marks tell dropUnusedMaterials() what to keep.
 */
#include "platform/art/art_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "frame/log.h"
#include "platform/art/backgrounds.h"
#include "platform/art/png_io.h"

namespace hl {
namespace fs = std::filesystem;

namespace {

// A directory that does not exist gives an empty list, not an error.
std::vector<fs::path> textFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".txt") out.push_back(e.path());
    std::sort(out.begin(), out.end());  // a fixed order keeps atlas packing the same on every machine
    return out;
}

}  // namespace

// A variable that is set but empty counts as not set.
std::string ArtLibrary::defaultAssetsRoot() {
    if (const char* env = std::getenv("HEARTLEAP_ASSETS"); env && *env) return env;
    return "assets";
}

Image paintLogo(const Font& font, std::string_view text, int scale, Rgba top, Rgba bottom, Rgba outline) {
    const TextSize size = font.measure(text, scale);
    if (size.width == 0) return {};
    const int pad = 2 * scale;
    // The padding leaves room for the outline on every side, and the extra `scale` rows for the
    // shadow below. At scale 6 the image is 24 wider and 30 higher than the text.
    Image img(size.width + 2 * pad, size.height + 2 * pad + scale);
    // Shadow, then outline, then a vertically graded fill with a highlight row near the top.
    font.draw(img, pad + scale / 2, pad + scale, text, {40, 10, 30, 160}, scale, {40, 10, 30, 160});
    // Serves as a mask: only its alpha is read below, to pick the pixels that get the gradient.
    Image fill(img.width(), img.height());
    font.draw(fill, pad, pad, text, {255, 255, 255, 255}, scale);
    Image border(img.width(), img.height());
    font.draw(border, pad, pad, text, outline, scale, outline);
    img.blitBlend(border, 0, 0);
    for (int y = 0; y < img.height(); ++y) {
        // Runs from 0 at the first text row to 1 at the last and is clamped in the padding. The
        // max() avoids dividing by zero for text one row high.
        const float t = std::clamp(float(y - pad) / std::max(1, size.height - 1), 0.0f, 1.0f);
        Rgba c{static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * t),
               static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * t),
               static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * t), 255};
        // At scale 6 this whitens text rows 6, 7 and 8.
        if (y - pad >= scale && y - pad < scale + scale / 2) c = {255, 255, 255, 255};
        for (int x = 0; x < img.width(); ++x)
            if (fill.at(x, y).a) img.set(x, y, c);
    }
    return img;
}

// The order matters: font files come first in the list so that an index below `fontFiles` marks
// them, the glyphs must exist before the logo is painted, and the logo must be added before the
// atlas is built.
ArtLibrary ArtLibrary::load(const std::string& assetsRoot) {
    ArtLibrary lib;
    SpriteAtlasBuilder builder;
    const fs::path root(assetsRoot);
    std::vector<fs::path> files = textFiles(root / "font");
    const std::size_t fontFiles = files.size();
    for (auto& f : textFiles(root / "sprites")) files.push_back(f);
    if (files.empty())
        lib.errors_.push_back({{assetsRoot, 0, 0}, "no sprite sources (*.txt) under sprites/ or font/"});

    for (std::size_t i = 0; i < files.size(); ++i) {
        ArtSource src = parseArtFile(files[i].string(), lib.errors_);
        Family fam{files[i].stem().string(), {}, {}};
        for (auto& s : src.sprites) {
            if (i < fontFiles) {
                if (char32_t cp = Font::glyphCodeOf(s.name); cp && !s.frames.empty())
                    lib.font_.addGlyph(cp, s.frames[0]);
            }
            // Asked before this file is added to the builder, so a name that an earlier file
            // already took is not listed again in this family.
            if (!builder.hasSprite(s.name)) fam.sprites.push_back(s.name);
        }
        if (i >= fontFiles)
            for (const ClipDef& c : src.clips) lib.clipNames_.push_back(c.name);
        for (auto& c : src.clips)
            if (std::find(fam.sprites.begin(), fam.sprites.end(), c.name) == fam.sprites.end())
                fam.clips.push_back(c.name);
        // Moves `src` away, so the names had to be collected first. Font sources enter the atlas
        // too but are not listed as families.
        builder.add(std::move(src), lib.errors_);
        if (i >= fontFiles) lib.families_.push_back(std::move(fam));
    }

    if (lib.font_.glyphCount() > 0) {
        SpriteDef logo;
        logo.name = "title_logo";
        logo.where = {"(painted)", 0, 0};
        logo.frames.push_back(paintLogo(lib.font_, "HEARTLEAP", 6, {255, 120, 150, 255}, {220, 30, 80, 255},
                                        {60, 10, 40, 255}));
        logo.pivot = {logo.frames[0].width() / 2.0f, logo.frames[0].height() / 2.0f};
        builder.addSprite(std::move(logo), lib.errors_);
        lib.families_.push_back({"painted", {"title_logo"}, {}});
    }
    lib.sprites_ = builder.build(lib.errors_);
    // unique() removes only neighbouring duplicates, so the names must be sorted first.
    std::sort(lib.clipNames_.begin(), lib.clipNames_.end());
    lib.clipNames_.erase(std::unique(lib.clipNames_.begin(), lib.clipNames_.end()), lib.clipNames_.end());

    for (const ParseError& e : lib.errors_) Log::error(e.text());
    return lib;
}

// Reads the clip names without building an atlas. Like load() it skips the font directory, then
// sorts and removes duplicates, so the two lists agree for the same sources.
std::vector<std::string> ArtLibrary::clipNamesIn(const std::string& assetsRoot) {
    std::vector<std::string> names;
    std::vector<ParseError> errors;  // the game's own load reports them
    for (const fs::path& f : textFiles(fs::path(assetsRoot) / "sprites"))
        for (const ClipDef& c : parseArtFile(f.string(), errors).clips) names.push_back(c.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const std::vector<std::string>& ArtLibrary::materialNames() const {
    static const std::vector<std::string> names = backgroundMaterialNames();
    return names;
}

// An unknown name gives null. A first request paints while holding the lock, so the painting
// thread cannot store anything until it is done. The returned image stays valid until
// dropUnusedMaterials() removes it.
const Image* ArtLibrary::material(std::string_view name) const {
    std::lock_guard lock(materials_->mutex);
    auto& painted = materials_->painted;
    auto it = painted.find(name);
    if (it == painted.end()) {
        const auto& names = materialNames();
        if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
        it = painted.emplace(std::string(name), Painted{std::make_unique<const Image>(paintBackground(name))})
                 .first;
    }
    it->second.used = true;
    return it->second.image.get();
}

// Destroying a std::thread that is still joinable ends the program, and the thread uses this shelf
// until it finishes.
ArtLibrary::MaterialShelf::~MaterialShelf() {
    if (ahead.joinable()) ahead.join();
}

void ArtLibrary::paintAhead(std::vector<std::string> names) const {
    MaterialShelf& shelf = *materials_;
    // Waits for the previous batch, since assigning to a thread that is still joinable would end
    // the program too.
    if (shelf.ahead.joinable()) shelf.ahead.join();
    const auto& known = materialNames();
    std::erase_if(
        names, [&](const std::string& n) { return std::find(known.begin(), known.end(), n) == known.end(); });
    if (names.empty()) return;
#ifndef __EMSCRIPTEN__  // a page has one thread: there the scene paints them when it first shows them
    shelf.ahead = std::thread([&shelf, names = std::move(names)] {
        for (const std::string& name : names) {
            {
                std::lock_guard lock(shelf.mutex);
                if (auto it = shelf.painted.find(name); it != shelf.painted.end()) {
                    // Marks a material that is already there as wanted, so the next drop keeps it.
                    it->second.used = true;
                    continue;
                }
            }
            // Painted without the lock: the frames drawn meanwhile may ask for other materials.
            auto image = std::make_unique<const Image>(paintBackground(name));
            std::lock_guard lock(shelf.mutex);
            // If material() painted the same name in the meantime, try_emplace keeps that image,
            // and pointers already handed out stay valid.
            shelf.painted.try_emplace(name, Painted{std::move(image)});
        }
    });
#endif
}

// Removes what was not marked since the previous call, then clears the marks. A material requested
// once survives the next call and goes at the one after, unless it is requested again. True means
// something was removed, and pointers to those images are no longer valid.
bool ArtLibrary::dropUnusedMaterials() const {
    std::lock_guard lock(materials_->mutex);
    const size_t before = materials_->painted.size();
    std::erase_if(materials_->painted, [](auto& entry) { return !entry.second.used; });
    for (auto& [name, p] : materials_->painted) p.used = false;
    return materials_->painted.size() != before;
}

// Copies the names under the lock, so the caller can use the list while the painting thread goes
// on.
std::vector<std::string> ArtLibrary::paintedMaterials() const {
    std::lock_guard lock(materials_->mutex);
    std::vector<std::string> out;
    for (const auto& [name, p] : materials_->painted) out.push_back(name);
    return out;
}

bool ArtLibrary::writeContactSheet(const std::string& path, std::string* error) const {
    return writePng(path, renderContactSheet(), error);
}

}  // namespace hl
