#include "platform/audio/audio_clips.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "frame/log.h"
#include "frame/text_reader.h"
#include "platform/audio/effect_def.h"
#include "platform/audio/song_stream.h"

namespace hl {

namespace {

std::vector<std::filesystem::path> filesWithExtension(const std::filesystem::path& dir,
                                                      std::string_view ext) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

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
    for (auto& [file, def] : sources.effects) {
        auto entry = std::make_unique<Entry>();
        entry->primary = def.name;
        entry->where = file + ":" + std::to_string(def.line);
        if (!addName(def.name, entry.get(), entry->where)) continue;
        for (const std::string& a : def.aliases) addName(a, entry.get(), entry->where);
        entry->effect = std::move(def);
        entries_.push_back(std::move(entry));
    }
    for (auto& [file, song] : sources.songs) {
        auto entry = std::make_unique<Entry>();
        entry->primary = song.name;
        entry->where = file;
        entry->song = std::make_unique<Song>(std::move(song));
        if (!addName(entry->primary, entry.get(), file)) continue;
        for (const std::string& a : entry->song->aliases) addName(a, entry.get(), file);
        entries_.push_back(std::move(entry));
    }
    for (const SourceError& e : errors_) Log::error(e.text());
}

AudioClips::~AudioClips() = default;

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

bool AudioClips::addName(const std::string& name, Entry* entry, const std::string& where) {
    if (!byName_.emplace(name, entry).second) {
        errors_.push_back(
            {where, 0, 0, "the clip name '" + name + "' is already taken by another file; ignored"});
        return false;
    }
    return true;
}

ClipPtr AudioClips::resolve(Entry& e) {
    std::lock_guard lock(e.mutex);
    if (e.clip) return e.clip;
    if (e.effect) {
        e.clip = std::make_shared<AudioClip>(renderEffect(*e.effect));
        return e.clip;
    }
    float gain = e.song->gain;
    if (!(gain > 0)) {
        // Hearing the whole song first is the very cost streaming avoids; say how to spare it.
        gain = measureSongGain(*e.song);
        Log::error(e.where + ": no 'gain' line; measured " + std::to_string(gain) +
                   " (write 'gain " + std::to_string(gain) + "' in the file to skip this)");
    }
    e.clip = makeSongClip(*e.song, gain);
    return e.clip;
}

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

ClipPtr AudioClips::get(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return missing(name);
    return resolve(*it->second);
}

ClipPtr AudioClips::rendered(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return missing(name);
    const Entry& e = *it->second;
    if (!e.song) return resolve(*it->second);
    auto clip = std::make_shared<AudioClip>(renderSong(*e.song));
    clip->name = e.primary;
    return clip;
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

std::vector<std::string> AudioClips::aliasesOf(std::string_view name) const {
    std::vector<std::string> out;
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return out;
    for (const auto& [n, entry] : byName_)
        if (entry == it->second && n != entry->primary) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

std::filesystem::path findAssetRoot() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HEARTLEAP_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        const fs::path exe(base);
        SDL_free(base);
        // an installed game keeps assets/ beside itself; a build tree has it three folders up (build/src/app)
        for (const fs::path& p : {exe / "assets", exe / ".." / "assets", exe / ".." / ".." / "assets",
                                  exe / ".." / ".." / ".." / "assets"})
            if (fs::is_directory(p / "sounds", ec)) return fs::weakly_canonical(p, ec);
    }
    return fs::path("assets");
}

}  // namespace hl
