// The level format: what a good file gives, what every kind of mistake reports and where, and the tile
// merging that keeps colliders few and seamless.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/level_file.h"
#include "levels/tile_merge.h"

namespace hl {
namespace {

// Parses small level texts and checks the result: the fields of a good level, the place and
// message of each mistake, and the fallbacks for water, theme and ragged rows. The good text below
// feeds the first test alone, while the failing texts are built from a header and a rest, so that
// a test varies one part. The last tests use no level text: they hand tile merging a yes-or-no
// function over cells and compare the boxes that come back. Both halves count cells from the
// bottom row upwards, although the texts list the top row first.
constexpr const char* kGood = R"(# a small level
world 1
level 2
time 120
start 1,1

legend
  o coin
  E walker enemy_speed=0.5 Enemy.isReverseDirection=true pivot=bottom
end

grid
....o.....
..BBB..|.E
##########
end

objects
  timed_box at 4.5,3 name=box money=row
  empty at 8,4 name=row
  coin at 8,4 parent=row snd_money="snd coin"   # a comment after the fields
end
)";

TEST(LevelFile, AGoodFileGivesHeaderGridAndObjects) {
    LevelParse p = ParseLevel(kGood, "1-2");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty error list of a good level.
    ASSERT_TRUE(p.ok()) << p.errors.front().format("good");
    const LevelFile& lv = p.level;
    EXPECT_EQ(lv.world, 1);
    EXPECT_EQ(lv.level, 2);
    EXPECT_FLOAT_EQ(lv.time, 120);
    EXPECT_EQ(lv.theme, 1);  // the world's art when no theme is given
    ASSERT_TRUE(lv.start);
    EXPECT_EQ(lv.width(), 10);
    EXPECT_EQ(lv.height(), 3);
    // Row 0 is the last line of the grid: y grows upwards, against the order of the text.
    EXPECT_EQ(lv.tileAt(0, 0), TileKind::Ground);
    EXPECT_EQ(lv.tileAt(2, 1), TileKind::Block);
    EXPECT_EQ(lv.tileAt(7, 1), TileKind::Turn);
    EXPECT_EQ(lv.tileAt(4, 2), TileKind::Empty);  // a legend letter leaves its cell empty
    // Cells outside the grid read as empty instead of failing: here one column left of it, then
    // one row above its three rows.
    EXPECT_EQ(lv.tileAt(-1, 0), TileKind::Empty);
    EXPECT_EQ(lv.tileAt(0, 3), TileKind::Empty);

    // Grid letters first, row by row from the top, then the list in file order.
    ASSERT_EQ(lv.objects.size(), 5u);
    // The coin's letter stands in the top row at column 4, which is y 2 in a grid three rows high.
    EXPECT_EQ(lv.objects[0].templateName, "coin");
    EXPECT_EQ(lv.objects[0].cell, (Vec2{4, 2}));
    EXPECT_EQ(lv.objects[1].templateName, "walker");
    EXPECT_EQ(lv.objects[1].cell, (Vec2{9, 1}));
    EXPECT_TRUE(lv.objects[1].pivotAtBottom);  // feet on the cell's floor
    // With the pivot at the bottom, cell row 1 gives a height of one whole tile. The coin in row 2
    // has its pivot in the middle, so it sits at two and a half tiles.
    EXPECT_NEAR(lv.objects[1].position().y, kTileSize, 1e-6);
    EXPECT_NEAR(lv.objects[0].position().y, 2.5f * kTileSize, 1e-6);
    // The walker's legend line has three settings, but pivot is consumed by the parser and only
    // the other two stay as fields.
    ASSERT_EQ(lv.objects[1].fields.size(), 2u);
    EXPECT_EQ(lv.objects[1].fields[1].key, "Enemy.isReverseDirection");
    EXPECT_EQ(lv.objects[2].name, "box");
    EXPECT_EQ(lv.objects[2].cell, (Vec2{4.5f, 3}));
    EXPECT_EQ(lv.objects[4].parent, "row");
    // The parent setting is consumed in the same way. The quoted value keeps its space and loses
    // its quotes, and the remark after # adds no field.
    ASSERT_EQ(lv.objects[4].fields.size(), 1u);
    EXPECT_EQ(lv.objects[4].fields[0].value, "snd coin");
    EXPECT_EQ(lv.objects[4].fields[0].line, 21);
    // Columns count from 1 and include the two spaces of indent, so snd_money begins at column 26.
    EXPECT_EQ(lv.objects[4].fields[0].keyColumn, 26);

    EXPECT_EQ(CellToWorld({0, 0}), (Vec2{0.16f, 0.16f}));
}

// One faulty level text with the place, both counted from 1, and the wording that its error must
// have.
struct BadCase {
    const char* what;
    std::string text;
    int line, column;
    const char* message;  // a part of the message
};

// The default rest is a valid grid, so a case that passes only a header can go wrong only in that
// header.
std::string Level(const std::string& header, const std::string& rest = "grid\n###\nend\n") {
    return header + rest;
}

TEST(LevelFile, EveryMistakeIsReportedAtItsLineAndColumn) {
    const std::string hdr = "world 1\nlevel 1\n";
    const std::vector<BadCase> cases = {
        {"no world", "level 1\ngrid\n#\nend\n", 1, 1, "no 'world'"},
        {"world out of range", Level("world 9\nlevel 1\n"), 1, 7, "from 1 to 8"},
        {"level not a number", Level("world 1\nlevel one\n"), 2, 7, "whole number"},
        {"time zero", Level(hdr + "time 0\n"), 3, 6, "above 0"},
        {"time twice", Level(hdr + "time 90\ntime 80\n"), 4, 1, "given twice"},
        {"unknown header word", Level(hdr + "  music 3\n"), 3, 3, "unknown word 'music'"},
        {"header with two values", Level(hdr + "theme 2 3\n"), 3, 9, "one value"},
        {"bad start", Level(hdr + "start 3\n"), 3, 7, "cell 'x,y'"},
        {"water not true or false", Level(hdr + "water yes\n"), 3, 7, "true or false"},
        {"name disagrees", Level("world 1\nlevel 3\n"), 1, 1, "file is named 1-1"},
        {"no grid", hdr, 1, 1, "no grid"},
        {"grid never closed", hdr + "grid\n###\n", 3, 1, "no closing 'end'"},
        {"unknown tile", Level(hdr, "grid\n..\n#?#\nend\n"), 5, 2, "'?' is neither a tile"},
        {"two grids", Level(hdr, "grid\n#\nend\ngrid\n#\nend\n"), 6, 1, "one grid"},
        {"legend letter is a tile", Level(hdr, "legend\nB coin\nend\ngrid\n#\nend\n"), 4, 1,
         "tile character"},
        {"legend letter twice", Level(hdr, "legend\no coin\no coin\nend\ngrid\no#\nend\n"), 5, 1,
         "twice in the legend"},
        {"legend letter unused", Level(hdr, "legend\no coin\nend\ngrid\n#\nend\n"), 4, 1, "not used"},
        {"legend without template", Level(hdr, "legend\no\nend\ngrid\no\nend\n"), 4, 2, "needs a template"},
        {"legend names an object", Level(hdr, "legend\no coin name=a\nend\ngrid\no\nend\n"), 4, 8,
         "objects list"},
        {"object without at", Level(hdr, "grid\n#\nend\nobjects\ncoin 3,4\nend\n"), 7, 6, "TEMPLATE at X,Y"},
        {"object bad place", Level(hdr, "grid\n#\nend\nobjects\ncoin at 3;4\nend\n"), 7, 9, "cell 'x,y'"},
        {"setting without =", Level(hdr, "grid\n#\nend\nobjects\ncoin at 3,4 fast\nend\n"), 7, 13,
         "key=value"},
        {"bad pivot", Level(hdr, "grid\n#\nend\nobjects\ncoin at 3,4 pivot=top\nend\n"), 7, 19, "pivot is"},
        {"setting twice", Level(hdr, "grid\n#\nend\nobjects\ncoin at 3,4 a=1 a=2\nend\n"), 7, 17,
         "set twice"},
        {"open quote", Level(hdr, "grid\n#\nend\nobjects\ncoin at 3,4 a=\"x y\nend\n"), 7, 13, "quote"},
        {"two objects named alike",
         Level(hdr, "grid\n#\nend\nobjects\ncoin at 1,1 name=c\ncoin at 2,1 name=c\nend\n"), 8, 1,
         "named 'c'"},
        {"unknown parent", Level(hdr, "grid\n#\nend\nobjects\ncoin at 1,1 parent=row\nend\n"), 7, 1,
         "parent"},
        {"objects never closed", Level(hdr, "grid\n#\nend\nobjects\ncoin at 1,1\n"), 6, 1,
         "no closing 'end'"},
    };
    for (const BadCase& c : cases) {
        LevelParse p = ParseLevel(c.text, "1-1");
        // Stops the test before the message further down can call front() on an empty list.
        ASSERT_FALSE(p.ok()) << c.what;
        // One mistake may bring further errors with it, so the expected message is searched for in
        // the whole list rather than taken from the front.
        const auto hit = std::find_if(p.errors.begin(), p.errors.end(), [&](const LevelError& e) {
            return e.message.find(c.message) != std::string::npos;
        });
        // Has to be an assertion that stops the test, because hit is dereferenced right after it.
        ASSERT_NE(hit, p.errors.end()) << c.what << ": first error was " << p.errors.front().format("x");
        EXPECT_EQ(hit->line, c.line) << c.what;
        EXPECT_EQ(hit->column, c.column) << c.what;
    }
}

// The first four cases leave water out of the header and get the default for their level. The last
// two show that an explicit value wins in both directions.
TEST(LevelFile, TheHeaderSaysWhetherALevelIsUnderWaterElseTwoFourAndTwoEightAre) {
    struct Case {
        const char* name;
        std::string header;
        bool water;
    };
    for (const Case& c :
         {Case{"1-1", "", false}, Case{"2-4", "", true}, Case{"2-8", "", true}, Case{"2-5", "", false},
          Case{"1-1", "water true\n", true}, Case{"2-4", "water false\n", false}}) {
        // The name is cut into its numbers, so 2-4 gives "world 2" and "level 4" and the header
        // cannot disagree with the file name.
        const std::string n = c.name;
        const LevelParse p =
            ParseLevel(Level("world " + n.substr(0, 1) + "\nlevel " + n.substr(2) + "\n" + c.header), n);
        ASSERT_TRUE(p.ok()) << n << " " << c.header << p.errors.front().format("x");
        EXPECT_EQ(p.level.water, c.water) << n << " " << c.header;
    }
}

TEST(LevelFile, ErrorsAreFormattedLikeACompilerAndSortedByPlace) {
    // Level comes before world here and yields no error of its own: the two errors are the time
    // and the unknown tile.
    LevelParse p = ParseLevel("level 1\nworld 1\ntime fast\ngrid\n#?\nend\n", "");
    ASSERT_EQ(p.errors.size(), 2u);
    // The path printed is the one passed to format. Column 6 is where the value 'fast' starts, not
    // the word time.
    EXPECT_EQ(p.errors[0].format("content/levels/1-1.level"),
              "content/levels/1-1.level:3:6: the time must be a number of seconds above 0 and at most 9999, "
              "not 'fast'");
    EXPECT_EQ(p.errors[1].line, 5);
}

TEST(LevelFile, RaggedRowsArePaddedAndCarriageReturnsIgnored) {
    LevelParse p =
        ParseLevel("world 2\r\nlevel 5\r\ntheme 3\r\ngrid\r\n#\r\n  ##  \r\n####\r\nend\r\n", "2-5");
    ASSERT_TRUE(p.ok()) << p.errors.front().format("x");
    EXPECT_EQ(p.level.theme, 3);
    // The widest row decides, and blanks at the end of a row do not count: the middle row is six
    // characters long in the text, yet the grid is four wide.
    EXPECT_EQ(p.level.width(), 4);
    EXPECT_EQ(p.level.grid[0], "#...");
    // Leading spaces are kept as empty cells, which holds the two blocks in columns 2 and 3.
    EXPECT_EQ(p.level.grid[1], "..##");
}

// --- merging -------------------------------------------------------------------------------------------

std::set<std::pair<int, int>> Covered(const std::vector<TileRect>& rects) {
    // Collects the cells under all the boxes. An insert that finds its cell already there means
    // two boxes overlap, and that fails the calling test.
    std::set<std::pair<int, int>> cells;
    for (const auto& r : rects)
        for (int x = r.x; x < r.x + r.w; ++x)
            for (int y = r.y; y < r.y + r.h; ++y)
                EXPECT_TRUE(cells.insert({x, y}).second) << "overlap at " << x << "," << y;
    return cells;
}

TEST(TileMerge, RunsBecomeOneBoxAndEqualRunsStack) {
    // Rows from the top; y counts from the bottom.
    const std::vector<std::string> rows = {
        "......##....",
        "..###.##....",
        "############",
        "############",
    };
    // Turns y upside down, since rows[0] is the top: with four rows, y 0 reads rows[3].
    auto solid = [&](int x, int y) { return rows[rows.size() - 1 - size_t(y)][size_t(x)] == '#'; };
    const auto rects = MergeCells(12, 4, solid);
    // The two ground rows stack into one slab, the ledge is one run, the pillar's two rows stack.
    EXPECT_EQ(rects.size(), 3u);
    // Boxes are looked up by value, so the order in which they are returned is free. The four
    // numbers are left column, bottom row, width and height.
    EXPECT_NE(std::find(rects.begin(), rects.end(), TileRect{0, 0, 12, 2}), rects.end());
    EXPECT_NE(std::find(rects.begin(), rects.end(), TileRect{2, 2, 3, 1}), rects.end());
    // The pillar's lower row shares y 2 with the ledge, but the empty column 5 parts them. Its run
    // 6..7 equals the one above, so these two stack.
    EXPECT_NE(std::find(rects.begin(), rects.end(), TileRect{6, 2, 2, 2}), rects.end());

    // Every solid cell is covered exactly once and nothing else.
    std::set<std::pair<int, int>> expected;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x)
            if (solid(x, y)) expected.insert({x, y});
    // Covered rules out overlaps, and the comparison rules out missing and surplus cells.
    EXPECT_EQ(Covered(rects), expected);
}

TEST(TileMerge, EveryWalkableSurfaceIsOneCollider) {
    // A pyramid: the top of each step is a run of its own, never split across boxes.
    const std::vector<std::string> rows = {"...##...", "..####..", ".######.", "########"};
    auto solid = [&](int x, int y) { return rows[rows.size() - 1 - size_t(y)][size_t(x)] == '#'; };
    const auto rects = MergeCells(8, 4, solid);
    // The runs are 8, 6, 4 and 2 cells wide. Only runs with the same start and width stack, so
    // each step keeps a box one row high.
    EXPECT_EQ(rects.size(), 4u);
    for (const auto& r : rects) EXPECT_EQ(r.h, 1);
    // Without stacking a slab stays one box per row (thin platforms).
    EXPECT_EQ(MergeCells(
                  3, 2, [](int, int) { return true; }, false)
                  .size(),
              2u);
    // The same full 3 by 2 area as above, now with stacking left at its default, becomes a single
    // box.
    EXPECT_EQ(MergeCells(3, 2, [](int, int) { return true; }).size(), 1u);
    EXPECT_TRUE(MergeCells(3, 2, [](int, int) { return false; }).empty());
}

}  // namespace
}  // namespace hl
