/*
 * Reads the text of a level into a LevelParse in one pass over its lines, gathering errors instead
 * of stopping at the first. ParseLevel hands the text to a Parser, whose run keeps track of the
 * open section: header words go straight into the LevelFile, while legend entries, listed objects
 * and raw grid rows wait in members. The grid is resolved after the last line, so the legend may
 * stand below it, and its letters then become copies of their legend entry. Name checks and the
 * sorting of errors come last, when the objects are in place.
 */
#include "levels/level_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "frame/fields.h"
#include "frame/text_reader.h"
#include "game/scene_names.h"

namespace hl {
namespace {

// A larger grid is reported and cut to these limits, so the rest of it is still checked.
constexpr int kMaxRows = 32;
constexpr int kMaxColumns = 4096;

// Words of a line at blanks; a double-quoted stretch keeps its blanks; '#' at the start of a word begins a
// comment. An unclosed quote is reported.
std::vector<Word> Words(const TextLine& line, std::vector<LevelError>& errors) {
    int unclosed = 0;
    auto words = SplitWords(line, {.comments = true, .quotes = true}, &unclosed);
    // unclosed doubles as the column of the quote; columns count from 1, so 0 can mean none.
    if (unclosed) errors.push_back({line.number, unclosed, "a quote is not closed on this line"});
    return words;
}

bool ParseCell(std::string_view s, Vec2& out) {
    // Anything but two parts is refused, so "3" and "1,2,3" fail. When only y is bad, out.x has
    // already been written, so callers must not use out after false.
    auto parts = detail::splitList(s, ',');
    return parts.size() == 2 && ParseNumber(parts[0], out.x) && ParseNumber(parts[1], out.y);
}

// `key=value` words after the template (and its place) of an object or legend line.
void ReadSettings(const std::vector<Word>& words, size_t from, const TextLine& line, ObjectSpec& placed,
                  bool allowNames, std::vector<LevelError>& errors) {
    const int lineNo = line.number;
    for (size_t i = from; i < words.size(); ++i) {
        const Word& w = words[i];
        // The first '=' splits the word, so "a=b=c" sets a to "b=c". A bad word is reported and
        // skipped, and the ones after it are still read.
        const size_t eq = w.text.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            errors.push_back({lineNo, w.column, "expected key=value, found " + Quoted(w.text)});
            continue;
        }
        std::string key(w.text.substr(0, eq));
        std::string_view value = w.text.substr(eq + 1);
        // Taken before the quotes are removed, so a message points at the opening one.
        const int valueColumn = line.column(value);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // pivot, name and parent belong to the placement and never reach fields, so the duplicate
        // test below does not see them.
        if (key == "pivot") {
            if (value == "bottom" || value == "center")
                placed.pivotAtBottom = value == "bottom";
            else
                errors.push_back(
                    {lineNo, valueColumn, "pivot is 'bottom' or 'center', not " + Quoted(value)});
            continue;
        }
        if (key == "name" || key == "parent") {
            if (!allowNames) {
                errors.push_back({lineNo, w.column,
                                  "a legend letter places many copies: " + Quoted(key) +
                                      " belongs on a line of the objects list"});
                continue;
            }
            // An empty string in ObjectSpec stands for no name or no parent, so it is refused as a
            // value; the quotes are gone by now, which catches name="" as well.
            if (value.empty()) {
                errors.push_back({lineNo, valueColumn, Quoted(key) + " needs an object name"});
                continue;
            }
            (key == "name" ? placed.name : placed.parent) = std::string(value);
            continue;
        }
        const auto same = [&](const FieldSetting& f) { return f.key == key; };
        // Keys are compared as written, so "field" and "Class.field" count as two. The first value
        // stays.
        if (std::any_of(placed.fields.begin(), placed.fields.end(), same)) {
            errors.push_back({lineNo, w.column, Quoted(key) + " is set twice"});
            continue;
        }
        placed.fields.push_back({key, std::string(value), lineNo, w.column, valueColumn});
    }
}

// Good for one run, which moves the result out of out_. text_ is only a view, so the text must
// outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    LevelParse run(std::string_view expectedName) {
        enum class Section { None, Legend, Grid, Objects } section = Section::None;
        int sectionLine = 0;
        std::set<std::string> headerSeen;
        bool gridSeen = false;
        LineCursor cursor(text_);
        TextLine line;
        int lineNo = 0;
        while (cursor.next(line)) {
            lineNo = line.number;
            const std::string_view trimmed = Trim(line.text);

            // Grid lines are caught before Words sees them: there '#' would begin a comment, while
            // here it is ground, and blank lines are rows of sky.
            if (section == Section::Grid) {
                if (trimmed == "end") {
                    section = Section::None;
                    continue;
                }
                if (rows_.empty()) out_.level.gridLine = lineNo;
                // Stored untrimmed, since leading blanks are empty columns that hold the tiles in
                // place.
                rows_.push_back({std::string(line.text), lineNo});
                continue;
            }
            auto words = Words(line, out_.errors);
            if (words.empty()) continue;
            const std::string_view head = words[0].text;

            if (section == Section::Legend || section == Section::Objects) {
                if (head == "end" && words.size() == 1) {
                    section = Section::None;
                    continue;
                }
                if (section == Section::Legend)
                    legendLine(words, line);
                else
                    objectLine(words, line);
                continue;
            }

            if (head == "legend" || head == "grid" || head == "objects") {
                // The section opens in spite of the error, so its lines are not taken for header
                // words.
                if (words.size() > 1)
                    error(lineNo, words[1].column,
                          "nothing may follow " + Quoted(head) + " on its line");
                if (head == "grid") {
                    if (gridSeen) error(lineNo, words[0].column, "a level has one grid");
                    gridSeen = true;
                    section = Section::Grid;
                } else {
                    section = head == "legend" ? Section::Legend : Section::Objects;
                }
                sectionLine = lineNo;
                continue;
            }
            headerLine(words, lineNo, headerSeen);
        }
        if (section != Section::None) error(sectionLine, 1, "this section has no closing 'end'");

