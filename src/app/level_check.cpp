/*
 * Checks level files for the command line and reports through lines on standard error, a closing
 * count and an exit code. Each file goes through the file check and, if that finds nothing, the
 * fairness check. A check of the whole folder also asks whether the levels together use the
 * placeable templates and have their menu pictures. SetUpGame registers those templates, so it has
 * to run before the coverage check.
 */
#include "app/level_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/game.h"
#include "frame/log.h"
#include "frame/world.h"
#include "frontend/gamemenu.h"
#include "game/scene_names.h"
#include "levels/level_builder.h"
#include "levels/level_fairness.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"

#include <set>

namespace hl {

// A new template that only other objects spawn needs one of the two prefixes or a place in this
// set, or coverage will expect a level to use it.
std::vector<std::string> PlaceableTemplates() {
    // Fired, spawned or shown by other objects, never placed by a level on their own.
    // The missile's halves come out of the missile.
    static const std::set<std::string> spawned = {"bullet", "bullet_reverse", "PlayerDust", "bullet_fragment_up",
                                                  "bullet_fragment_down"};
    std::vector<std::string> out;
    for (const std::string& name : Templates::names()) {
        if (name.starts_with("fx_") || name.starts_with("pf_") || spawned.count(name)) continue;
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

LevelCoverage CheckLevelCoverage(bool (*hasSprite)(const std::string&)) {
    LevelCoverage c;
    std::set<std::string> used;
    for (int w = 1; w <= kWorldCount; ++w) {
        for (int l = 1; l <= kLevelsPerWorld; ++l) {
            std::string text, error;
            // An unreadable level is passed over and not counted, which keeps complete false: with
            // one file absent, the gaps found are only warnings.
            if (!LevelFiles::read(LevelFiles::pathFor(w, l), text, error)) continue;
            ++c.levels;
            // A template is used when placed, or named by a placed object's field (a spawner's shot).
            for (const ObjectSpec& o : ParseLevel(text).level.objects) {
                used.insert(o.templateName);
                // Values of all fields go in, whatever they mean; only those equal to a template's
                // name matter in the lookup below.
                for (const FieldSetting& f : o.fields) used.insert(f.value);
            }
            const std::string picture = gamemenu::LevelPictureName(w, l);
            if (!hasSprite(picture)) c.missingPictures.push_back(LevelSceneName(w, l) + " (sprite " + picture + ")");
        }
    }
    c.complete = c.levels == kWorldCount * kLevelsPerWorld;
    for (const std::string& t : PlaceableTemplates())
        if (!used.count(t)) c.unusedTemplates.push_back(t);
    return c;
}

// The prefix is wording only. CheckLevels reads the complete flag itself to decide whether these
// lines count as errors.
std::vector<std::string> LevelCoverage::lines() const {
    // While levels are still being made a gap is expected; once all are there it is a fault.
    const std::string kind = complete ? "error: " : "warning: ";
    std::vector<std::string> out;
    for (const std::string& t : unusedTemplates) out.push_back(kind + "no level places the template '" + t + "'");
    for (const std::string& p : missingPictures) out.push_back(kind + "level " + p + " has no menu picture");
    return out;
}

// An empty result can mean fair, unreadable or unparsable, so it tells something only after
// CheckLevelFile has passed the same file.
std::vector<std::string> CheckFairPlay(const std::filesystem::path& path) {
    std::string text, error;
    if (!LevelFiles::read(path, text, error)) return {};  // the file check has said why
    const LevelParse parsed = ParseLevel(text, path.stem().string());
    if (!parsed.ok()) return {};
    std::vector<LevelError> errors;
    CheckLevelFairness(parsed.level, errors);
    std::vector<std::string> out;
    for (const LevelError& e : errors) out.push_back(e.format(path.string()));
    return out;
}

int CheckLevels(const std::vector<std::string>& files) {
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    if (paths.empty()) {
        std::error_code ec;
        const auto folder = LevelFiles::folder();
        // With the error_code form a folder that cannot be opened gives no entries instead of an
        // exception, and ends in the message below.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".level") paths.push_back(entry.path());
        // Directory order is unspecified; sorting keeps the report the same from run to run.
        std::sort(paths.begin(), paths.end());
        if (paths.empty()) {
            std::fprintf(stderr, "%s: no level files to check\n", folder.string().c_str());
            return 1;
        }
    }
    // Templates log their own complaints while they are built; the check reports through its own lines.
    Log::setEcho(false);
    World scratch;
    SetUpGame(scratch);
    size_t errors = 0;
    for (const auto& path : paths) {
        std::vector<std::string> lines = CheckLevelFile(scratch, path);
        if (lines.empty()) lines = CheckFairPlay(path);
        for (const std::string& line : lines) {
            std::fprintf(stderr, "%s\n", line.c_str());
            // Counts complaints, not files: one level with three lines adds 3.
            ++errors;
        }
    }
    // Named files say nothing about the levels as a whole, so coverage is left out for them.
    if (files.empty()) {
        // CheckLevelCoverage takes a plain function pointer, which a lambda with captures cannot
        // become; a static can be used without capture. It points at a local of this block, so the
        // call has to stay inside the block.
        static const ArtLibrary* art = nullptr;
        ArtLibrary loaded = ArtLibrary::load(findAssetRoot().string());
        art = &loaded;
        const LevelCoverage coverage =
            CheckLevelCoverage([](const std::string& name) { return art->sprites().has(name); });
        for (const std::string& line : coverage.lines()) std::fprintf(stderr, "%s\n", line.c_str());
        // While levels are still missing, the lines are printed but leave the exit code alone.
        if (coverage.complete) errors += coverage.lines().size();
    }
    std::printf("%zu level file%s checked, %zu error%s\n", paths.size(), paths.size() == 1 ? "" : "s", errors,
                errors == 1 ? "" : "s");
    return errors ? 1 : 0;
}

}  // namespace hl
