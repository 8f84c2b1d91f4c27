/*
 * Writes clips as WAV files under the system's temporary folder and inspects what lands there. One
 * hand-made clip is read back as bytes to check header fields and sample scaling; a small library
 * built from text files then shows which clips get a file and how a failed export is reported.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "frame/log.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/wav_export.h"

namespace hl {
namespace {

// Copies four bytes in host order, which matches WAV's little-endian fields on a little-endian
// machine; at + 4 must not pass the end of b, so check its size first.
uint32_t read32(const std::string& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(WavExport, WritesSixteenBitMonoPcm) {
    AudioClip clip;
    clip.samples = {0.0f, 0.5f, -1.0f, 2.0f};
    const auto file = std::filesystem::temp_directory_path() / "hl_audio_test.wav";
    std::string error;
    ASSERT_TRUE(writeWav(clip, file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(read32(b, 24), 44100u);
    EXPECT_EQ(read32(b, 40), 8u);
    int16_t s[4];
    std::memcpy(s, b.data() + 44, 8);
    // Full scale is 32767 on both sides: 0.5 gives 16383.5, rounded up, and -1 stops short of
    // -32768.
    EXPECT_EQ(s[1], 16384);
    EXPECT_EQ(s[2], -32767);
    EXPECT_EQ(s[3], 32767);  // out-of-range values are clamped, not wrapped
    std::filesystem::remove(file);
}

TEST(WavExport, ExportsEveryClipOfTheLibraryAndReportsAnUnwritableFolder) {
    Log::setEcho(false);
    const auto root = std::filesystem::temp_directory_path() / "hl_audio_export_assets";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sounds");
    std::filesystem::create_directories(root / "music");
    std::ofstream(root / "sounds" / "a.sfx") << "[snd_a]\nalias snd_b\nvoice sine freq=440 hold=0.1\n";
    std::ofstream(root / "music" / "snd_t.song")
        << "tempo 120\ninstrument i sine\npattern p\n  i: c4 e4\nend\nplay p\n";
    AudioClips clips(root);
    const auto out = root / "out";
    // Two files for three names, since the alias snd_b gets none of its own.
    EXPECT_EQ(exportClipsAsWav(clips, out), 2);
    EXPECT_TRUE(std::filesystem::exists(out / "snd_a.wav"));
    EXPECT_TRUE(std::filesystem::exists(out / "snd_t.wav"));
    EXPECT_FALSE(std::filesystem::exists(out / "snd_b.wav"));

    Log::clearCaptured();
    std::ofstream(root / "blocker") << "a file where a folder should go";
    // A plain file in the path keeps the folder from being created, whatever the user's rights.
    EXPECT_EQ(exportClipsAsWav(clips, root / "blocker" / "sub"), 0);
    EXPECT_TRUE(Log::contains("blocker"));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace hl
