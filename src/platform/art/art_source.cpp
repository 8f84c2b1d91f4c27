/*
 * Turns art text into sprite and clip definitions, one line at a time. A small state machine
 * decides what each line means from the mode left by the lines before it, so the same characters
 * can be a directive, a palette entry or a row of pixels. A sprite is gathered in a pending slot
 * while its frames arrive, and moves to the result when another directive or the end of the text
 * closes it. Problems go to the error list the caller passes in; a faulty sprite or clip is left
 * out and reading continues.
 */
#include "platform/art/art_source.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "frame/text_reader.h"

namespace hl {

std::string ParseError::text() const {
    return FormatTextError(where.file, where.line, where.column, message);
}

namespace {

// Turns a byte offset into the column shown in messages; the two differ once a multi-byte UTF-8
// character comes earlier in the line.
int columnOf(std::string_view line, std::size_t offset) {
    return CharacterColumn(line, offset);
}

std::vector<Word> tokenize(std::string_view line) {
    TextLine l;
    l.raw = l.text = line;
    return SplitWords(l);
}

std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    if (!ParseWhole(s, v)) return std::nullopt;
    return v;
}

std::optional<float> parseFloat(std::string_view s) {
    float v = 0;
    if (!ParseNumber(s, v)) return std::nullopt;
    return v;
}

// Alpha starts at 255 and is overwritten only when eight digits are given: f4b48a gives 244, 180,
// 138, 255.
std::optional<Rgba> parseHex(std::string_view s) {
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    std::array<std::uint8_t, 4> c{0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        // from_chars stops quietly at the first character that is no hex digit, so the end pointer
        // is compared too: "1g" reads as 1 with one character left over and is refused.
        if (ec != std::errc() || p != s.data() + i + 2) return std::nullopt;
        c[i / 2] = static_cast<std::uint8_t>(v);
    }
    return Rgba{c[0], c[1], c[2], c[3]};
}

// Names hold no dot, comma, colon or '=', which lets the attribute parsers split on those
// characters without any escaping.
bool validName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    // isalnum is undefined for negative values, and a plain char above 0x7f may be negative, hence
    // the cast.
    for (char ch : s)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
    return true;
}

// Names the single byte at `at`, which must lie inside the line. A non-ASCII character is
// therefore shown by its first byte, such as "byte 0xc3".
std::string printable(std::string_view line, std::size_t at) {
    const unsigned char ch = static_cast<unsigned char>(line[at]);
    if (ch >= 0x21 && ch < 0x7f) return std::string("'") + static_cast<char>(ch) + "'";
    if (ch == ' ') return "a space";
    if (ch == '\t') return "a tab";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02x", ch);
    return buf;
}

using Palette = std::array<std::optional<Rgba>, 128>;

// One parser serves one text: run() moves the result out, and the palettes live as long as the
// parser does. While pending_ holds a sprite, skipping_ is false.
class Parser {
  public:
    // Keeps a reference to the caller's error list, so that list must outlive the parser.
    Parser(const std::string& file, std::vector<ParseError>& errors) : file_(file), errors_(errors) {}

    ArtSource run(std::string_view text) {
        LineCursor cursor(text);
        TextLine l;
        while (cursor.next(l)) {
            // Trailing blanks would count as pixels in a frame row and make it too wide. Leading
            // ones stay, because inside a frame every column matters.
            std::string_view line = l.text;
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
            handle(line, l.number);
        }
        // The last sprite has no directive after it to close it; without this call it would be
        // lost.
        finishSprite();
        return std::move(out_);
    }

  private:
    // SpriteHeader lasts from a sprite line to its first frame, Rows covers the inside of a frame,
    // and AfterRows means a frame has ended and another may follow.
    enum class Mode { Idle, Palette, SpriteHeader, Rows, AfterRows };

    void error(int line, int col, std::string msg) {
        errors_.push_back({{file_, line, col}, std::move(msg)});
    }

    // The keyword must begin at the line's first byte and be followed by a blank or the end, so
    // "frames" or "clip_a" does not match.
    bool isDirective(std::string_view line) const {
        for (std::string_view kw : {"palette", "sprite", "frame", "clip"})
            if (line == kw || (line.size() > kw.size() && line.substr(0, kw.size()) == kw &&
                               (line[kw.size()] == ' ' || line[kw.size()] == '\t')))
                return true;
        return false;
    }

