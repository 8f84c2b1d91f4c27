// Sound effects: any text gives effects or file:line:column errors, and every effect that parses renders.
// Effects longer than ten seconds are not rendered here: render time follows length, and length limits belong
// to the parser, which this target already covers.

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/effect_def.h"

namespace {

double effectSeconds(const hl::EffectDef& def) {
    double longest = def.loop ? def.loopLength : 0.0;
    for (const hl::EffectVoice& v : def.voices)
        longest = std::max(longest, double(v.params.start) + double(v.repeat - 1) * v.every + hl::voiceLength(v.params));
    return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const hl::EffectFile file =
        hl::parseEffects(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.sfx");
    for (const auto& e : file.errors) (void)e.text();
    for (const hl::EffectDef& def : file.effects) {
        const double seconds = effectSeconds(def);
        // A low rate keeps each render quick; the code paths are the same as at the game's rate.
        if (std::isfinite(seconds) && seconds >= 0 && seconds <= 10) (void)hl::renderEffect(def, 4000);
    }
    return 0;
}
