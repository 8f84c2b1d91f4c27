// The sound's costs: start-up (every effect rendered, every song parsed), one world song rendered, and one
// second of mixing with ten sources playing.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "frame/log.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/mixer.h"
#include "platform/audio/song.h"

namespace hl {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(HEARTLEAP_SOURCE_DIR) / "assets";

// What the game pays before its first frame: the library made, effects rendered, songs parsed only.
void BM_AudioStartup(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        AudioClips clips(kAssets);
        benchmark::DoNotOptimize(clips.get("snd_jump"));
    }
}
BENCHMARK(BM_AudioStartup)->Unit(benchmark::kMillisecond);

// One world song (about 55 s of music), as the background thread renders it.
void BM_RenderSong(benchmark::State& state) {
    Log::setEcho(false);
    std::string text, error;
    const auto path = kAssets / "music" / "snd_music1.song";
    if (!ReadTextFile(path, text, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const SongFile song = parseSong(text, path.string(), "snd_music1");
    if (!song.errors.empty()) {
        state.SkipWithError(song.errors.front().text().c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        AudioClip clip = renderSong(song.song);
        seconds = clip.length();
        benchmark::DoNotOptimize(clip.samples.data());
    }
    state.counters["music_seconds"] = seconds;
}
BENCHMARK(BM_RenderSong)->Unit(benchmark::kMillisecond);

// One second of output at 44.1 kHz in device-sized blocks, with ten sources at varied pitches (the
// effects ring) over a looping music source.
void BM_MixOneSecondTenSources(benchmark::State& state) {
    Log::setEcho(false);
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(kAudioSampleRate);
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = float(i % 100) / 200.0f - 0.25f;
    Mixer mixer;
    std::vector<MixerSource> sources;
    for (int i = 0; i < 10; ++i) {
        sources.push_back(mixer.createSource());
        sources.back().setClip(clip);
        sources.back().setLoop(true);
        sources.back().setPitch(0.95f + 0.01f * float(i));
        sources.back().setVolume(0.3f);
        sources.back().play();
    }
    constexpr int kBlock = 512;
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < kAudioSampleRate; done += kBlock)
            mixer.render(out.data(), kBlock, kAudioSampleRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneSecondTenSources)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hl
