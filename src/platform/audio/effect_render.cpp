#include <algorithm>
#include <cmath>

#include "platform/audio/clip_analysis.h"
#include "platform/audio/dsp.h"
#include "platform/audio/effect_def.h"

namespace hl {

namespace {

// Every clip stays at or below -1 dBFS; a little headroom below that absorbs resampling overshoot.
constexpr float kPeakCeilingDb = -1.2f;

}  // namespace

AudioClip renderEffect(const EffectDef& def, int sampleRate) {
    AudioClip clip;
    clip.name = def.name;
    clip.sampleRate = sampleRate;
    clip.loop = def.loop;
    std::vector<float>& s = clip.samples;

    for (const EffectVoice& ev : def.voices) {
        VoiceParams p = ev.params;
        for (int i = 0; i < ev.repeat; ++i) {
            const float ratio = std::exp2(ev.step * float(i) / 12.0f);
            VoiceParams r = p;
            r.start = p.start + ev.every * float(i);
            r.freqStart *= ratio;
            r.freqEnd *= ratio;
            r.volume = p.volume * std::pow(ev.fade, float(i));
            r.seed = p.seed + uint32_t(i) * 977u;
            renderVoice(r, sampleRate, s);
        }
    }

    // Processing runs before a loop is folded: filter and echo tails then ring past the end and wrap onto
    // the start exactly as they would when the clip repeats.
    s.resize(s.size() + size_t(sampleRate) / 20, 0.0f);
    for (const EffectStage& st : def.stages) {
        switch (st.kind) {
            case EffectStage::Kind::Lowpass:
                dsp::lowpass(s, st.a, sampleRate);
                break;
            case EffectStage::Kind::Highpass:
                dsp::highpass(s, st.a, sampleRate);
                break;
            case EffectStage::Kind::Echo:
                dsp::echo(s, st.a, st.b, st.c, sampleRate);
                break;
            case EffectStage::Kind::Crush:
                dsp::crush(s, int(st.a), st.b, sampleRate);
                break;
        }
    }
    if (def.loop) dsp::wrapTail(s, size_t(std::lround(def.loopLength * float(sampleRate))));
    if (def.loop) {
        dsp::removeDcLooped(s, sampleRate);
    } else {
        dsp::removeDc(s, sampleRate);
        dsp::trimAndFadeOut(s, 1e-4f, 0.004f, sampleRate);
    }

    const float loud = analysis::shortTermLoudnessDb(s, sampleRate);
    const float pk = analysis::peak(s);
    if (pk > 0.0f) {
        float gain = analysis::fromDb(def.level - loud);
        gain = std::min(gain, analysis::fromDb(kPeakCeilingDb) / pk);
        dsp::scale(s, gain);
    }
    return clip;
}

}  // namespace hl