    // The order of the tests matters: pixel rows and palette entries may begin with almost any
    // character, so both are recognised by mode before the line is split into words.
    void handle(std::string_view line, int lineNo) {
        std::size_t first = line.find_first_not_of(" \t");
        const bool blank = first == std::string_view::npos;
        const bool comment = !blank && line[first] == '#';
        if (mode_ == Mode::Rows && !blank && !comment && !isDirective(line)) {
            addRow(line, lineNo);
            return;
        }
        // Blank lines and directives close a frame, but a comment between two rows does not.
        if (mode_ == Mode::Rows && (blank || isDirective(line))) endFrame();
        if (blank || comment) {
            // A blank line also ends a palette, while between frames it leaves the mode alone, so
            // a sprite's frames may stand apart.
            if (mode_ == Mode::Palette && blank) mode_ = Mode::Idle;
            return;
        }
        if (mode_ == Mode::Palette && !isDirective(line)) {
            paletteEntry(line, lineNo);
            return;
        }
        const auto tokens = tokenize(line);
        if (tokens.empty()) return;
        const std::string_view kw = tokens[0].text;
        // `frame` continues the sprite being built, so it has to be dealt with before
        // finishSprite() closes that sprite.
        if (kw == "frame") {
            startFrame(tokens, lineNo);
            return;
        }
        // Read before finishSprite() resets the mode; it is needed afterwards to pick the message
        // for a stray line.
        const bool inSprite = mode_ == Mode::SpriteHeader || mode_ == Mode::AfterRows;
        finishSprite();
        if (kw == "palette")
            startPalette(tokens, lineNo);
        else if (kw == "sprite")
            startSprite(tokens, lineNo);
        else if (kw == "clip")
            parseClip(tokens, lineNo);
        else if (inSprite)
            error(lineNo, tokens[0].column, "a row outside a frame: start the frame with a `frame` line");
        else
            error(lineNo, tokens[0].column,
                  "unknown directive " + Quoted(kw) + " (expected palette, sprite, frame or clip)");
    }

    // ---- palettes ----
    void startPalette(const std::vector<Word>& t, int lineNo) {
        // Idle stays in force if the name is bad, so the entries below it are not added to the
        // palette read before.
        mode_ = Mode::Idle;
        if (t.size() < 2 || !validName(t[1].text)) {
            error(lineNo, t.size() < 2 ? t[0].column : t[1].column,
                  "palette needs a name of letters, digits, _");
            return;
        }
        Palette pal{};
        for (std::size_t i = 2; i < t.size(); ++i) {
            auto [key, value, col] = splitAttr(t[i]);
            if (key != "base") {
                error(lineNo, t[i].column, "unknown palette attribute " + Quoted(t[i].text));
                // A bad attribute is reported but does not cost the palette: it is still created,
                // so sprites using it are not reported as well.
                continue;
            }
            // The base is copied as it stands now; entries added to it later do not reach this
            // palette. With several bases, the last known one replaces the others.
            auto it = palettes_.find(std::string(value));
            if (it == palettes_.end())
                error(lineNo, col,
                      "unknown base palette " + Quoted(value) + " (define it earlier in the file)");
            else
                pal = it->second;
        }
        currentPalette_ = std::string(t[1].text);
        // A repeated name replaces the earlier palette. The copy in `pal` is already made, so a
        // palette may even take its own former version as base.
        palettes_[currentPalette_] = pal;
        mode_ = Mode::Palette;
    }

    void paletteEntry(std::string_view line, int lineNo) {
        const std::size_t first = line.find_first_not_of(" \t");
        const unsigned char ch = static_cast<unsigned char>(line[first]);
        // Rejecting bytes from 0x80 up also keeps the index into the 128 palette slots in range.
        // '#' never arrives here, since handle() takes such lines as comments.
        if (ch >= 0x80 || ch <= 0x20 || ch == '.') {
            error(lineNo, columnOf(line, first),
                  ch == '.' ? std::string("'.' is always transparent and cannot be redefined")
                            : "palette character must be printable ASCII, not " + printable(line, first));
            return;
        }
        std::string_view rest = line.substr(first + 1);
        const std::size_t hexAt = rest.find_first_not_of(" \t");
        // Zero means the colour touches the character, as in "K1a1c2c".
        if (hexAt == std::string_view::npos || hexAt == 0) {
            error(lineNo, columnOf(line, first), "palette entry needs a character, a space and RRGGBB[AA]");
            return;
        }
        std::string_view hex = rest.substr(hexAt);
        // The colour ends at a blank or '#', and whatever follows is ignored: "K 1a1c2c # dark"
        // yields 1a1c2c.
        const std::size_t hexEnd = hex.find_first_of(" \t#");
        hex = hex.substr(0, hexEnd);
        auto c = parseHex(hex);
        if (!c) {
            error(lineNo, columnOf(line, first + 1 + hexAt),
                  "bad colour " + Quoted(hex) + " (expected 6 or 8 hex digits)");
            return;
        }
        // A later entry for the same character wins, which is how a derived palette overrides
        // single colours of its base.
        palettes_[currentPalette_][ch] = *c;
    }

