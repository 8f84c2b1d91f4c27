/*
 * Turns the .sfx and .song files under the asset folder into clips that are looked up by name. The
 * constructor parses them, gives each name to the first entry that claims it and renders the
 * effects at once; a song stays a parsed score until resolve() renders it under its entry's mutex.
 * A worker thread takes songs from queue_, which prefer() reorders, while get() may reach the same
 * song first; whoever comes second finds the finished clip. The name table does not change after
 * construction, so lookups take no lock.
 */
#include "platform/audio/audio_clips.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "frame/log.h"
#include "frame/text_reader.h"
#include "platform/audio/effect_def.h"

namespace hl {

namespace {

// A folder that cannot be opened gives an empty list through ec, which readSources() then records
// as an error. The extension is matched with its dot and in exact case.
std::vector<std::filesystem::path> filesWithExtension(const std::filesystem::path& dir,
                                                      std::string_view ext) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
    // Directory order is unspecified; sorting by path fixes which file wins when two claim the
    // same name.
    std::sort(files.begin(), files.end());
    return files;
}

// Songs the player hears first are warmed first.
int warmOrder(const std::string& name) {
    if (name == "snd_title") return 0;
    if (name == "snd_music1") return 1;
    return 2;
}

}  // namespace

// Appends to errors without clearing it and carries on past a bad file or an empty folder, so one
// failure does not hide the others.
AudioClips::Sources AudioClips::readSources(const std::filesystem::path& assetRoot,
                                            std::vector<SourceError>& errors) {
    Sources out;
    const auto read = [&](const std::filesystem::path& dir, std::string_view ext, const char* none, auto&& parse) {
        const auto files = filesWithExtension(dir, ext);
        if (files.empty()) errors.push_back({dir.string(), 0, 0, none});
        for (const auto& path : files) {
            std::string text, err;
            if (!ReadTextFile(path, text, err, "the sound source", kMaxSoundSourceBytes)) {
                errors.push_back({path.string(), 0, 0, err});
                continue;
            }
            parse(path, text);
        }
    };
    read(assetRoot / "sounds", ".sfx", "no sound effect files (*.sfx) found",
         [&](const std::filesystem::path& path, const std::string& text) {
             // An effect file with errors still yields the effects that parsed, whereas a song
             // file with any error yields nothing.
             EffectFile parsed = parseEffects(text, path.string());
             errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
             for (EffectDef& def : parsed.effects) out.effects.emplace_back(path.string(), std::move(def));
         });
    read(assetRoot / "music", ".song", "no music files (*.song) found",
         [&](const std::filesystem::path& path, const std::string& text) {
             SongFile parsed = parseSong(text, path.string(), path.stem().string());
             if (!parsed.errors.empty())
                 errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
             else
                 out.songs.emplace_back(path.string(), std::move(parsed.song));
         });
    return out;
}

AudioClips::AudioClips(const std::filesystem::path& assetRoot) {
    Sources sources = readSources(assetRoot, errors_);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto& [file, def] : sources.effects) {
        // Held by pointer because byName_ keeps the entry's raw address, which must stay the same
        // while entries_ grows.
        auto entry = std::make_unique<Entry>();
        entry->primary = def.name;
        const std::string where = file + ":" + std::to_string(def.line);
        // Losing the primary name drops the whole clip before it is rendered, and the entry can be
        // freed since no name points at it. Losing an alias below drops that alias alone. Effects
        // are named before songs, so an effect wins a name that a song also uses.
        if (!addName(def.name, entry.get(), where)) continue;
        for (const std::string& a : def.aliases) addName(a, entry.get(), where);
        entry->clip = std::make_shared<AudioClip>(renderEffect(def));
        entries_.push_back(std::move(entry));
    }
    // Covers naming and rendering the effects but not reading the files, as t0 is taken after
    // readSources().
    effectSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (auto& [file, song] : sources.songs) {
        auto entry = std::make_unique<Entry>();
        entry->primary = song.name;
        // The song is moved from here, so its name is copied out first and read from the entry
        // afterwards.
        entry->song = std::make_unique<Song>(std::move(song));
        if (!addName(entry->primary, entry.get(), file)) continue;
        for (const std::string& a : entry->song->aliases) addName(a, entry.get(), file);
        entries_.push_back(std::move(entry));
    }
    for (const SourceError& e : errors_) Log::error(e.text());
}