        LevelFile& lv = out_.level;
        // A key counts as seen even when its value was refused, so a bad world is not reported as
        // missing too.
        if (!headerSeen.count("world")) error(1, 1, "the header has no 'world'");
        if (!headerSeen.count("level")) error(1, 1, "the header has no 'level'");
        // These defaults wait for the end of the text because world and level may be given in any
        // order.
        if (lv.theme == 0) lv.theme = lv.world;
        if (!headerSeen.count("water")) lv.water = DefaultWaterLevel(lv.world, lv.level);
        // Either number is still 0 when it was missing or refused, and then there is no name to
        // compare.
        if (!expectedName.empty() && lv.world > 0 && lv.level > 0) {
            const std::string named = LevelSceneName(lv.world, lv.level);
            if (named != expectedName)
                error(
                    worldLine_, 1,
                    "the header says level " + named + " but the file is named " + std::string(expectedName));
        }
        // finishGrid pushes the legend placements, so it has to run before the listed objects are
        // added, and checkNames needs both.
        finishGrid(gridSeen);
        // Listed objects after the grid letters, in file order.
        for (auto& o : listed_) lv.objects.push_back(std::move(o));
        checkNames();
        // The late checks add errors for early lines; sorting puts them in file order, and
        // stable_sort keeps those at one spot in the order found.
        std::stable_sort(out_.errors.begin(), out_.errors.end(),
                         [](const LevelError& a, const LevelError& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
        return std::move(out_);
    }

  private:
    void error(int line, int column, std::string message) {
        out_.errors.push_back({line, column, std::move(message)});
    }

    void headerLine(const std::vector<Word>& w, int lineNo, std::set<std::string>& seen) {
        const std::string key(w[0].text);
        static const std::set<std::string> known{"world", "level", "time", "theme", "start", "water"};
        if (!known.count(key)) {
            error(lineNo, w[0].column,
                  "unknown word " + Quoted(key) +
                      " (expected world, level, time, theme, start, water, legend, grid or objects)");
            return;
        }
        if (!seen.insert(key).second) {
            error(lineNo, w[0].column, Quoted(key) + " is given twice");
            return;
        }
        if (w.size() != 2) {
            // A missing value is marked just past the key, a surplus one at the third word.
            error(lineNo, w.size() < 2 ? w[0].endColumn() : w[2].column,
                  Quoted(key) + " takes one value");
            return;
        }
        const Word& v = w[1];
        LevelFile& lv = out_.level;
        auto whole = [&](int lo, int hi, int& into, const char* what) {
            int n = 0;
            // A refused number leaves into at its default, which for world, level and theme is 0.
            if (!ParseWhole(v.text, n) || n < lo || n > hi)
                error(lineNo, v.column,
                      std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not " + Quoted(v.text));
            else
                into = n;
        };
        if (key == "world") {
            whole(1, 8, lv.world, "the world");
            worldLine_ = lineNo;
        } else if (key == "level") {
            whole(1, 10, lv.level, "the level");
        } else if (key == "theme") {
            whole(1, 8, lv.theme, "the theme (a world's art)");
        } else if (key == "time") {
            float t = 0;
            if (!ParseNumber(v.text, t) || t <= 0 || t > 9999)
                error(lineNo, v.column,
                      "the time must be a number of seconds above 0 and at most 9999, not " + Quoted(v.text));
            else
                lv.time = t;
        } else if (key == "water") {
            if (v.text == "true" || v.text == "false")
                lv.water = v.text == "true";
            else
                error(lineNo, v.column, "water must be true or false, not " + Quoted(v.text));
        } else if (key == "start") {
            Vec2 c;
            if (!ParseCell(v.text, c))
                error(lineNo, v.column, "the start must be a cell 'x,y', not " + Quoted(v.text));
            else
                lv.start = c;
        }
    }

    void legendLine(const std::vector<Word>& w, const TextLine& line) {
        const int lineNo = line.number;
        const Word& letter = w[0];
        // The size is in bytes, so a letter such as é, two bytes in UTF-8, is refused here.
        if (letter.text.size() != 1) {
            error(lineNo, letter.column,
                  "a legend line starts with one letter, found " + Quoted(letter.text));
            return;
        }
        const char c = letter.text[0];
        // finishGrid looks for tiles before legend letters, so such an entry would never place
        // anything.
        if (c == '.' || TileForChar(c)) {
            error(lineNo, letter.column, Quoted(letter.text) + " is a tile character and cannot stand for an object");
            return;
        }
        if (legend_.count(c)) {
            error(lineNo, letter.column, Quoted(letter.text) + " is given twice in the legend");
            return;
        }
        if (w.size() < 2) {
            error(lineNo, letter.column + 1, Quoted(letter.text) + " needs a template name");
            return;
        }
        ObjectSpec placed;
        placed.templateName = std::string(w[1].text);
        // Copies made from the grid keep this position, so an error about one of them points at
        // the legend line.
        placed.line = lineNo;
        placed.column = w[1].column;
        placed.legend = c;
        ReadSettings(w, 2, line, placed, false, out_.errors);
        legend_[c] = std::move(placed);
        legendColumn_[c] = letter.column;
    }

    void objectLine(const std::vector<Word>& w, const TextLine& line) {
        const int lineNo = line.number;
        ObjectSpec placed;
        placed.templateName = std::string(w[0].text);
        placed.line = lineNo;
        placed.column = w[0].column;
        if (w.size() < 3 || w[1].text != "at") {
            error(lineNo, w.size() < 2 ? w[0].endColumn() : w[1].column,
                  "expected 'TEMPLATE at X,Y [key=value ...]'");
            return;
        }
        if (!ParseCell(w[2].text, placed.cell)) {
            error(lineNo, w[2].column,
                  "the place must be a cell 'x,y' (column, row from the bottom), not " + Quoted(w[2].text));
            return;
        }
        // Bad settings do not drop the object, so its name still counts in checkNames.
        ReadSettings(w, 3, line, placed, true, out_.errors);
        listed_.push_back(std::move(placed));
    }

    void finishGrid(bool gridSeen) {
        LevelFile& lv = out_.level;
        if (!gridSeen) {
            error(1, 1, "the level has no grid");
            return;
        }
        // Blank rows above the first drawn one are kept: they are sky.
        size_t width = 0;
        // Blanks at the end of a row must go before measuring, or they would widen the level.
        for (auto& r : rows_) {
            while (!r.text.empty() && (r.text.back() == ' ' || r.text.back() == '\t')) r.text.pop_back();
            width = std::max(width, r.text.size());
        }
        if (rows_.empty() || width == 0) {
            error(lv.gridLine ? lv.gridLine : 1, 1, "the grid is empty");
            return;
        }
        // rows_[32] is the first row too many; rows are cut at the bottom.
        if (rows_.size() > size_t(kMaxRows))
            error(rows_[kMaxRows].line, 1, "the grid is taller than " + std::to_string(kMaxRows) + " rows");
        if (width > size_t(kMaxColumns))
            error(lv.gridLine, 1, "the grid is wider than " + std::to_string(kMaxColumns) + " columns");
        const int height = int(std::min(rows_.size(), size_t(kMaxRows)));
        for (int r = 0; r < height; ++r) {
            std::string& text = rows_[size_t(r)].text;
            const int line = rows_[size_t(r)].line;
            // width() reads just the first row and tileAt indexes every row by it, so the rows
            // must have one length.
            text.resize(std::min(width, size_t(kMaxColumns)), '.');
            for (size_t x = 0; x < text.size(); ++x) {
                char& c = text[x];
                if (c == ' ') c = '.';
                if (c == '.' || TileForChar(c)) continue;
                auto it = legend_.find(c);
                if (it == legend_.end()) {
                    // A character of several bytes is one fault, told once, at the column an editor shows.
                    size_t n = 1;
                    // In UTF-8 the first byte of a longer character is 0xC0 or more and the
                    // following ones look like 10xxxxxx: for é, 0xC3 0xA9, n becomes 2. The step
                    // below is n - 1 because the loop adds one itself.
                    if (static_cast<unsigned char>(c) >= 0xC0)
                        while (x + n < text.size() && (static_cast<unsigned char>(text[x + n]) & 0xC0) == 0x80) ++n;
                    error(line, CharacterColumn(text, x),
                          Quoted(std::string_view(text).substr(x, n)) + " is neither a tile (" +
                              std::string(TileChars()) + ", '.' for empty) nor a letter of the legend");
                    x += n - 1;
                    continue;
                }
                ObjectSpec placed = it->second;
                // Rows are drawn from the top but counted from the bottom: with height 10 the
                // first row gets y 9.
                placed.cell = {float(x), float(height - 1 - r)};
                legendUsed_.insert(c);
                lv.objects.push_back(std::move(placed));
            }
            // Legend letters stay in the stored row; tileAt reads them as Empty.
            lv.grid.push_back(text);
        }
        for (const auto& [c, placed] : legend_)
            if (!legendUsed_.count(c))
                error(placed.line, legendColumn_[c],
                      "legend letter " + Quoted(std::string_view(&c, 1)) + " is not used in the grid");
    }

    void checkNames() {
        std::set<std::string> names;
        for (const auto& o : out_.level.objects) {
            if (o.name.empty()) continue;
            if (!names.insert(o.name).second)
                error(o.line, o.column, "two objects are named " + Quoted(o.name));
        }
        // The names are complete by now, so a parent may be listed after its child. An object
        // naming itself passes the first test, since its own name is in the set, and is caught by
        // the second.
        for (const auto& o : out_.level.objects)
            if (!o.parent.empty() && !names.count(o.parent))
                error(o.line, o.column, "no object of this level is named " + Quoted(o.parent) + " (the parent)");
            else if (!o.parent.empty() && o.parent == o.name)
                error(o.line, o.column, "an object cannot be its own parent");
    }

    struct Row {
        std::string text;
        int line;
    };
    std::string_view text_;
    LevelParse out_;
    std::vector<Row> rows_;
    std::map<char, ObjectSpec> legend_;
    std::map<char, int> legendColumn_;
    std::set<char> legendUsed_;
    std::vector<ObjectSpec> listed_;
    int worldLine_ = 1;
};

}  // namespace

std::string LevelError::format(std::string_view file) const {
    return FormatTextError(file, line, column, message);
}

// Adding a tile here also takes its character away from the legend, and TileChars has to be
// extended by hand.
std::optional<TileKind> TileForChar(char c) {
    switch (c) {
        case '#':
            return TileKind::Ground;
        case 'B':
            return TileKind::Block;
        case '=':
            return TileKind::Platform;
        case 'X':
            return TileKind::Wall;
        case '|':
            return TileKind::Turn;
        default:
            return std::nullopt;
    }
}

std::string_view TileChars() {
    return "'#' ground, 'B' block, '=' platform, 'X' turning wall, '|' turn marker";
}

TileKind LevelFile::tileAt(int x, int y) const {
    // A y at or above the height makes r negative, as does an empty grid, so one test covers both
    // before grid is indexed. With height 10, y 0 is r 9.
    const int r = height() - 1 - y;
    if (x < 0 || y < 0 || r < 0 || x >= width()) return TileKind::Empty;
    return TileForChar(grid[size_t(r)][size_t(x)]).value_or(TileKind::Empty);
}

LevelParse ParseLevel(std::string_view text, std::string_view expectedName) {
    return Parser(text).run(expectedName);
}

}  // namespace hl