    // ---- sprites ----
    struct Attr {
        std::string_view key, value;
        int valueColumn;
    };
    // A word without '=' becomes a key with an empty value. For "fps=12" at column 30 the value
    // begins at 30 + 5 - 1 = 34.
    static Attr splitAttr(const Word& t) {
        const std::size_t eq = t.text.find('=');
        if (eq == std::string_view::npos) return {t.text, {}, t.column};
        return {t.text.substr(0, eq), t.text.substr(eq + 1), t.column + CharacterColumn(t.text, eq + 1) - 1};
    }

    // Checks the whole line before anything becomes pending. It goes on after a bad attribute, so
    // one pass reports every faulty one.
    void startSprite(const std::vector<Word>& t, int lineNo) {
        mode_ = Mode::Idle;
        if (t.size() < 2 || !validName(t[1].text)) {
            error(lineNo, t.size() < 2 ? t[0].column : t[1].column,
                  "sprite needs a name of letters, digits and _ (at most 64)");
            return;
        }
        Pending p;
        p.def.name = std::string(t[1].text);
        p.def.where = {file_, lineNo, t[1].column};
        bool ok = true;
        for (std::size_t i = 2; i < t.size(); ++i) {
            auto a = splitAttr(t[i]);
            if (a.key == "palette") {
                auto it = palettes_.find(std::string(a.value));
                if (it == palettes_.end()) {
                    error(lineNo, a.valueColumn, "unknown palette " + Quoted(a.value));
                    ok = false;
                } else {
                    // Pointing into the map is sound because std::map never moves its elements and
                    // none is erased here.
                    p.palette = &it->second;
                }
            } else if (a.key == "pivot") {
                // Kept as text for now: the named pivots depend on the frame size, which is
                // unknown until rows have been read.
                p.pivotText = std::string(a.value);
                p.pivotColumn = a.valueColumn;
            } else if (a.key == "fps" || a.key == "mode" || a.key == "events") {
                // Any of the three attributes makes a clip, not just fps; those left out keep the
                // ClipDef defaults of 10 fps and looping.
                p.clip = true;
                ok &= clipAttr(p.clipDef, a, lineNo);
            } else {
                error(lineNo, t[i].column, "unknown sprite attribute " + Quoted(t[i].text));
                ok = false;
            }
        }
        if (!p.palette) {
            // Stays quiet after an earlier error, so an unknown palette name is not also reported
            // as a missing one.
            if (ok) error(lineNo, t[0].column, "sprite '" + p.def.name + "' needs palette=NAME");
            ok = false;
        }
        if (!ok) {
            // The mode still says a sprite is open, so its frames are consumed silently instead of
            // each giving an error of its own.
            skipping_ = true;
            mode_ = Mode::SpriteHeader;
            return;
        }
        pending_ = std::move(p);
        mode_ = Mode::SpriteHeader;
    }

    void startFrame(const std::vector<Word>& t, int lineNo) {
        if (mode_ != Mode::SpriteHeader && mode_ != Mode::AfterRows) {
            error(lineNo, t[0].column, "`frame` outside a sprite: start with a `sprite NAME palette=P` line");
            mode_ = Mode::Idle;
            return;
        }
        // Reported only; the frame itself is still read.
        if (t.size() > 1) error(lineNo, t[1].column, "`frame` takes no arguments");
        // Set before the skipping test so that the rows of a dropped sprite are swallowed as rows
        // too.
        mode_ = Mode::Rows;
        if (skipping_ || !pending_) return;
        // Tested before the frame is added: the 256th is accepted and the 257th drops the sprite.
        if (static_cast<int>(pending_->def.frames.size()) >= kMaxFramesPerSprite) {
            error(lineNo, t[0].column, "more than " + std::to_string(kMaxFramesPerSprite) + " frames");
            dropPending();
            return;
        }
        rows_.clear();
        frameLine_ = lineNo;
        frameColumn_ = t[0].column;
    }

