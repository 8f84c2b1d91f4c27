// The sound's costs: start-up (every source parsed, nothing rendered), the largest effect's render (paid
// when a level first names it), one world song rendered whole (tools only) and streamed a second at a time
// as the device asks, and one second of mixing with ten sources playing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "frame/log.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/mixer.h"
#include "platform/audio/effect_def.h"
#include "platform/audio/song.h"
#include "platform/audio/song_stream.h"

namespace hl {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(HEARTLEAP_SOURCE_DIR) / "assets";

// What the game pays before its first frame: the library made, every source read and parsed.
void BM_AudioStartup(benchmark::State& state) {
    Log::setEcho(false);
    for (auto _ : state) {
        AudioClips clips(kAssets);
        benchmark::DoNotOptimize(clips.has("snd_jump"));
    }
}
BENCHMARK(BM_AudioStartup)->Unit(benchmark::kMillisecond);

// Every effect the game's sound files define.
std::vector<EffectDef> GameEffects() {
    std::vector<EffectDef> defs;
    for (const auto& file : std::filesystem::directory_iterator(kAssets / "sounds")) {
        std::string text, error;
        if (ReadTextFile(file.path(), text, error))
            for (EffectDef& d : parseEffects(text, file.path().string()).effects) defs.push_back(std::move(d));
    }
    return defs;
}

// The effect that takes longest to render: what the first level to name it pays for it, once.
void BM_LargestEffectRender(benchmark::State& state) {
    Log::setEcho(false);
    const std::vector<EffectDef> defs = GameEffects();
    if (defs.empty()) {
        state.SkipWithError("no effects found");
        return;
    }
    // The longest to render is, near enough, the one with the most voice-seconds: time each once to pick it.
    size_t largest = 0;
    double slowest = 0;
    for (size_t i = 0; i < defs.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(renderEffect(defs[i]).samples.data());
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (t > slowest) slowest = t, largest = i;
    }
    state.SetLabel(defs[largest].name);
    for (auto _ : state) benchmark::DoNotOptimize(renderEffect(defs[largest]).samples.data());
}
BENCHMARK(BM_LargestEffectRender)->Unit(benchmark::kMicrosecond);

// Every effect of the game rendered once: what rendering them all at start used to cost.
void BM_AllEffectsRender(benchmark::State& state) {
    Log::setEcho(false);
    const std::vector<EffectDef> defs = GameEffects();
    for (auto _ : state)
        for (const EffectDef& d : defs) benchmark::DoNotOptimize(renderEffect(d).samples.data());
    state.counters["effects"] = double(defs.size());
}
BENCHMARK(BM_AllEffectsRender)->Unit(benchmark::kMillisecond);

bool readSong(benchmark::State& state, const char* name, Song& out) {
    std::string text, error;
    const auto path = kAssets / "music" / (std::string(name) + ".song");
    if (!ReadTextFile(path, text, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    SongFile song = parseSong(text, path.string(), name);
    if (!song.errors.empty()) {
        state.SkipWithError(song.errors.front().text().c_str());
        return false;
    }
    out = std::move(song.song);
    return true;
}

// One second of a world song made as the device asks for it, in its 512-frame blocks: the audio thread's
// share of music, against the 1000 ms the second lasts.
void BM_StreamSongOneSecond(benchmark::State& state) {
    Log::setEcho(false);
    Song song;
    if (!readSong(state, "snd_music1", song)) return;
    const auto score = makeScore(song, song.gain);
    SongStream stream(score);
    std::vector<float> block(512);
    for (auto _ : state) {
        for (int done = 0; done < kAudioSampleRate; done += 512) stream.render(block.data(), block.size());
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_StreamSongOneSecond)->Unit(benchmark::kMillisecond);

// A world song laid out as a score: what the first level of a world pays when it names its song.
void BM_SongScore(benchmark::State& state) {
    Log::setEcho(false);
    Song song;
    if (!readSong(state, "snd_music1", song)) return;
    for (auto _ : state) benchmark::DoNotOptimize(makeScore(song, song.gain));
}
BENCHMARK(BM_SongScore)->Unit(benchmark::kMicrosecond);

// One world song (about 55 s of music) rendered whole, as the WAV export does.
void BM_RenderSong(benchmark::State& state) {
    Log::setEcho(false);
    Song song;
    if (!readSong(state, "snd_music1", song)) return;
    double seconds = 0;
    for (auto _ : state) {
        AudioClip clip = renderSong(song);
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