AudioClips::~AudioClips() {
    // The flag must be set before the join, or the join would wait for the whole queue to render.
    // Joining here also ends the worker before the entries and the queue it uses are destroyed.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

// Follows the constructor's naming rules without making entries: effects first, then songs, and a
// clip that loses its primary name adds no aliases. A change to the rules there has to be made
// here too. The set both drops duplicates and sorts.
std::vector<std::string> AudioClips::namesIn(const std::filesystem::path& assetRoot) {
    std::vector<SourceError> errors;  // the game's own load reports them
    Sources sources = readSources(assetRoot, errors);
    std::set<std::string> names;
    for (const auto& [file, def] : sources.effects) {
        if (!names.insert(def.name).second) continue;  // the first file to take a name keeps it
        names.insert(def.aliases.begin(), def.aliases.end());
    }
    for (const auto& [file, song] : sources.songs) {
        if (!names.insert(song.name).second) continue;
        names.insert(song.aliases.begin(), song.aliases.end());
    }
    return {names.begin(), names.end()};
}

// The first claim stands, because emplace leaves an existing key alone. A refusal is recorded in
// errors_ and returned, so the caller can decide whether the clip survives it.
bool AudioClips::addName(const std::string& name, Entry* entry, const std::string& where) {
    if (!byName_.emplace(name, entry).second) {
        errors_.push_back(
            {where, 0, 0, "the clip name '" + name + "' is already taken by another file; ignored"});
        return false;
    }
    return true;
}

ClipPtr AudioClips::resolve(Entry& e, const std::atomic<bool>* cancel) {
    if (!e.song) return e.clip;  // effects are rendered up front and never change
    // Held through the whole render, so a second thread asking for this song waits and then gets
    // the same clip instead of rendering it again.
    std::lock_guard lock(e.mutex);
    if (!e.clip) {
        AudioClip clip = renderSong(*e.song, kAudioSampleRate, cancel);
        // A cancelled render may be incomplete, so it is thrown away and never stored. Only
        // callers that pass a cancel flag can get null for this reason.
        if (cancel && *cancel) return nullptr;  // shutting down: leave it unrendered
        e.clip = std::make_shared<AudioClip>(std::move(clip));
    }
    return e.clip;
}

// Keeps one silent clip per unknown name. The cache is searched before logging, so a name asked
// for every frame is logged once, and the lock keeps two threads from both reporting it.
ClipPtr AudioClips::missing(std::string_view name) {
    std::lock_guard lock(missingMutex_);
    auto it = missing_.find(std::string(name));
    if (it != missing_.end()) return it->second;
    Log::error("audio clip '" + std::string(name) + "' does not exist; playing silence instead");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    missing_.emplace(std::string(name), clip);
    return clip;
}

// For a song that is not rendered yet this blocks until it is, whether the render runs here or on
// the worker.
ClipPtr AudioClips::get(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return missing(name);
    return resolve(*it->second);
}

bool AudioClips::has(std::string_view name) const {
    return byName_.count(std::string(name)) > 0;
}

std::vector<std::string> AudioClips::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : byName_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> AudioClips::clipNames() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e->primary);
    std::sort(out.begin(), out.end());
    return out;
}

// An alias may be passed as well as the primary name, and both give the same list: if b and c are
// aliases of a, asking for a or b returns b and c. An unknown name gives an empty list.
std::vector<std::string> AudioClips::aliasesOf(std::string_view name) const {
    std::vector<std::string> out;
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return out;
    for (const auto& [n, entry] : byName_)
        if (entry == it->second && n != entry->primary) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

void AudioClips::startBackgroundRendering() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads (they would need cross-origin isolation from every server the page
    // is put on): each song renders on the main thread when it is first played, as get() does anyway.
    return;
#endif
    // Assigning to a thread that is still joinable would terminate the program. The worker stays
    // joinable after it has finished, so a second call does nothing.
    if (worker_.joinable()) return;
    std::vector<Entry*> songs;
    for (const auto& e : entries_)
        if (e->song) songs.push_back(e.get());
    // Stable, so songs of equal rank keep their load order: snd_boss, snd_music1, snd_title
    // becomes snd_title, snd_music1, snd_boss.
    std::stable_sort(songs.begin(), songs.end(),
                     [](Entry* a, Entry* b) { return warmOrder(a->primary) < warmOrder(b->primary); });
    {
        std::lock_guard lock(queueMutex_);
        // A song asked for before the start keeps its place at the front.
        for (Entry* e : songs)
            if (std::find(queue_.begin(), queue_.end(), e) == queue_.end()) queue_.push_back(e);
    }
    worker_ = std::thread([this] {
        for (;;) {
            Entry* e = nullptr;
            {
                // Released before resolve() runs, so prefer() and pendingSongs() never wait for a
                // render.
                std::lock_guard lock(queueMutex_);
                if (queue_.empty()) return;
                e = queue_.front();
                queue_.pop_front();
            }
            if (stop_) return;
            resolve(*e, &stop_);
        }
    });
}

// Moves an unrendered song to the front of the queue; effects and unknown names are ignored. It
// may be called before the worker starts, as startBackgroundRendering() keeps what is already
// queued.
void AudioClips::prefer(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end() || !it->second->song) return;
    Entry* e = it->second;
    {
        // A song being rendered right now holds its lock: it is as far forward as it can be.
        std::unique_lock entry(e->mutex, std::try_to_lock);
        if (!entry.owns_lock() || e->clip) return;
    }
    std::lock_guard lock(queueMutex_);
    // Removing the song first keeps it in the queue at most once. If the worker has just taken it,
    // the extra entry costs little, since resolve() then finds the clip made.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), e), queue_.end());
    queue_.push_front(e);
}

// A song leaves the queue before its render begins, so the one in progress is not listed.
std::vector<std::string> AudioClips::pendingSongs() const {
    std::lock_guard lock(queueMutex_);
    std::vector<std::string> out;
    for (const Entry* e : queue_) out.push_back(e->primary);
    return out;
}

// Renders on the calling thread, passing over finished clips and waiting for a song the worker is
// busy with.
void AudioClips::renderAll() {
    for (const auto& e : entries_) resolve(*e);
}

// A non-empty environment variable is returned as it stands, without checking that the folder
// exists.
std::filesystem::path findAssetRoot() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HEARTLEAP_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        // Copied into a path first, because the string from SDL has to be freed by the caller.
        const fs::path exe(base);
        SDL_free(base);
        // an installed game keeps assets/ beside itself; a build tree has it three folders up (build/src/app)
        for (const fs::path& p : {exe / "assets", exe / ".." / "assets", exe / ".." / ".." / "assets",
                                  exe / ".." / ".." / ".." / "assets"})
            if (fs::is_directory(p / "sounds", ec)) return fs::weakly_canonical(p, ec);
    }
    // Relative to the working directory, and also unchecked.
    return fs::path("assets");
}

}  // namespace hl