    // Translates one line into pixels. Any fault drops the whole sprite, and its remaining rows
    // are then passed over without further errors.
    void addRow(std::string_view line, int lineNo) {
        if (skipping_ || !pending_) return;
        const Palette& pal = *pending_->palette;
        std::vector<Rgba> row;
        row.reserve(line.size());
        for (std::size_t i = 0; i < line.size(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(line[i]);
            if (ch == '.') {
                row.push_back(kTransparent);
                continue;
            }
            if (ch < 128 && pal[ch]) {
                row.push_back(*pal[ch]);
                continue;
            }
            error(lineNo, columnOf(line, i), printable(line, i) + " is not in the sprite's palette");
            dropPending();
            return;
        }
        if (static_cast<int>(row.size()) > kMaxFrameSide || static_cast<int>(rows_.size()) >= kMaxFrameSide) {
            error(lineNo, 1, "frame larger than " + std::to_string(kMaxFrameSide) + " pixels");
            dropPending();
            return;
        }
        // The width comes from this frame's first row, or else from frame 0. Zero means that
        // nothing has set it yet, as rows are never empty.
        const int expected = !rows_.empty() ? static_cast<int>(rows_[0].size()) : frameWidth();
        if (expected > 0 && static_cast<int>(row.size()) != expected) {
            // Points at the first extra or missing pixel: with a frame 4 wide, a row of 5 gives
            // column 5 and a row of 3 gives column 4.
            error(lineNo, std::min(static_cast<int>(row.size()), expected) + 1,
                  "row is " + std::to_string(row.size()) + " pixels wide, the frame is " +
                      std::to_string(expected));
            dropPending();
            return;
        }
        rows_.push_back(std::move(row));
        lastRowLine_ = lineNo;
    }

    int frameWidth() const {
        if (!pending_ || pending_->def.frames.empty()) return 0;
        return pending_->def.frames[0].width();
    }

    // Checks the gathered rows and turns them into an image. Together with the width test in
    // addRow() this keeps all frames of a sprite the same size.
    void endFrame() {
        mode_ = Mode::AfterRows;
        if (skipping_ || !pending_) return;
        if (rows_.empty()) {
            error(frameLine_, frameColumn_, "frame has no rows");
            dropPending();
            return;
        }
        auto& frames = pending_->def.frames;
        const int w = static_cast<int>(rows_[0].size()), h = static_cast<int>(rows_.size());
        if (!frames.empty() && h != frames[0].height()) {
            error(lastRowLine_, 1,
                  "frame is " + std::to_string(h) + " rows tall, frame 0 is " +
                      std::to_string(frames[0].height()));
            dropPending();
            return;
        }
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.set(x, y, rows_[y][x]);
        frames.push_back(std::move(img));
        rows_.clear();
    }

    // Leaves mode_ as it is, so the rest of the sprite is still recognised and skipped until
    // finishSprite() clears the flag.
    void dropPending() {
        pending_.reset();
        skipping_ = true;
        rows_.clear();
    }

    // Closes whatever sprite is open and clears the skipping state; harmless when there is none. A
    // sprite is published only with at least one frame and a valid pivot, and its own clip is
    // dropped along with it.
    void finishSprite() {
        // Only the end of the text gets here with a frame open, since handle() closes it before
        // any directive.
        if (mode_ == Mode::Rows) endFrame();
        const bool wasSprite = mode_ == Mode::SpriteHeader || mode_ == Mode::AfterRows;
        if (pending_ && wasSprite) {
            Pending p = std::move(*pending_);
            pending_.reset();
            if (p.def.frames.empty()) {
                error(p.def.where.line, p.def.where.column, "sprite '" + p.def.name + "' has no frames");
            } else if (resolvePivot(p)) {
                if (p.clip) {
                    p.clipDef.name = p.def.name;
                    p.clipDef.where = p.def.where;
                    // The clip plays every frame once in file order, so a sprite of three frames
                    // lists 0, 1, 2. This must precede the move of p.def below, which gives away
                    // the name and frames.
                    for (int k = 0; k < static_cast<int>(p.def.frames.size()); ++k)
                        p.clipDef.frames.push_back({p.def.name, k, p.def.where});
                    out_.clips.push_back(std::move(p.clipDef));
                }
                out_.sprites.push_back(std::move(p.def));
            }
        }
        pending_.reset();
        skipping_ = false;
        if (wasSprite) mode_ = Mode::Idle;
    }

    struct Pending {
        SpriteDef def;
        const Palette* palette = nullptr;
        std::string pivotText = "center";
        int pivotColumn = 0;
        bool clip = false;
        ClipDef clipDef;
    };

    // Needs at least one frame, which finishSprite() checks first. With y pointing up, a 16 by 24
    // frame has its center at 8,12, bottom at 8,0 and top at 8,24.
    bool resolvePivot(Pending& p) {
        const float w = static_cast<float>(p.def.frames[0].width()),
                    h = static_cast<float>(p.def.frames[0].height());
        const std::string& s = p.pivotText;
        if (s == "center")
            p.def.pivot = {w / 2, h / 2};
        else if (s == "bottom")
            p.def.pivot = {w / 2, 0};
        else if (s == "top")
            p.def.pivot = {w / 2, h};
        else if (s == "left")
            p.def.pivot = {0, h / 2};
        else if (s == "right")
            p.def.pivot = {w, h / 2};
        else {
            const std::size_t comma = s.find(',');
            std::optional<float> x, y;
            if (comma != std::string::npos) {
                x = parseFloat(std::string_view(s).substr(0, comma));
                y = parseFloat(std::string_view(s).substr(comma + 1));
            }
            if (!x || !y) {
                error(p.def.where.line, p.pivotColumn,
                      "bad pivot '" + s + "' (center, bottom, top, left, right or X,Y in pixels)");
                return false;
            }
            // Explicit coordinates are not limited to the frame, so a pivot may lie outside the
            // picture.
            p.def.pivot = {*x, *y};
        }
        return true;
    }

    // ---- clips ----
    bool clipAttr(ClipDef& c, const Attr& a, int lineNo) {
        if (a.key == "fps") {
            auto v = parseFloat(a.value);
            // Written as !(v > 0) so that NaN is refused as well; every comparison with NaN is
            // false, and v <= 0 would let it pass.
            if (!v || !(*v > 0) || *v > 240) {
                error(lineNo, a.valueColumn,
                      "bad fps " + Quoted(a.value) + " (a number above 0, at most 240)");
                return false;
            }
            c.fps = *v;
        } else if (a.key == "mode") {
            if (a.value == "loop")
                c.mode = LoopMode::Loop;
            else if (a.value == "once")
                c.mode = LoopMode::Once;
            else if (a.value == "pingpong")
                c.mode = LoopMode::PingPong;
            else {
                error(lineNo, a.valueColumn,
                      "bad mode " + Quoted(a.value) + " (loop, once or pingpong)");
                return false;
            }
        } else if (a.key == "events") {
            return parseEvents(c, a, lineNo);
        } else {
            return false;
        }
        return true;
    }

    bool parseEvents(ClipDef& c, const Attr& a, int lineNo) {
        std::size_t pos = 0;
        // With <= an empty last item is still examined, so "1:step," and an empty value are both
        // reported instead of passing quietly.
        while (pos <= a.value.size()) {
            std::size_t end = a.value.find(',', pos);
            if (end == std::string_view::npos) end = a.value.size();
            const std::string_view item = a.value.substr(pos, end - pos);
            const int col = a.valueColumn + static_cast<int>(pos);
            const std::size_t colon = item.find(':');
            std::optional<int> frame;
            if (colon != std::string_view::npos) frame = parseInt(item.substr(0, colon));
            // Without a colon `frame` stays empty and the test stops there, before colon + 1 is
            // used.
            if (!frame || *frame < 0 || !validName(item.substr(colon + 1))) {
                error(lineNo, col, "bad event " + Quoted(item) + " (expected FRAME:name)");
                return false;
            }
            // "1:step" is stored as frame 1 with the name step. The index is not compared with the
            // clip's length, since the frames may be given later on the line.
            c.events.push_back({*frame, std::string(item.substr(colon + 1))});
            pos = end + 1;
        }
        return true;
    }

    // Expands the comma-separated list into single frame references. Whether a sprite exists or
    // has that many frames is not looked up here, so a clip may name one defined further down.
    bool parseFrames(ClipDef& c, const Attr& a, int lineNo) {
        std::size_t pos = 0;
        while (pos <= a.value.size()) {
            std::size_t end = a.value.find(',', pos);
            if (end == std::string_view::npos) end = a.value.size();
            const std::string_view item = a.value.substr(pos, end - pos);
            const int col = a.valueColumn + static_cast<int>(pos);
            const std::size_t dot = item.find('.');
            const std::string_view name = item.substr(0, dot);
            int from = 0, to = 0;
            bool ok = validName(name);
            if (ok && dot != std::string_view::npos) {
                const std::string_view range = item.substr(dot + 1);
                const std::size_t dash = range.find('-');
                auto f = parseInt(range.substr(0, dash));
                // A single number is a range of one: "player_jump.2" gives from = to = 2, and a
                // name without a dot keeps frame 0.
                auto t = dash == std::string_view::npos ? f : parseInt(range.substr(dash + 1));
                ok = f && t && *f >= 0 && *t >= 0 && *f < kMaxFramesPerSprite && *t < kMaxFramesPerSprite;
                if (ok) from = *f, to = *t;
            }
            if (!ok) {
                error(lineNo, col,
                      "bad frame " + Quoted(item) + " (expected SPRITE, SPRITE.K or SPRITE.A-B)");
                return false;
            }
            // Ranges may run backwards: "a.3-1" adds 3, 2, 1.
            const int step = to >= from ? 1 : -1;
            for (int k = from;; k += step) {
                c.frames.push_back({std::string(name), k, {file_, lineNo, col}});
                // Tested after the push, so both ends are included and a range of one still adds
                // its frame.
                if (k == to) break;
            }
            // Checked after each item, which is enough: one item adds at most 256 frames, so the
            // list never grows far past the limit.
            if (c.frames.size() > 4096) {
                error(lineNo, col, "clip has more than 4096 frames");
                return false;
            }
            pos = end + 1;
        }
        return true;
    }

    // Builds the clip aside and adds it only if everything parsed. Unlike a sprite line, it stops
    // at the first bad attribute.
    void parseClip(const std::vector<Word>& t, int lineNo) {
        mode_ = Mode::Idle;
        if (t.size() < 2 || !validName(t[1].text)) {
            error(lineNo, t.size() < 2 ? t[0].column : t[1].column,
                  "clip needs a name of letters, digits and _");
            return;
        }
        ClipDef c;
        c.name = std::string(t[1].text);
        c.where = {file_, lineNo, t[1].column};
        bool ok = true, haveFrames = false;
        for (std::size_t i = 2; i < t.size() && ok; ++i) {
            // A repeated frames= or events= appends to the list so far, while fps= and mode=
            // replace the earlier value.
            auto a = splitAttr(t[i]);
            if (a.key == "frames") {
                ok = parseFrames(c, a, lineNo);
                haveFrames = true;
            } else if (a.key == "fps" || a.key == "mode" || a.key == "events") {
                ok = clipAttr(c, a, lineNo);
            } else {
                error(lineNo, t[i].column, "unknown clip attribute " + Quoted(t[i].text));
                ok = false;
            }
        }
        if (ok && !haveFrames) {
            error(lineNo, t[0].column, "clip '" + c.name + "' needs frames=...");
            ok = false;
        }
        if (ok) out_.clips.push_back(std::move(c));
    }

    std::string file_;
    std::vector<ParseError>& errors_;
    ArtSource out_;
    Mode mode_ = Mode::Idle;
    std::map<std::string, Palette> palettes_;
    // Meaningful only in Palette mode, where it names the palette that receives the entries.
    std::string currentPalette_;
    std::optional<Pending> pending_;
    // Set while the lines of a rejected sprite are being passed over.
    bool skipping_ = false;
    // Rows of the frame being read, top row first; emptied when a frame starts, is stored or is
    // dropped.
    std::vector<std::vector<Rgba>> rows_;
    // Positions kept for faults that show only once a frame has ended: no rows at all, or the
    // wrong height.
    int frameLine_ = 0, frameColumn_ = 0, lastRowLine_ = 0;
};

}  // namespace

// Each call uses a fresh parser, so palettes defined in one text are unknown in the next.
ArtSource parseArtSource(std::string_view text, const std::string& fileName,
                         std::vector<ParseError>& errors) {
    return Parser(fileName, errors).run(text);
}

ArtSource parseArtFile(const std::string& path, std::vector<ParseError>& errors) {
    std::string text, why;
    if (!ReadTextFile(path, text, why, "the art source", kMaxArtSourceBytes)) {
        // Line and column 0 mark an error about the file as a whole, as real positions count from
        // 1.
        errors.push_back({{path, 0, 0}, why});
        return {};
    }
    return parseArtSource(text, path, errors);
}

}  // namespace hl
