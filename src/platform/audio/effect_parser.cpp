/*
 * Turns the text of a sound effect file into EffectDef records and a list of errors with their
 * positions. Each line with words on it is handled by its first word: a [name] line closes the
 * effect before it and opens the next, and other lines add to the open one. An error marks the
 * open effect as broken, but its later lines are still parsed so that their mistakes are reported
 * in the same run. finish() makes the checks that need the whole effect and passes on only
 * unbroken ones.
 */
#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/audio/effect_def.h"
#include "platform/audio/voice_keys.h"

namespace hl {

namespace {

// How long the effect rings: its longest voice with repeats, then each echo's tail.
double effectSeconds(const EffectDef& def) {
    double end = 0;
    // With start 0.1, every 0.2 and repeat 4, the last repeat begins at 0.1 + 0.2 * 3 = 0.7
    // seconds, and the voice's own length is added to that.
    for (const EffectVoice& ev : def.voices)
        end = std::max(end, double(ev.params.start) + double(ev.every) * (ev.repeat - 1) + voiceLength(ev.params));
    // Tails add up because the stages run one after another: an echo with delay 0.25 adds 16
    // seconds, whatever its feedback and mix.
    for (const EffectStage& st : def.stages)
        if (st.kind == EffectStage::Kind::Echo) end += double(st.a) * 64;  // at most 64 repeats ring out
    return end;
}

// Good for one text: run() moves the result out, and names_ is not cleared afterwards.
class EffectParser {
  public:
    EffectParser(std::string_view fileName) : file_(fileName) {}

    EffectFile run(std::string_view text) {
        LineCursor cursor(text);
        TextLine line;
        while (cursor.next(line)) {
            const auto tokens = SplitWords(line);
            if (!tokens.empty()) parseLine(tokens, line.number);
        }
        // No [name] line follows the last effect, so it is closed here.
        finish();
        // out_ is a member, so without the move it would be copied.
        return std::move(out_);
    }

  private:
    std::string file_;
    EffectFile out_;
    EffectDef current_;
    bool open_ = false;
    // Set by error() and cleared by the next [name]; finish() drops the effect while it is set.
    bool broken_ = false;
    // Clip names and aliases together, including those of effects that were dropped.
    std::set<std::string, std::less<>> names_;

    void error(int line, int column, std::string message) {
        out_.errors.push_back({file_, line, column, std::move(message)});
        broken_ = true;
    }

    // A name stays claimed even if its effect turns out broken, so a second use is still reported.
    bool claimName(std::string_view name, int line, int column) {
        if (name.size() < 2) {
            error(line, column, "a clip needs a name");
            return false;
        }
        if (!names_.emplace(name).second) {
            error(line, column, "the clip name " + Quoted(name) + " is used twice");
            return false;
        }
        return true;
    }

    // Does nothing while no effect is open, as at the first [name] or in an empty text. Each check
    // runs only if nothing failed before it, so an effect gets at most one error from here.
    void finish() {
        if (!open_) return;
        // A voice line that failed has already set broken_, so this speaks only when there was no
        // voice line at all.
        if (!broken_ && current_.voices.empty())
            error(current_.line, 1, "effect " + Quoted(current_.name) + " has no voice");
        if (!broken_ && current_.loop && current_.loopLength <= 0.0f)
            error(current_.line, 1, "looping effect " + Quoted(current_.name) + " needs a length");
        if (!broken_) {
            // Every voice, repeat and echo tail is rendered when the game starts: its length is memory.
            const double seconds = effectSeconds(current_);
            if (seconds > kMaxEffectSeconds) {
                char text[96];
                // The effect name is joined on outside the buffer, since its length has no bound.
                std::snprintf(text, sizeof text, " would sound for %.0f seconds; an effect lasts at most %.0f",
                              seconds, double(kMaxEffectSeconds));
                error(current_.line, 1, "effect " + Quoted(current_.name) + text);
            }
        }
        if (!broken_) out_.effects.push_back(std::move(current_));
        // Reset on both paths: the next effect must start from the defaults, and a moved-from
        // record holds unspecified values.
        current_ = {};
        open_ = false;
    }

