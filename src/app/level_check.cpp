#include "app/level_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/game.h"
#include "frame/log.h"
#include "frame/world.h"
#include "levels/level_builder.h"

namespace hl {

int CheckLevels(const std::vector<std::string>& files) {
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    if (paths.empty()) {
        std::error_code ec;
        const auto folder = LevelFiles::folder();
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".level") paths.push_back(entry.path());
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
        for (const std::string& line : CheckLevelFile(scratch, path)) {
            std::fprintf(stderr, "%s\n", line.c_str());
            ++errors;
        }
    }
    std::printf("%zu level file%s checked, %zu error%s\n", paths.size(), paths.size() == 1 ? "" : "s", errors,
                errors == 1 ? "" : "s");
    return errors ? 1 : 0;
}

}  // namespace hl
