#pragma once
// Sound effects as short parameter sets, read from our small text format (assets/sounds/*.sfx):
//
//   [snd_jump]                      a clip name starts an effect
//   alias snd_other                 more names for the same clip
//   family player                   effects of one family are set to one loudness
//   level -17                       that loudness: loudest 50 ms RMS, dBFS (default -18)
//   loop 1.2                        the clip repeats seamlessly every 1.2 seconds
//   voice square duty=0.25 freq=300..720 hold=0.12 a=0.003 r=0.06 ...   (see voice_keys.h)
//         repeat=4 every=0.125 step=2 fade=0.8                          repeats, pitch steps, decay
//   lowpass 5000                    whole-effect processing, in the order written (also highpass 800)
//   echo delay=0.09 feedback=0.3 mix=0.25
//   crush bits=6 rate=11025
//
// A bad line is reported as file:line:column and the effect it belongs to is left out.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/text_source.h"
#include "platform/audio/voice.h"

namespace hl {

struct EffectVoice {
    VoiceParams params;
    int repeat = 1;      ///< how many times the voice sounds
    float every = 0.1f;  ///< seconds between repeats
    float step = 0.0f;   ///< semitones added to the pitch on each repeat
    float fade = 1.0f;   ///< volume factor from one repeat to the next
};

struct EffectStage {
    enum class Kind { Lowpass, Highpass, Echo, Crush } kind;
    float a = 0, b = 0, c = 0;  ///< lowpass, highpass: cutoff; echo: delay, feedback, mix; crush: bits, rate
};

struct EffectDef {
    std::string name;
    std::vector<std::string> aliases;
    std::string family;
    float level = -18.0f;
    bool loop = false;
    float loopLength = 0.0f;
    std::vector<EffectVoice> voices;
    std::vector<EffectStage> stages;
    std::string file;
    int line = 0;
};

struct EffectFile {
    std::vector<EffectDef> effects;
    std::vector<SourceError> errors;
};

EffectFile parseEffects(std::string_view text, std::string_view fileName);

/// Renders an effect at `sampleRate`: voices, processing, DC removal, then set to its family loudness with
/// the peak kept at or below -1 dBFS.
AudioClip renderEffect(const EffectDef& def, int sampleRate = kAudioSampleRate);

}  // namespace hl