    // Needs at least one word in t; run() skips lines without any.
    void parseLine(const std::vector<Token>& t, int line) {
        const std::string_view head = t[0].text;
        if (head.front() == '[') {
            // Must come before broken_ is cleared, because it reads the flag for the effect that
            // ends here.
            finish();
            broken_ = false;
            // Opened before the header is checked, so the lines under a bad header are still
            // parsed as part of an effect.
            open_ = true;
            current_.file = file_;
            current_.line = line;
            // A lone "[" fails here, so the substr() below has two brackets to strip. "[]" passes
            // and gives an empty name, which claimName() refuses.
            if (head.back() != ']' || t.size() != 1) {
                error(line, t[0].column, "an effect starts with [name] alone on its line");
                return;
            }
            current_.name = std::string(head.substr(1, head.size() - 2));
            claimName(current_.name, line, t[0].column);
            return;
        }
        if (!open_) {
            error(line, t[0].column, Quoted(head) + " before the first [name]");
            broken_ = false;  // nothing to drop yet
            return;
        }
        if (head == "alias") return parseAlias(t, line);
        // A second family, level or loop line in one effect replaces the first.
        if (head == "family") {
            if (t.size() != 2) return error(line, t[0].column, "'family' takes one name");
            current_.family = std::string(t[1].text);
            return;
        }
        if (head == "level") {
            // The number is read straight into current_, so one out of range can stay there; the
            // error drops the effect before it is used.
            if (t.size() != 2 || !ParseNumber(t[1].text, current_.level) || current_.level > -1.0f ||
                current_.level < -60.0f)
                return error(line, t[0].column, "'level' takes one loudness in dBFS between -60 and -1");
            return;
        }
        if (head == "loop") {
            if (t.size() != 2 || !ParseNumber(t[1].text, current_.loopLength) ||
                current_.loopLength < 0.05f || current_.loopLength > 30.0f)
                return error(line, t[0].column, "'loop' takes the loop length in seconds (0.05 to 30)");
            current_.loop = true;
            return;
        }
        if (head == "voice") return parseVoice(t, line);
        if (head == "lowpass") return parseCutoff(t, line, EffectStage::Kind::Lowpass);
        if (head == "highpass") return parseCutoff(t, line, EffectStage::Kind::Highpass);
        if (head == "echo") return parseStage(t, line, EffectStage::Kind::Echo, {"delay", "feedback", "mix"});
        if (head == "crush") return parseStage(t, line, EffectStage::Kind::Crush, {"bits", "rate"});
        error(line, t[0].column,
              "unknown word '" + std::string(head) +
                  "' (expected alias, family, level, loop, voice, lowpass, highpass, echo or crush)");
    }

    void parseAlias(const std::vector<Token>& t, int line) {
        if (t.size() < 2) return error(line, t[0].column, "'alias' takes one or more clip names");
        // A refused alias does not end the loop, so each bad one on the line gets its own error.
        for (size_t i = 1; i < t.size(); ++i)
            if (claimName(t[i].text, line, t[i].column)) current_.aliases.emplace_back(t[i].text);
    }

    // "lowpass 5000", "highpass 800": a filter stage with one cutoff in Hz.
    void parseCutoff(const std::vector<Token>& t, int line, EffectStage::Kind kind) {
        float cutoff = 0.0f;
        if (t.size() != 2 || !ParseNumber(t[1].text, cutoff) || cutoff < 20.0f || cutoff > 20000.0f)
            return error(line, t[0].column, "'" + std::string(t[0].text) + "' takes one cutoff in Hz (20 to 20000)");
        current_.stages.push_back({kind, cutoff});
    }

