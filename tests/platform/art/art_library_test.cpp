/*
 * Checks the art library against the shipped assets: that they load, that the names the game asks
 * for exist, that sprites are packed without overlap, and that backgrounds tile and are painted
 * and released at the right times. Most tests share one library, loaded on first use through
 * library(). Asking a library for a background paints it and keeps it, even through a const
 * reference, so the tests that follow painting and dropping load a library of their own. The last
 * test writes a small broken art folder and shows that loading reports errors and still gives a
 * usable library.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frame/log.h"
#include "platform/art/art_library.h"
#include "platform/art/backgrounds.h"
#include "platform/art/png_io.h"

namespace hl {
namespace {

// The static local is filled on the first call and lives until the process ends, so references to
// its sprites stay good across tests. Echo is switched off before the load, so that what the load
// logs is not echoed.
const ArtLibrary& library() {
    static const ArtLibrary lib = [] {
        Log::setEcho(false);
        return ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets");
    }();
    return lib;
}

TEST(ArtLibrary, ShippedAssetsLoadWithoutErrors) {
    // Reports each load error as its own failure with its text, which says more than a failed
    // count would.
    for (const auto& e : library().errors()) ADD_FAILURE() << e.text();
    EXPECT_GT(library().sprites().all().size(), 100u);
    EXPECT_GE(library().font().glyphCount(), 95u);
}

TEST(ArtLibrary, ContactSheetIsWrittenAndReadsBack) {
    // Kept in the temp folder so a person can open it after the test run; one per process, as test runs of
    // several checkouts may share the folder.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("heartleap_contact_sheet_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string err;
    ASSERT_TRUE(library().writeContactSheet(path, &err)) << err;
    Image back;
    ASSERT_TRUE(readPng(path, back, &err)) << err;
    // The width is fixed, while the height has only a lower bound, so the sheet may grow taller as
    // art is added.
    EXPECT_EQ(back.width(), 2048);
    EXPECT_GT(back.height(), 1000);
}

}  // namespace
}  // namespace hl

namespace hl {
namespace {

// Every sprite and clip name the game's rules ask for by name.
const std::vector<std::string> kClipNames = {
    "player_stop",     "player_boost",     "player_speedrun",
    "player_stopping", "player_jump",      "player_jump_down",
    "player_sleep",    "player_timeout",   "player_winner",
    "player_run",      "player_swim",      "player_stopping_swim",
    "object_boxA",     "object_boxC",      "object_spring",
    "stage8_fire",     "stage7_object15B", "stage2_ballpenguin_hit",
};
// These are looked up as sprites and the list above as clips; player_stop is in both. A name
// absent from the art does not stop a lookup, which just gives the missing sprite, so the lists
// are what turns a lost name into a failure.
const std::vector<std::string> kSpriteNames = {
    "heart_break",
    "boxB1",
    "boxB2",
    "boxB3",
    "boxB4",
    "boxB5",
    "stage2_object_ice1",
    "stage7_object21a",
    "stage7_object21b",
    "stage7_object15A",
    "stage8_switch0",
    "stage8_switch2",
    "stage8_switch3",
    "ending_object6",
    "choiceLife0",
    "choiceLife1",
    "choiceLife2",
    "player_stop",
    "hud_heart",
    "hud_coin",
    "hud_clock",
    "coin",
    "object_brick",
    "object_brick_piece",
    "stage2_object_ice",
    "stage2_object_ice_piece",
    "object_flag",
    "ctrl_left",
    "ctrl_right",
    "ctrl_jump",
    "ctrl_pause",
    "ui_panel",
    "ui_button",
    "ui_toggle_on",
    "ui_toggle_off",
    "ui_slider_track",
    "ui_slider_fill",
    "ui_slider_knob",
    "title_logo",
    "enemy_walker_walk",
    "enemy_walker_fire",
    "enemy_walker_hit",
    "bullet_ball",
    "fx_dust",
    "fx_hit",
    "fx_coin",
    "fx_stomp",
    "fx_explosion",
    "fx_bubble",
    "fx_magic",
    "fx_firework",
    "fx_celebration",
    "object_gate",
    "object_bridge",
    "platform_small",
};

TEST(ArtLibrary, EveryNameTheGameUsesExists) {
    const Sprites& s = library().sprites();
    for (const auto& n : kClipNames) EXPECT_TRUE(s.hasClip(n)) << n;
    for (const auto& n : kSpriteNames) EXPECT_TRUE(s.has(n)) << n;
    // Worlds count from 1 up to and including kWorldCount, which gives names such as
    // world1_tile_top_left.
    for (int w = 1; w <= kWorldCount; ++w)
        for (const char* t : {"ground", "top", "top_left", "top_right", "left", "right", "block", "platform"})
            EXPECT_TRUE(s.has("world" + std::to_string(w) + "_tile_" + t)) << w << t;
    for (const auto& m : backgroundMaterialNames()) EXPECT_NE(library().material(m), nullptr) << m;
    // The loop above checks only names that are in the list, so the fixed count is what catches
    // one that drops out of it.
    EXPECT_EQ(backgroundMaterialNames().size(), 26u);
}

TEST(ArtLibrary, TheWalkingEnemyFiresOnAMarkedFrame) {
    const Clip& fire = library().sprites().clip("enemy_walker_fire");
    // Must stop the test on failure, because events[0] is read next.
    ASSERT_EQ(fire.events.size(), 1u);
    EXPECT_EQ(fire.events[0].name, "fire");
    // One whole play of the clip, from 0 to its full duration, reports the event exactly once.
    EXPECT_EQ(fire.eventsBetween(0, fire.duration()), std::vector<std::string>{"fire"});
}

TEST(ArtLibrary, SpritesKeepTheArtScale) {
    const Sprites& s = library().sprites();
    const Sprite& tile = s.find("world1_tile_ground");
    EXPECT_NEAR(tile.worldSize().x, 0.32f, 1e-6f);
    const Sprite& hero = s.find("player_stop");
    // The rectangle is in page pixels, unlike worldSize() above, which is in world units.
    EXPECT_GE(hero.rect.h, 24);
    EXPECT_LE(hero.rect.h, 32);
    EXPECT_EQ(hero.pivot.y, 0) << "the runner stands on its pivot";
    EXPECT_EQ(s.find("ctrl_jump").rect.w, 96);
}

TEST(ArtLibrary, PagesHoldNonOverlappingRectsWithTheRightPixels) {
    const Sprites& s = library().sprites();
    const auto& all = s.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Image& page = s.pages()[all[i].page];
        const IntRect& r = all[i].rect;
        // The right and bottom edges are exclusive: a sprite with x + w equal to the page width
        // still fits.
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= page.width() && r.y + r.h <= page.height())
            << all[i].name;
        // Starting at i + 1 compares each pair once and keeps a sprite from being tested against
        // itself.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Rectangles count from their own page's corner, so equal coordinates on two pages are
            // no overlap.
            if (all[j].page != all[i].page) continue;
            ASSERT_FALSE(r.overlaps(all[j].rect)) << all[i].name << " / " << all[j].name;
        }
    }
    // A page region equals what its source text says.
    std::vector<ParseError> errors;
    const ArtSource src =
        parseArtFile(std::string(HEARTLEAP_SOURCE_DIR) + "/assets/sprites/objects.txt", errors);
    ASSERT_TRUE(errors.empty());
    for (const SpriteDef& d : src.sprites)
        for (std::size_t k = 0; k < d.frames.size(); ++k) {
            // The first frame carries the plain name and later ones a number: three frames of "x"
            // are "x", "x.1" and "x.2".
            const std::string name = k ? d.name + "." + std::to_string(k) : d.name;
            EXPECT_EQ(s.pixels(s.find(name)), d.frames[k]) << name;
        }
}

TEST(ArtLibrary, BackgroundsArePaintedWhenFirstShownAndLetGoOnceNoSceneShowsThem) {
    Log::setEcho(false);
    // A library of its own, because other tests paint backgrounds in the shared one and the list
    // would not be empty at the start.
    const ArtLibrary lib = ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets");
    using Names = std::vector<std::string>;
    EXPECT_EQ(lib.paintedMaterials(), Names{});  // nothing at start
    const Image* sky = lib.material("world3_bgA");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(lib.material("world3_bgA"), sky);  // painted once
    // An unknown name gives null and leaves no entry behind, as the next check shows.
    EXPECT_EQ(lib.material("world9_bgA"), nullptr);
    EXPECT_EQ(lib.paintedMaterials(), Names{"world3_bgA"});
    // Scene loads: what the scene before showed stays; what it did not show goes.
    EXPECT_FALSE(lib.dropUnusedMaterials());
    lib.material("world5_bgB");
    // The drop before this one kept world3_bgA, which had been asked for, and began a new count.
    // Since then only world5_bgB was asked for, so world3_bgA goes now and the call returns true.
    EXPECT_TRUE(lib.dropUnusedMaterials());
    EXPECT_EQ(lib.paintedMaterials(), Names{"world5_bgB"});
    lib.material("world5_bgB");
    EXPECT_FALSE(lib.dropUnusedMaterials());
    // Nothing was asked for since the drop just above, so this one lets the last background go.
    EXPECT_TRUE(lib.dropUnusedMaterials());
    EXPECT_EQ(lib.paintedMaterials(), Names{});
}

TEST(ArtLibrary, BackgroundsPaintedAheadAreTheOnesAskedForAndCountAsShown) {
    Log::setEcho(false);
    const ArtLibrary lib = ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets");
    using Names = std::vector<std::string>;
    const Image* near = lib.material("world4_bgC");
    EXPECT_FALSE(lib.dropUnusedMaterials());  // the scene before showed it: it stays, not yet asked for again
    // Of the four entries, one is unknown, one is painted already and one is a repeat, so only
    // world2_bgA is new work.
    lib.paintAhead({"world2_bgA", "world9_bgA", "world4_bgC", "world2_bgA"});
    lib.paintAhead({});  // waits for the one before
    EXPECT_EQ(lib.paintedMaterials(), (Names{"world2_bgA", "world4_bgC"}));
    EXPECT_EQ(lib.material("world4_bgC"), near);  // painted already: kept, not painted again
    ASSERT_NE(lib.material("world2_bgA"), nullptr);
    // Compares pixels, not addresses: painting ahead must give the same image as painting
    // directly.
    EXPECT_EQ(*lib.material("world2_bgA"), paintBackground("world2_bgA"));
    // Painted ahead for the next scene: the load before it keeps them.
    lib.paintAhead({"world6_bgB"});
    lib.paintAhead({});
    // All three stay: world2_bgA and world4_bgC were asked for since the last drop, and world6_bgB
    // counts as shown because it was painted ahead.
    EXPECT_FALSE(lib.dropUnusedMaterials());
    EXPECT_EQ(lib.paintedMaterials(), (Names{"world2_bgA", "world4_bgC", "world6_bgB"}));
}

TEST(ArtLibrary, BackgroundsTileAndLayersHaveTheRightOpacity) {
    for (const std::string& name : library().materialNames()) {
        ASSERT_NE(library().material(name), nullptr) << name;
        const Image& img = *library().material(name);
        ASSERT_EQ(img.width(), kBackgroundWidth) << name;
        ASSERT_EQ(img.height(), kBackgroundHeight) << name;
        // Painted twice side by side, the join must look like the inside: the step across the seam is no
        // larger than the largest step between neighbouring columns inside the image.
        auto columnStep = [&](int a, int b) {
            long sum = 0;
            for (int y = 0; y < img.height(); ++y) {
                const Rgba p = img.at(a, y), q = img.at(b, y);
                // Absolute differences keep a rise in one channel from cancelling a fall in
                // another, and alpha weighs as much as a colour.
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
            }
            return sum;
        };
        long inside = 0;
        // Stops at the last pair inside the image; the pair of last and first column is the seam,
        // which is measured separately below.
        for (int x = 0; x + 1 < img.width(); ++x) inside = std::max(inside, columnStep(x, x + 1));
        EXPECT_LE(columnStep(img.width() - 1, 0), inside) << name;
        int opaque = 0;
        // Adds one for each pixel with full alpha; a pixel that is even slightly transparent does
        // not count.
        for (const Rgba& p : img.pixels()) opaque += p.a == 255;
        // The cast comes before the division, since dividing whole numbers would turn any share
        // below one into 0.
        const double share = double(opaque) / img.pixels().size();
        // The last letter of the name is the layer, as in world3_bgA.
        if (name.back() == 'A')
            EXPECT_EQ(share, 1.0) << name << " is the sky: fully opaque";
        else
            EXPECT_LT(share, 0.9) << name << " must let the layers behind show through";
        EXPECT_GT(share, 0.02) << name << " paints something";
    }
}

TEST(ArtLibrary, MissingNamesLogOnceAndShowTheMissingSprite) {
    // Empties the log first, so that only lines from the lookups below are counted. The made-up
    // name must not be looked up in an earlier test, or its single log line would already be
    // spent.
    Log::clearCaptured();
    const Sprites& s = library().sprites();
    const Sprite& a = s.find("no_such_sprite");
    s.find("no_such_sprite");
    // Compares addresses: the lookup returns the library's own missing sprite, not one that looks
    // like it.
    EXPECT_EQ(&a, &s.missing());
    int count = 0;
    for (const auto& l : Log::captured()) count += l.find("no_such_sprite") != std::string::npos;
    EXPECT_EQ(count, 1);
    const Clip& c = s.clip("no_such_clip");
    EXPECT_EQ(&s.frame(c, 0), &s.missing());
    EXPECT_EQ(s.pixels(s.missing()).at(0, 0), (Rgba{30, 0, 30, 255}));
    // A plain sprite asked for as a clip plays as one frame.
    EXPECT_EQ(s.frame(s.clip("boxB3"), 0).name, "boxB3");
}

TEST(ArtLibrary, MissingFolderAndBrokenFilesStillGiveAWorkingLibrary) {
    const auto dir = std::filesystem::temp_directory_path() / ("hl_art_broken_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    {
        // The palette knows only K, so the Q in the fifth line, second column, is the error
        // expected as "bad.txt:5:2:". Each stream is a temporary that closes at the end of its
        // statement, so both files are complete before the load.
        std::ofstream(dir / "sprites" / "bad.txt") << "palette p\nK 000000\nsprite x palette=p\nframe\nKQ\n";
        std::ofstream(dir / "sprites" / "good.txt") << "palette p\nK 000000\nsprite x palette=p\nframe\nK\n";
    }
    const ArtLibrary broken = ArtLibrary::load(dir.string());
    ASSERT_EQ(broken.errors().size(), 1u);
    EXPECT_NE(broken.errors()[0].text().find("bad.txt:5:2:"), std::string::npos) << broken.errors()[0].text();
    // The faulty file does not end the load: x is there although one of the two files that define
    // it failed.
    EXPECT_TRUE(broken.sprites().has("x"));
    // This folder was not created, so the load has nothing to read; it reports errors, and lookups
    // fall back to the missing sprite.
    const ArtLibrary none = ArtLibrary::load((dir / "absent").string());
    EXPECT_FALSE(none.errors().empty());
    EXPECT_EQ(&none.sprites().find("player_stop"), &none.sprites().missing());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hl
