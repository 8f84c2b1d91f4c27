#pragma once
// The clip library: every sound the game plays, by name ("snd_jump", "snd_music3").
//
// Effects (assets/sounds/*.sfx) are rendered when the library is made; they are small and take a few
// milliseconds. Songs (assets/music/*.song) are parsed then, but rendered on first use or by a background
// thread started with startBackgroundRendering(), so that the first frame is not held up by music. Any
// thread may call get(); a song that a caller asks for while it is being rendered is waited for, never
// rendered twice.
//
// A missing name is reported once in the log, naming it, and answered with an empty (silent) clip.

#include <atomic>
#include <filesystem>
#include <memory>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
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

    /// The clip of that name; never null. Renders a song now if it has not been rendered yet.
    ClipPtr get(std::string_view name);
    bool has(std::string_view name) const;

    /// Every name the library answers, aliases included, sorted.
    std::vector<std::string> names() const;
    /// One name per distinct clip (no aliases), sorted.
    std::vector<std::string> clipNames() const;
    /// The other names of a clip.
    std::vector<std::string> aliasesOf(std::string_view name) const;

    /// Renders every song not yet rendered, title music first, on a thread of its own. Safe to call once;
    /// the destructor stops it within tens of milliseconds, leaving the song it was on unrendered.
    void startBackgroundRendering();
    /// Renders everything still missing on this thread (tools, exports and tests).
    void renderAll();
    /// Moves the song `name` (or the song an alias names) to the front of what the background thread has
    /// still to render: the loading screen asks for the coming level's music, so the level does not render
    /// it on the main thread when it starts. Nothing happens for an effect, a rendered song or a name that
    /// does not exist.
    void prefer(std::string_view name);
    /// The songs the background thread has still to render, next first.
    std::vector<std::string> pendingSongs() const;

    /// Every name a library made from `assetRoot` would answer, aliases included, sorted: the sources are
    /// read, nothing is rendered and no device is needed (the level check's name tables).
    static std::vector<std::string> namesIn(const std::filesystem::path& assetRoot);

    /// Parse and file errors met while loading, in the order found.
    const std::vector<SourceError>& errors() const { return errors_; }
    /// Seconds spent rendering effects in the constructor.
    double effectRenderSeconds() const { return effectSeconds_; }

  private:
    struct Entry {
        std::string primary;  // the clip's own name (an alias points at it)
        ClipPtr clip;         // set once rendered; guarded by mutex for songs
        std::unique_ptr<Song> song;
        std::mutex mutex;
    };

    struct Sources {
        std::vector<std::pair<std::string, EffectDef>> effects;  // with the file each came from
        std::vector<std::pair<std::string, Song>> songs;
    };
    static Sources readSources(const std::filesystem::path& assetRoot, std::vector<SourceError>& errors);
    bool addName(const std::string& name, Entry* entry, const std::string& where);
    ClipPtr resolve(Entry& e, const std::atomic<bool>* cancel = nullptr);
    ClipPtr missing(std::string_view name);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, Entry*> byName_;
    std::vector<SourceError> errors_;
    double effectSeconds_ = 0;

    std::mutex missingMutex_;
    std::unordered_map<std::string, ClipPtr> missing_;

    std::atomic<bool> stop_{false};
    mutable std::mutex queueMutex_;
    std::deque<Entry*> queue_;  // songs the worker has still to render, next first
    std::thread worker_;
};

/// Where the game's assets are: $HEARTLEAP_ASSETS, else an assets/ folder beside the executable or one
/// level up, else ./assets.
std::filesystem::path findAssetRoot();

}  // namespace hl
