// The player's touch layout and bindings as the record keeps them: placing keeps every control on the screen
// and off the pause button at every shape of screen, the left-handed layout mirrors the arrangement, and a
// damaged record is put back in range when it is opened.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "frame/log.h"
#include "game/control_settings.h"
#include "game/touch_layout.h"
#include "state/key_value_store.h"
#include "state/record_format.h"
#include "state/temp_folder.h"

namespace hl::test {
namespace {

// Tries the touch layout as plain geometry, then the saved settings through a key-value store. A
// layout keeps a place and a size for each control; placing turns that into a centre on a given
// screen, and the tests rebuild the covered rectangle from the centre to compare it with the
// screen and the pause button. The settings tests write bindings and layouts, or single damaged
// values, and read them back after the range check has repaired what it must.
Bounds AreaAt(TouchControl c, Vec2 centre, float size) {
    const Vec2 a = touchAreaOf(c);
    return {centre.x - a.x * size / 2, centre.y - a.y * size / 2, centre.x + a.x * size / 2,
            centre.y + a.y * size / 2};
}

TEST(TouchLayout, TheGamesLayoutStandsWhereTheStageAlwaysHadItsControls) {
    const TouchLayout d = TouchLayout::defaults();
    const Bounds desktop{0, 0, 1280, 720};
    EXPECT_EQ(placeOnCanvas(TouchControl::Left, d[TouchControl::Left], desktop), (Vec2{120, 120}));
    EXPECT_EQ(placeOnCanvas(TouchControl::Right, d[TouchControl::Right], desktop), (Vec2{270, 120}));
    // The jump control's place is a distance from the right edge: 1280 - 130 = 1150 here, and 1560
    // - 130 = 1430 on the phone.
    EXPECT_EQ(placeOnCanvas(TouchControl::Jump, d[TouchControl::Jump], desktop), (Vec2{1150, 130}));
    // On a phone the jump control keeps its distance from the right edge, the arrows theirs from the left.
    const Bounds phone{0, 0, 1560, 720};
    EXPECT_EQ(placeOnCanvas(TouchControl::Jump, d[TouchControl::Jump], phone), (Vec2{1430, 130}));
    EXPECT_EQ(placeOnCanvas(TouchControl::Left, d[TouchControl::Left], phone), (Vec2{120, 120}));
}

TEST(TouchLayout, EveryPlaceIsOnTheScreenAndOffThePauseButtonAtEveryAspect) {
    // Desktop 16:9, a phone at 2340x1080 (19.5:9) with and without a notch's safe area, and a 4:3 tablet.
    const Bounds screens[] = {{0, 0, 1280, 720}, {0, 0, 1560, 720}, {60, 20, 1500, 720}, {0, 0, 1280, 960}};
    std::vector<TouchPlace> places;
    // A positive x counts from the left edge and a negative one from the right, so 0 and -0 are
    // opposite edges and both are tried. 700 lies past the middle of a 1280 screen, and 4000 is
    // off every screen in the list, which forces a clamp.
    for (float x : {0.0f, -0.0f, 40.0f, -40.0f, 700.0f, -700.0f, 4000.0f, -4000.0f})
        for (float y : {0.0f, 360.0f, 650.0f, 4000.0f})
            for (float size : {TouchLayout::kMinSize, 1.0f, TouchLayout::kMaxSize})
                places.push_back({{x, y}, size});
    for (const Bounds& safe : screens) {
        // Worked out from the safe area, so the button to keep clear of moves in with the notch.
        const Bounds pause = pauseArea(safe);
        for (int c = 0; c < kTouchControlCount; ++c)
            for (const TouchPlace& p : places) {
                // The rectangle uses the size that was asked for, so placing has to settle a
                // conflict by moving the centre, not by counting on a smaller control.
                const Bounds r = AreaAt(TouchControl(c), placeOnCanvas(TouchControl(c), p, safe), p.size);
                const std::string what = "control " + std::to_string(c) + " at " + std::to_string(p.at.x) +
                                         "," + std::to_string(p.at.y) + " size " + std::to_string(p.size) +
                                         " on " + std::to_string(safe.width()) + "x" +
                                         std::to_string(safe.height());
                // The edges get a small tolerance for float rounding, since a clamped control lies
                // right against them.
                EXPECT_TRUE(r.xMin >= safe.xMin - 1e-3f && r.xMax <= safe.xMax + 1e-3f &&
                            r.yMin >= safe.yMin - 1e-3f && r.yMax <= safe.yMax + 1e-3f)
                    << what << " leaves the screen";
                EXPECT_FALSE(r.overlaps(pause)) << what << " covers the pause button";
            }
    }
}

TEST(TouchLayout, LeftHandedMirrorsTheArrangementAndKeepsLeftLeftOfRight) {
    TouchLayout l = TouchLayout::defaults();
    l[TouchControl::Jump] = {{-300, 200}, 1.4f};
    l.leftHanded = true;
    const auto shown = l.shownPlaces();
    const Bounds screen{0, 0, 1280, 720};
    const Vec2 left = placeOnCanvas(TouchControl::Left, shown[0], screen);
    const Vec2 right = placeOnCanvas(TouchControl::Right, shown[1], screen);
    const Vec2 jump = placeOnCanvas(TouchControl::Jump, shown[2], screen);
    // Kept 300 in from the right edge, the jump control shows 300 in from the left.
    EXPECT_EQ(jump, (Vec2{300, 200}));
    EXPECT_EQ(shown[2].size, 1.4f);
    // Mirroring alone would put the left arrow at 1160 and the right one at 1010, the wrong way
    // round. So the arrows trade places: left shows at the mirror of the right arrow's 270, which
    // is 1010, and right at the mirror of the left arrow's 120.
    EXPECT_EQ(left, (Vec2{1280 - 270, 120}));
    EXPECT_EQ(right, (Vec2{1280 - 120, 120}));

    // A control moved while left-handed is kept in the arrangement, so switching back shows it mirrored.
    l.setShownPlace(TouchControl::Left, placeFromCanvas({900, 300}, 1.2f, screen));
    EXPECT_EQ(placeOnCanvas(TouchControl::Left, l.shownPlaces()[0], screen), (Vec2{900, 300}));
    l.leftHanded = false;
    // The left arrow shown at 900 was stored as the right arrow of the unmirrored arrangement, at
    // 1280 - 900 = 380. Its size of 1.2 goes with it.
    EXPECT_EQ(placeOnCanvas(TouchControl::Right, l.shownPlaces()[1], screen), (Vec2{380, 300}));
    EXPECT_EQ(l.shownPlaces()[1].size, 1.2f);
}

TEST(ControlSettings, BindingsAndLayoutReadBackAsSavedAndAResetGivesTheGamesOwn) {
    Log::setEcho(false);
    TempFolder folder;
    KeyValueStore store;
    store.open(folder.path());
    ControlSettings s(store);
    EXPECT_EQ(s.loadBindings(), KeyBindings::defaults()) << "an old record plays with the game's keys";
    EXPECT_EQ(s.loadLayout(), TouchLayout::defaults());

    KeyBindings b = KeyBindings::defaults();
    b.bindKey(BoundAction::Jump, 0, Key::K);
    b.bindPad(BoundAction::Back, 0, PadButton::Y);
    TouchLayout l = TouchLayout::defaults();
    l[TouchControl::Jump] = {{-0.0f, 333.5f}, 1.3f};
    l.opacity = 0.4f;
    l.leftHanded = true;
    s.saveBindings(b);
    s.saveLayout(l);
    ASSERT_TRUE(store.flush());
    // Closed before a second store opens the same folder, so the values checked below come from
    // what was flushed and not from this store's memory.
    store.close();

    // Read back from the folder, as the next start reads it.
    KeyValueStore again;
    again.open(folder.path());
    ControlSettings read(again);
    EXPECT_EQ(read.checkRanges(), 0);
    EXPECT_EQ(read.loadBindings(), b);
    EXPECT_EQ(read.loadLayout(), l);
    // Float comparison holds -0 equal to 0, so the sign needs a check of its own; without it the
    // control would jump to the left edge.
    EXPECT_TRUE(std::signbit(read.loadLayout()[TouchControl::Jump].at.x))
        << "-0 is a place on the right edge";

    read.resetBindings();
    EXPECT_EQ(read.loadBindings(), KeyBindings::defaults());
    EXPECT_EQ(read.loadLayout(), l) << "resetting the keys keeps the layout";
    read.resetLayout();
    EXPECT_EQ(read.loadLayout(), TouchLayout::defaults());
}

TEST(ControlSettings, ADamagedRecordIsPutBackInRangeKeyByKeyAndSaid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* key;
        // The stored value may have the wrong type for its key, such as a number where a list of
        // key names belongs. The fixed one gives both the value and the type expected after the
        // repair.
        RecordValue stored;
        RecordValue fixed;
    };
    // A number out of range goes to the nearest limit: size 9 to 1.6, opacity 0 to 0.2. NaN has no
    // nearest limit and gives the game's own place, 120. A value of the wrong type is replaced
    // outright, while a list of keys loses its bad names and keeps the rest, even if that leaves
    // it empty.
    const Case cases[] = {
        {"TouchLeftX", nan, 120.0f},
        {"TouchJumpY", -50.0f, 0.0f},
        {"TouchRightX", 1e9f, 4000.0f},
        {"TouchJumpSize", 9.0f, 1.6f},
        {"TouchLeftSize", 0.0f, 0.6f},
        {"TouchOpacity", std::string("half"), 1.0f},
        {"TouchOpacity", 0.0f, 0.2f},
        {"TouchLeftHanded", 3, 1},
        {"KeysJump", std::string("SPACE FOO A"), std::string("SPACE")},  // no such key; A is left's
        {"KeysLeft", 5, std::string("LEFT A")},
        {"KeysPause", std::string("ESC P"), std::string("P")},
        {"PadBack", std::string("B"), std::string("")},
        {"PadJump", std::string("A A X Y"), std::string("A X")},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        KeyValueStore store;
        const std::string k = "ArcadeLocal" + std::string(c.key);
        // Written with the setter for the value's own type, so a wrong type really reaches the
        // store.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) store.SetInt(k, v);
                if constexpr (std::is_same_v<T, float>) store.SetFloat(k, v);
                if constexpr (std::is_same_v<T, std::string>) store.SetString(k, v);
            },
            c.stored);
        // Emptied for each case, so the message looked for below cannot be left over from an
        // earlier one.
        Log::clearCaptured();
        ControlSettings s(store);
        // The result counts the repairs: one damaged key, one repair. Keys absent from the store
        // are not counted.
        EXPECT_EQ(s.checkRanges(), 1) << c.key;
        // The fallbacks -99 and "?" match no expected value, so a key that was removed instead of
        // repaired fails here.
        if (const int* i = std::get_if<int>(&c.fixed)) { EXPECT_EQ(store.GetInt(k, -99), *i) << c.key; }
        if (const float* f = std::get_if<float>(&c.fixed)) { EXPECT_EQ(store.GetFloat(k, -99), *f) << c.key; }
        if (const std::string* t = std::get_if<std::string>(&c.fixed)) {
            EXPECT_EQ(store.GetString(k, "?"), *t) << c.key;
        }
        EXPECT_TRUE(Log::contains("error: the saved record's " + k + " ")) << c.key;
        EXPECT_EQ(s.checkRanges(), 0) << c.key << " is in range once repaired";
    }

    // A record with none of these keys stays without them; one in range is left alone.
    KeyValueStore store;
    ControlSettings s(store);
    EXPECT_EQ(s.checkRanges(), 0);
    EXPECT_EQ(store.size(), 0u);
    s.saveBindings(KeyBindings::defaults());
    s.saveLayout(TouchLayout::defaults());
    EXPECT_EQ(s.checkRanges(), 0);
}

}  // namespace
}  // namespace hl::test