    void parseStage(const std::vector<Token>& t, int line, EffectStage::Kind kind,
                    std::initializer_list<std::string_view> keys) {
        EffectStage st{kind};
        // Keys and slots match by position: for echo, "feedback" is found at k = 1 and lands in
        // st.b. The pointers stay valid when st is assigned below, since it remains the same
        // object.
        float* slots[] = {&st.a, &st.b, &st.c};
        // Keys left out keep these values: "echo delay=0.09" gives 0.09, 0.3, 0.3.
        if (kind == EffectStage::Kind::Echo) st = {kind, 0.1f, 0.3f, 0.3f};
        if (kind == EffectStage::Kind::Crush) st = {kind, 8.0f, 0.0f};
        for (size_t i = 1; i < t.size(); ++i) {
            std::string_view key, value;
            if (!splitKeyValue(t[i].text, key, value))
                return error(line, t[i].column, "expected key=value, found " + Quoted(t[i].text));
            size_t k = 0;
            for (auto name : keys) {
                if (name == key) break;
                ++k;
            }
            if (k == keys.size())
                return error(line, t[i].column,
                             "unknown key " + Quoted(key) + " for " + Quoted(t[0].text));
            // Zero passes here; the checks after the loop refuse it where it is not allowed, as
            // for delay and bits.
            if (!ParseNumber(value, *slots[k]) || *slots[k] < 0.0f)
                return error(line, t[i].column, Quoted(key) + " expects a positive number");
        }
        if (kind == EffectStage::Kind::Echo && (st.b >= 1.0f || st.a <= 0.0f || st.a > 1.0f || st.c > 1.0f))
            return error(line, t[0].column,
                         "echo needs a delay above 0 and at most 1 second, a feedback below 1 and a mix of at most 1");
        // The range tests come first, so the int conversion never sees a number too large for it.
        // bits=6.5 fails because it converts to 6.
        if (kind == EffectStage::Kind::Crush &&
            (st.a < 2.0f || st.a > 16.0f || st.a != float(int(st.a)) || st.b > 48000.0f))
            return error(line, t[0].column,
                         "crush needs bits, a whole number from 2 to 16, and a rate of at most 48000 (0: none)");
        current_.stages.push_back(st);
    }

    // The voice is built in a local and added only when the whole line is good.
    void parseVoice(const std::vector<Token>& t, int line) {
        if (t.size() < 2) return error(line, t[0].column, "'voice' needs a wave name");
        EffectVoice ev;
        if (!parseWave(t[1].text, ev.params.wave))
            return error(line, t[1].column,
                         "unknown wave '" + std::string(t[1].text) +
                             "' (expected square, triangle, saw, sine, noise or table)");
        ev.params.seed = uint32_t(line * 7919 + current_.voices.size() * 31 + 1);
        for (size_t i = 2; i < t.size(); ++i) {
            std::string_view key, value;
            if (!splitKeyValue(t[i].text, key, value))
                return error(line, t[i].column, "expected key=value, found " + Quoted(t[i].text));
            std::string message;
            // The voice's own keys are tried first. A result that is neither Bad nor Ok falls
            // through to the repeat keys below.
            const KeyResult r = setVoiceKey(ev.params, key, value, message);
            if (r == KeyResult::Bad) return error(line, t[i].column, message);
            if (r == KeyResult::Ok) continue;
            float x = 0.0f;
            if (!ParseNumber(value, x))
                return error(line, t[i].column, Quoted(key) + " expects a number");
            // Each branch tests key and range together, so repeat=2.5 misses its own branch and
            // ends at "is out of range", while a key that matches no name ends at "unknown voice
            // key".
            if (key == "repeat" && x >= 1.0f && x <= 64.0f && x == float(int(x)))
                ev.repeat = int(x);
            else if (key == "every" && x > 0.0f && x <= 10.0f)
                ev.every = x;
            else if (key == "step" && x >= -24.0f && x <= 24.0f)
                ev.step = x;
            else if (key == "fade" && x >= 0.0f && x <= 2.0f)
                ev.fade = x;
            else if (key == "repeat" || key == "every" || key == "step" || key == "fade")
                return error(line, t[i].column, Quoted(key) + " is out of range");
            else
                return error(line, t[i].column, "unknown voice key " + Quoted(key));
        }
        // Checked after the loop because table= may stand anywhere among the keys.
        if (ev.params.wave == Wave::Table && ev.params.table.empty())
            return error(line, t[1].column, "a table voice needs table=v1,v2,...");
        current_.voices.push_back(std::move(ev));
    }
};

}  // namespace

// Each call has its own parser, so a name used in two files is not noticed here.
EffectFile parseEffects(std::string_view text, std::string_view fileName) {
    return EffectParser(fileName).run(text);
}

}  // namespace hl
