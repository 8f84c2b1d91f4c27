/*
 * Reads song text line by line into a SongFile, collecting errors with their positions instead of
 * stopping at the first. SongParser::run() splits each line into words for parseLine, which picks
 * a handler by the first word or, between 'pattern' and 'end', treats the line as part of a track.
 * Track lines build the one open pattern, which joins the song only after closePattern has checked
 * it. Names resolve against what has been read so far, so instruments and drums must come before
 * the patterns that use them, and patterns before the play line.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/song.h"
#include "platform/audio/voice_keys.h"

namespace hl {

// Counts a pattern once for each time it is played; an empty order gives 0. The indices are used
// unchecked, relying on parsePlay to store only those of patterns already in the song.
double Song::beats() const {
    double b = 0;
    for (const PlayItem& item : order) b += patterns[size_t(item.pattern)].beats;
    return b;
}

namespace {

// An open '(' on the current track line: where its notes begin in the track and the beat at which
// it opened. It holds an index rather than an iterator because the note list grows while the group
// is open.
struct Group {
    size_t firstNote;
    double startBeat;
};

// Meant for a single run: the result is moved out at the end and the counters are not reset.
class SongParser {
  public:
    SongParser(std::string_view fileName, std::string_view songName) : file_(fileName) {
        out_.song.name = std::string(songName);
    }

    SongFile run(std::string_view text) {
        LineCursor cursor(text);
        TextLine line;
        while (cursor.next(line)) {
            const auto tokens = SplitWords(line);
            if (!tokens.empty()) parseLine(tokens, line.number);
        }
        const int last = std::max(1, cursor.lineNumber());
        // A pattern still open at the end of the text is reported at the line that opened it, then
        // closed all the same so that its tracks are checked too.
        if (inPattern_) {
            error(patternLine_, 1, "pattern " + Quoted(pattern_.name) + " has no 'end'");
            closePattern(patternLine_);
        }
        // Reported only when nothing else failed, since a refused play line can also leave the
        // order empty.
        if (out_.song.order.empty() && out_.errors.empty()) error(last, 1, "the song has no 'play' line");
        // Checked after the last line because a later 'tempo' or 'play' changes the result: 264
        // beats at tempo 132 last 120 seconds.
        if (out_.errors.empty() && song().seconds() > kMaxSongSeconds)
            error(playLine_, 1,
                  "the song lasts " + std::to_string(int(song().seconds())) + " seconds; a song lasts at most " +
                      std::to_string(int(kMaxSongSeconds)));
        return std::move(out_);
    }

  private:
    std::string file_;
    SongFile out_;
    bool inPattern_ = false;
    int patternLine_ = 0;
    int playLine_ = 1;
    size_t notes_ = 0;  // in every pattern read so far, the open one included
    Pattern pattern_;
    // Per track of the open pattern: the length that a note without one keeps.
    std::vector<double> lastLength_;
    // The line where each track first appeared, used to report a length mismatch. It runs parallel
    // to pattern_.tracks and lastLength_, so the three must grow together.
    std::vector<int> trackLine_;

    Song& song() { return out_.song; }

    // Only records the message; the caller must still return. Functions returning bool write
    // 'return error(...), false', where the comma operator reports first and then yields false.
    void error(int line, int column, std::string message) {
        out_.errors.push_back({file_, line, column, std::move(message)});
    }

    void parseLine(const std::vector<Token>& t, int line) {
        const std::string_view head = t[0].text;
        // Song-level words are not recognised inside a pattern: there 'tempo' is read as a track
        // line and refused for lacking its ':'.
        if (inPattern_) {
            if (head == "end") return closePattern(line);
            return parseTrackLine(t, line);
        }
        if (head == "tempo") {
            float bpm = 0;
            if (t.size() != 2 || !ParseNumber(t[1].text, bpm) || bpm < 20 || bpm > 400)
                return error(line, t[0].column, "'tempo' takes beats per minute (20 to 400)");
            song().tempo = bpm;
            return;
        }
        if (head == "loop") {
            if (t.size() != 2 || (t[1].text != "yes" && t[1].text != "no"))
                return error(line, t[0].column, "'loop' takes yes or no");
            song().loop = t[1].text == "yes";
            return;
        }
        if (head == "level") {
            // ParseNumber writes straight into the song, so a refused value may stay there; the
            // recorded error makes the song unusable anyway.
            if (t.size() != 2 || !ParseNumber(t[1].text, song().level) || song().level > -3 ||
                song().level < -40)
                return error(line, t[0].column, "'level' takes an RMS loudness in dBFS (-40 to -3)");
            return;
        }
        if (head == "gain") {
            if (t.size() != 2 || !ParseNumber(t[1].text, song().gain) || !(song().gain > 0) ||
                song().gain > 1000)
                return error(line, t[0].column, "'gain' takes the measured output factor (above 0, at most 1000)");
            return;
        }
        if (head == "alias") {
            if (t.size() < 2) return error(line, t[0].column, "'alias' takes one or more clip names");
            for (size_t i = 1; i < t.size(); ++i) song().aliases.emplace_back(t[i].text);
            return;
        }
        if (head == "instrument" || head == "drum") return parseInstrument(t, line, head == "drum");
        if (head == "pattern") return openPattern(t, line);
        if (head == "play") return parsePlay(t, line);
        error(line, t[0].column,
              "unknown word '" + std::string(head) +
                  "' (expected tempo, loop, level, gain, alias, instrument, drum, pattern or play)");
    }

    static int find(const std::vector<Instrument>& list, std::string_view name) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return int(i);
        return -1;
    }

    // Builds the instrument locally and appends it only at the end, so a line with an error leaves
    // both lists as they were.
    void parseInstrument(const std::vector<Token>& t, int line, bool drum) {
        if (t.size() < 3)
            return error(line, t[0].column,
                         "expected: " + std::string(t[0].text) + " NAME WAVE key=value...");
        Instrument ins;
        ins.name = std::string(t[1].text);
        // Instruments and drums are kept in separate lists but share one set of names.
        if (find(song().instruments, ins.name) >= 0 || find(song().drums, ins.name) >= 0)
            return error(line, t[1].column, "'" + ins.name + "' is defined twice");
        // parseTrackLine takes 'drums' as the drum track before it looks up instruments, so an
        // instrument of that name could not be reached.
        if (!drum && ins.name == "drums")
            return error(line, t[1].column, "'drums' is the name of the drum track; choose another");
        if (!parseWave(t[2].text, ins.voice.wave))
            return error(line, t[2].column, "unknown wave " + Quoted(t[2].text));
        ins.voice.seed = uint32_t(line * 131 + 7);
        for (size_t i = 3; i < t.size(); ++i) {
            std::string_view key, value;
            if (!splitKeyValue(t[i].text, key, value))
                return error(line, t[i].column, "expected key=value, found " + Quoted(t[i].text));
            std::string message;
            // Voice keys are tried first. Bad ends the line with setVoiceKey's message, Ok means
            // the key is dealt with, and any other result falls through to the keys that belong to
            // the song's instrument rather than its voice.
            const KeyResult r = setVoiceKey(ins.voice, key, value, message);
            if (r == KeyResult::Bad) return error(line, t[i].column, message);
            if (r == KeyResult::Ok) continue;
            float x = 0;
            const bool isNumber = ParseNumber(value, x);
            if (key == "gate" && isNumber && x > 0 && x <= 4)
                ins.gate = x;
            else if (key == "echo" && isNumber && x >= 0 && x <= 1)
                ins.echoMix = x;
            else if (key == "echodelay" && isNumber && x > 0 && x <= 8)
                ins.echoBeats = x;
            else if (key == "echofb" && isNumber && x >= 0 && x < 1)
                ins.echoFeedback = x;
            else if (key == "gate" || key == "echo" || key == "echodelay" || key == "echofb")
                return error(line, t[i].column, Quoted(key) + " is out of range");
            else
                return error(line, t[i].column, "unknown instrument key " + Quoted(key));
        }
        // Has to wait until the loop is done, since the table key may stand anywhere after the
        // wave name.
        if (ins.voice.wave == Wave::Table && ins.voice.table.empty())
            return error(line, t[2].column, "a table instrument needs table=v1,v2,...");
        (drum ? song().drums : song().instruments).push_back(std::move(ins));
    }

    void openPattern(const std::vector<Token>& t, int line) {
        if (t.size() != 2) return error(line, t[0].column, "'pattern' takes one name");
        for (const Pattern& p : song().patterns)
            if (p.name == t[1].text)
                return error(line, t[1].column, "pattern '" + p.name + "' is defined twice");
        // Replaces whatever the previous pattern left behind, including one that closePattern
        // refused. notes_ is not reset, as the note limit covers the whole song.
        pattern_ = Pattern{std::string(t[1].text), {}, 0};
        lastLength_.clear();
        trackLine_.clear();
        inPattern_ = true;
        patternLine_ = line;
    }

    // Adds the open pattern to the song if its tracks are equally long. inPattern_ is cleared
    // before the checks, so a refused pattern still ends here and the next line is read at song
    // level; its name stays unknown to parsePlay.
    void closePattern(int line) {
        inPattern_ = false;
        if (pattern_.tracks.empty()) return error(line, 1, "pattern '" + pattern_.name + "' has no track");
        const Track& first = pattern_.tracks.front();
        for (size_t i = 1; i < pattern_.tracks.size(); ++i) {
            const Track& tr = pattern_.tracks[i];
            // The tolerance absorbs rounding: triplet lengths involve thirds, so their sum may
            // differ slightly from the same span written in plain eighths.
            if (std::abs(tr.beats - first.beats) > 1e-6)
                return error(trackLine_[i], 1,
                             "track '" + trackName(tr) + "' of pattern '" + pattern_.name + "' lasts " +
                                 beatsText(tr.beats) + " beats but track '" + trackName(first) + "' lasts " +
                                 beatsText(first.beats));
        }
        pattern_.beats = first.beats;
        if (pattern_.beats <= 0) return error(line, 1, "pattern '" + pattern_.name + "' is empty");
        song().patterns.push_back(std::move(pattern_));
    }

    std::string trackName(const Track& tr) {
        return tr.instrument < 0 ? "drums" : song().instruments[size_t(tr.instrument)].name;
    }

    static std::string beatsText(double b) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", b);
        return buf;
    }

    void parseTrackLine(const std::vector<Token>& t, int line) {
        std::string_view name = t[0].text;
        if (name.size() < 2 || name.back() != ':')
            return error(line, t[0].column,
                         "expected 'INSTRUMENT:' or 'drums:' to start a track line, or 'end'");
        name.remove_suffix(1);
        int instrument = -1;
        if (name != "drums") {
            instrument = find(song().instruments, name);
            if (instrument < 0)
                return error(line, t[0].column, "unknown instrument " + Quoted(name));
        }
        // A track may be spread over several lines: a name already used in this pattern carries on
        // where its earlier line ended, with the note length it had kept. A new track starts with
        // a kept length of 1 beat, a quarter note.
        size_t ti = 0;
        while (ti < pattern_.tracks.size() && pattern_.tracks[ti].instrument != instrument) ++ti;
        if (ti == pattern_.tracks.size()) {
            pattern_.tracks.push_back(Track{instrument, {}, 0});
            lastLength_.push_back(1.0);
            trackLine_.push_back(line);
        }
        Track& track = pattern_.tracks[ti];
        // Starts empty for each line, so a group must close on the line that opened it.
        std::vector<Group> groups;
        for (size_t i = 1; i < t.size(); ++i)
            if (!parseNoteToken(t[i], line, track, lastLength_[ti], groups)) return;
        if (!groups.empty()) error(line, t.back().column, "a '(' is not closed on this line");
    }

    // Handles one word: any number of '(', then at most one note, then an optional ')' or ')xN'.
    // In '(d5 e5)x2' the first word opens the group and adds d5; the second adds e5, closes the
    // group and repeats it. A false result means the error is already recorded, and the caller
    // drops the rest of the line.
    bool parseNoteToken(const Token& tok, int line, Track& track, double& lastLength,
                        std::vector<Group>& groups) {
        std::string_view s = tok.text;
        int col = tok.column;
        while (!s.empty() && s.front() == '(') {
            // Recorded before the word's own note is parsed, so that note falls inside the group.
            groups.push_back({track.notes.size(), track.beats});
            s.remove_prefix(1);
            ++col;
        }
        int repeatCount = 0;
        const size_t close = s.find(')');
        std::string_view closing;
        if (close != std::string_view::npos) {
            closing = s.substr(close);
            s = s.substr(0, close);
        }
        if (!s.empty() && !parseNote(s, line, col, track, lastLength)) return false;
        if (!closing.empty()) {
            const int closeCol = col + int(s.size());
            if (groups.empty()) return error(line, closeCol, "')' without a matching '('"), false;
            repeatCount = 1;
            // A bare ')' leaves nothing here and plays the group once. Only 'xN' may follow, so
            // '))' is refused and nested groups close in separate words, as in '((c4 d4)x2 )x2'.
            closing.remove_prefix(1);
            if (!closing.empty()) {
                if (closing.front() != 'x' || !ParseWhole(closing.substr(1), repeatCount) ||
                    repeatCount < 1 || repeatCount > 64)
                    return error(line, closeCol, "expected ')' or ')xN' with N from 1 to 64"), false;
            }
            const Group g = groups.back();
            groups.pop_back();
            // A copy, because adding to track.notes may reallocate it. For an outer group it
            // already contains the unfolded notes of the inner ones.
            const std::vector<NoteEvent> body(track.notes.begin() + long(g.firstNote), track.notes.end());
            const double span = track.beats - g.startBeat;
            // Nested repeats multiply: refuse a song that would unfold past its limits before making it.
            const double span0 = track.beats - g.startBeat;
            // The first pass is already in notes_, so only the extra ones are added: 10 notes with
            // x3 add 20.
            if (double(notes_) + double(body.size()) * (repeatCount - 1) > double(kMaxSongNotes))
                return error(line, closeCol,
                             "this repeat would make the song longer than " + std::to_string(kMaxSongNotes) +
                                 " notes"),
                       false;
            if (track.beats + span0 * (repeatCount - 1) > kMaxSongBeats)
                return error(line, closeCol,
                             "this repeat would make the pattern longer than " +
                                 std::to_string(int(kMaxSongBeats)) + " beats"),
                       false;
            notes_ += body.size() * size_t(repeatCount - 1);
            // Each pass shifts the body by one more span. A group from beat 2 to 3 with notes at 2
            // and 2.5 and x3 adds notes at 3, 3.5, 4 and 4.5, and the track then ends at beat 5.
            for (int r = 1; r < repeatCount; ++r)
                for (NoteEvent n : body) {
                    n.beat += span * r;
                    track.notes.push_back(n);
                }
            track.beats += span * (repeatCount - 1);
        }
        return true;
    }

    // Converts the text after '/' into beats, a quarter note being 1: '4' gives 1, '8.' gives 0.5
    // * 1.5 = 0.75 and '8t' gives 0.5 * 2/3, about 0.333. Marks are applied in turn, each
    // multiplying the length so far.
    bool parseLength(std::string_view s, int line, int col, double& beats) {
        size_t i = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        int denom = 0;
        if (!ParseWhole(s.substr(0, i), denom) ||
            (denom != 1 && denom != 2 && denom != 4 && denom != 8 && denom != 16 && denom != 32))
            return error(line, col, "a length is /1, /2, /4, /8, /16 or /32"), false;
        beats = 4.0 / denom;
        for (; i < s.size(); ++i) {
            if (s[i] == '.')
                beats *= 1.5;
            else if (s[i] == 't')
                beats *= 2.0 / 3.0;
            else
                return error(line, col + int(i), "unexpected " + Quoted(s.substr(i, 1)) + " after a length"),
                       false;
        }
        return true;
    }

    bool parsePitch(std::string_view s, int line, int col, int& midi) {
        static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        if (s.empty() || s[0] < 'a' || s[0] > 'g')
            return error(line, col, "expected a note a-g, 'r' or '-', found " + Quoted(s)), false;
        int semi = kSemis[s[0] - 'a'];
        size_t i = 1;
        // The first letter is already taken as the note, so a 'b' here is a flat: bb4 is b flat in
        // octave 4. At least one more character must follow, for the octave.
        if (i + 1 < s.size() && (s[i] == '#' || s[i] == 'b')) {
            semi += s[i] == '#' ? 1 : -1;
            ++i;
        }
        int octave = 0;
        if (!ParseWhole(s.substr(i), octave) || octave < 0 || octave > 8)
            return error(line, col, "expected an octave 0-8 in " + Quoted(s)), false;
        // c4 gives 12 * 5 + 0 = 60 and a4 gives 69. An accidental may cross the octave: cb4 gives
        // 59, the same as b3.
        midi = 12 * (octave + 1) + semi;
        return true;
    }

    // Takes the word apart from its end, accent first and then length, so the accent must come
    // last, as in e5/8!. What remains is 'r', '-' or the pitches of a chord.
    bool parseNote(std::string_view s, int line, int col, Track& track, double& lastLength) {
        float velocity = 1.0f;
        if (!s.empty() && (s.back() == '!' || s.back() == '?')) {
            velocity = s.back() == '!' ? 1.3f : 0.55f;
            s.remove_suffix(1);
        }
        double beats = lastLength;
        const size_t slash = s.find('/');
        if (slash != std::string_view::npos) {
            if (!parseLength(s.substr(slash + 1), line, col + int(slash) + 1, beats)) return false;
            s = s.substr(0, slash);
        }
        // Rests and holds set the kept length too: after 'r/8' a plain 'c4' lasts an eighth.
        lastLength = beats;
        if (s == "r" || s == "-") {
            if (track.beats + beats > kMaxSongBeats)
                return error(line, col,
                             "the pattern is longer than " + std::to_string(int(kMaxSongBeats)) + " beats"),
                       false;
        }
        if (s == "r") {
            track.beats += beats;
            return true;
        }
        if (s == "-") {
            // The last note must reach the current beat. After 'c4/4 r/4' it ends at beat 1 while
            // the track stands at 2, so a '-' there is refused. The small margin absorbs rounding.
            if (track.notes.empty() ||
                track.notes.back().beat + track.notes.back().beats < track.beats - 1e-9)
                return error(line, col, "'-' holds a note on, but no note sounds here"), false;
            // Lengthens the existing note instead of adding one, so notes_ stays as it is.
            track.notes.back().beats += beats;
            track.beats += beats;
            return true;
        }
        NoteEvent n;
        n.beat = track.beats;
        n.beats = beats;
        n.velocity = velocity;
        size_t pos = 0;
        // The '<=' lets an empty part after a trailing '+' be parsed and refused: in 'c4+' pos
        // reaches 3, equal to the size. After a complete last part pos is one past the size and
        // the loop ends.
        while (pos <= s.size()) {
            size_t plus = s.find('+', pos);
            if (plus == std::string_view::npos) plus = s.size();
            const std::string_view part = s.substr(pos, plus - pos);
            const int partCol = col + int(pos);
            // In the drum track a pitch is an index into the song's drums, not a MIDI number.
            if (track.instrument < 0) {
                const int d = find(song().drums, part);
                if (d < 0) return error(line, partCol, "unknown drum " + Quoted(part)), false;
                n.pitches.push_back(d);
            } else {
                int midi = 0;
                if (!parsePitch(part, line, partCol, midi)) return false;
                n.pitches.push_back(midi);
            }
            pos = plus + 1;
        }
        if (notes_ >= kMaxSongNotes)
            return error(line, col, "the song has more than " + std::to_string(kMaxSongNotes) + " notes"), false;
        if (track.beats + beats > kMaxSongBeats)
            return error(line, col,
                         "the pattern is longer than " + std::to_string(int(kMaxSongBeats)) + " beats"),
                   false;
        // A chord counts as one note, however many pitches it has.
        ++notes_;
        track.notes.push_back(std::move(n));
        track.beats += beats;
        return true;
    }

    // Items are appended to the order, so several play lines follow one another. playLine_ keeps
    // the latest, where run() reports a song that lasts too long.
    void parsePlay(const std::vector<Token>& t, int line) {
        if (t.size() < 2) return error(line, t[0].column, "'play' takes pattern names");
        playLine_ = line;
        for (size_t i = 1; i < t.size(); ++i) {
            std::string_view s = t[i].text;
            int repeat = 1, transpose = 0;
            // Split from the right: 'verse+5*2' first gives repeat 2, then transpose 5, and leaves
            // the name 'verse'. The '*' part must therefore come after the transposition.
            const size_t star = s.find('*');
            if (star != std::string_view::npos) {
                if (!ParseWhole(s.substr(star + 1), repeat) || repeat < 1 || repeat > 64)
                    return error(line, t[i].column + int(star), "expected '*N' with N from 1 to 64");
                s = s.substr(0, star);
            }
            const size_t sign = s.find_first_of("+-");
            if (sign != std::string_view::npos) {
                if (!ParseWhole(s.substr(sign), transpose) || transpose < -24 || transpose > 24)
                    return error(line, t[i].column + int(sign), "expected a transposition from -24 to +24");
                s = s.substr(0, sign);
            }
            int index = -1;
            for (size_t p = 0; p < song().patterns.size(); ++p)
                if (song().patterns[p].name == s) index = int(p);
            if (index < 0) return error(line, t[i].column, "unknown pattern " + Quoted(s));
            // Checked before adding, with the whole repeat counted, so the order does not grow
            // past its limit.
            if (song().order.size() + size_t(repeat) > kMaxSongPlays)
                return error(line, t[i].column,
                             "the song plays more than " + std::to_string(kMaxSongPlays) + " patterns");
            // Repeats are unfolded into separate items, each with the same pattern and
            // transposition, which lets Song::beats() simply add them up.
            for (int r = 0; r < repeat; ++r) song().order.push_back({index, transpose});
        }
    }
};

}  // namespace

// The parser lives only for this call; run() moves the result out of it.
SongFile parseSong(std::string_view text, std::string_view fileName, std::string_view songName) {
    return SongParser(fileName, songName).run(text);
}

}  // namespace hl
