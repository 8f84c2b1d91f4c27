#pragma once
// The clip library: every sound the game plays, by name ("snd_jump", "snd_music3").
//
// Sources are read and parsed when the library is made, which costs a few milliseconds; nothing is
// rendered then. An effect (assets/sounds/*.sfx) is rendered the first time it is asked for, which a level
// does when it is built, not when the sound first plays: the largest takes about a millisecond. A song
// (assets/music/*.song) becomes a score that the mixer synthesises while it plays (song_stream.h); no song
// is ever rendered whole for the game. Any thread may call get(); a clip asked for by two threads at once
// is made once.
//
// A missing name is reported once in the log, naming it, and answered with an empty (silent) clip.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/effect_def.h"
#include "platform/audio/song.h"
#include "platform/audio/text_source.h"

namespace hl {

class AudioClips {
  public:
    /// Reads all sound sources under `assetRoot` (the folder holding sounds/ and music/). Errors in them are
    /// logged as file:line:column and leave only the broken clips out.
    explicit AudioClips(const std::filesystem::path& assetRoot);
    ~AudioClips();
    AudioClips(const AudioClips&) = delete;
    AudioClips& operator=(const AudioClips&) = delete;

    /// The clip of that name; never null. An effect is rendered now if it has not been yet; a song's clip
    /// is its score, to be streamed.
    ClipPtr get(std::string_view name);
    /// The clip as samples, a song rendered whole (exports, tests); never null.
    ClipPtr rendered(std::string_view name);
    bool has(std::string_view name) const;

    /// Every name the library answers, aliases included, sorted.
    std::vector<std::string> names() const;
    /// One name per distinct clip (no aliases), sorted.
    std::vector<std::string> clipNames() const;
    /// The other names of a clip.
    std::vector<std::string> aliasesOf(std::string_view name) const;

    /// Every name a library made from `assetRoot` would answer, aliases included, sorted: the sources are
    /// read, nothing is rendered and no device is needed (the level check's name tables).
    static std::vector<std::string> namesIn(const std::filesystem::path& assetRoot);

    /// Parse and file errors met while loading, in the order found.
    const std::vector<SourceError>& errors() const { return errors_; }

  private:
    struct Entry {
        std::string primary;  // the clip's own name (an alias points at it)
        std::string where;    // the file it came from
        std::optional<EffectDef> effect;
        std::unique_ptr<Song> song;
        std::mutex mutex;
        ClipPtr clip;  // made on first use, under the mutex
    };

    struct Sources {
        std::vector<std::pair<std::string, EffectDef>> effects;  // with the file each came from
        std::vector<std::pair<std::string, Song>> songs;
    };
    static Sources readSources(const std::filesystem::path& assetRoot, std::vector<SourceError>& errors);
    bool addName(const std::string& name, Entry* entry, const std::string& where);
    ClipPtr resolve(Entry& e);
    ClipPtr missing(std::string_view name);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, Entry*> byName_;
    std::vector<SourceError> errors_;

    std::mutex missingMutex_;
    std::unordered_map<std::string, ClipPtr> missing_;
};

/// Where the game's assets are: $HEARTLEAP_ASSETS, else an assets/ folder beside the executable or one
/// level up, else ./assets.
std::filesystem::path findAssetRoot();

}  // namespace hl
