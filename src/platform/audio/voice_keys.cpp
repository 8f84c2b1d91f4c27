/*
 * Turns the key=value words of a sound description into VoiceParams fields. splitKeyValue cuts a
 * word in two, and setVoiceKey picks the field for the key and has number parse the value, check
 * its range and word the error. The result tells a refused value from a key that is not known
 * here, so a caller can handle further keys of its own.
 */
#include "platform/audio/voice_keys.h"

#include <cstdio>

#include "platform/audio/text_source.h"

namespace hl {

// Names must match exactly, in lower case; out is left alone when none does.
bool parseWave(std::string_view name, Wave& out) {
    struct Entry {
        std::string_view name;
        Wave wave;
    };
    static constexpr Entry kWaves[] = {{"square", Wave::Square}, {"triangle", Wave::Triangle},
                                       {"saw", Wave::Saw},       {"sine", Wave::Sine},
                                       {"noise", Wave::Noise},   {"table", Wave::Table}};
    for (const auto& e : kWaves)
        if (e.name == name) {
            out = e.wave;
            return true;
        }
    return false;
}

bool splitKeyValue(std::string_view token, std::string_view& key, std::string_view& value) {
    const size_t eq = token.find('=');
    // Both sides must hold something, so "a=" and "=5" are refused. The first '=' divides: "a=b=c"
    // gives key "a" and value "b=c".
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == token.size()) return false;
    key = token.substr(0, eq);
    value = token.substr(eq + 1);
    return true;
}

namespace {

bool number(std::string_view key, std::string_view value, float& out, std::string& error, float lo,
            float hi) {
    float v = 0.0f;
    if (!ParseNumber(value, v)) {
        error = Quoted(key) + " expects a number, found " + Quoted(value);
        return false;
    }
    // Both bounds are themselves allowed. out is written only after this check, so a refused value
    // leaves the field as it was.
    if (v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, " must lie between %g and %g, found ", double(lo), double(hi));
        error = Quoted(key) + range + Quoted(value);
        return false;
    }
    out = v;
    return true;
}

}  // namespace

KeyResult setVoiceKey(VoiceParams& v, std::string_view key, std::string_view value, std::string& error) {
    auto num = [&](float& field, float lo, float hi) {
        return number(key, value, field, error, lo, hi) ? KeyResult::Ok : KeyResult::Bad;
    };
    if (key == "freq") {
        // "440..220" is cut at index 3 into a start of 440 and an end of 220. A single number sets
        // both ends, which means no slide.
        const size_t dots = value.find("..");
        if (dots == std::string_view::npos) {
            if (!number(key, value, v.freqStart, error, 1.0f, 30000.0f)) return KeyResult::Bad;
            v.freqEnd = v.freqStart;
            return KeyResult::Ok;
        }
        // If the second number is refused, freqStart has already changed: after Bad, v may hold
        // part of the new value.
        if (!number(key, value.substr(0, dots), v.freqStart, error, 1.0f, 30000.0f) ||
            !number(key, value.substr(dots + 2), v.freqEnd, error, 1.0f, 30000.0f))
            return KeyResult::Bad;
        return KeyResult::Ok;
    }
    if (key == "duty") return num(v.duty, 0.05f, 0.95f);
    if (key == "slide") return num(v.slideTime, 0.0f, 60.0f);
    if (key == "vib") return num(v.vibratoDepth, 0.0f, 12.0f);
    if (key == "vibrate") return num(v.vibratoRate, 0.0f, 40.0f);
    if (key == "vibdelay") return num(v.vibratoDelay, 0.0f, 10.0f);
    if (key == "a") return num(v.env.attack, 0.0f, 10.0f);
    if (key == "d") return num(v.env.decay, 0.0f, 10.0f);
    if (key == "s") return num(v.env.sustain, 0.0f, 1.0f);
    if (key == "r") return num(v.env.release, 0.0f, 10.0f);
    if (key == "hold") return num(v.hold, 0.0f, 60.0f);
    if (key == "vol") return num(v.volume, 0.0f, 4.0f);
    // The lower bound is 10, so the 0 that means unfiltered cannot be written; leaving the key out
    // keeps the field's earlier value.
    if (key == "lp") return num(v.lowpass, 10.0f, 20000.0f);
    if (key == "lpend") return num(v.lowpassEnd, 10.0f, 20000.0f);
    if (key == "start") return num(v.start, 0.0f, 60.0f);
    if (key == "seed") {
        int s = 0;
        // Only positive values pass, so the cast to unsigned below cannot change the number.
        if (!ParseWhole(value, s) || s <= 0) {
            error = "'seed' expects a positive whole number, found " + Quoted(value);
            return KeyResult::Bad;
        }
        v.seed = uint32_t(s);
        return KeyResult::Ok;
    }
    if (key == "table") {
        // A repeated key replaces the earlier table instead of adding to it. A refused value later
        // in the list leaves the entries read before it.
        v.table.clear();
        size_t pos = 0;
        // For "0,1" the comma at 1 ends the first piece and the text's end at 3 the second; pos
        // then becomes 4 and the loop stops. After a trailing comma, one more empty piece goes to
        // number.
        while (pos <= value.size()) {
            size_t comma = value.find(',', pos);
            if (comma == std::string_view::npos) comma = value.size();
            float x = 0.0f;
            if (!number(key, value.substr(pos, comma - pos), x, error, -1.0f, 1.0f)) return KeyResult::Bad;
            v.table.push_back(x);
            pos = comma + 1;
        }
        if (v.table.size() < 2) {
            error = "'table' needs at least two values";
            return KeyResult::Bad;
        }
        return KeyResult::Ok;
    }
    // Neither v nor error has been touched when this is reached.
    return KeyResult::Unknown;
}

}  // namespace hl
