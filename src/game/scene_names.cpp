/*
 * Writes level scene names and reads them back, accepting two whole decimal numbers split at the
 * first dash and within the world and level limits.
 */
#include "game/scene_names.h"

#include <charconv>

namespace hl {

std::string LevelSceneName(int world, int level) { return std::to_string(world) + "-" + std::to_string(level); }

std::optional<LevelId> ParseLevelName(std::string_view text) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    LevelId id;
    auto parse = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The number must use up its whole part, so "2-1x" fails; "2--1" parses as level -1 and
        // falls to the range check.
        return ec == std::errc() && p == s.data() + s.size() && !s.empty();
    };
    if (!parse(text.substr(0, dash), id.world) || !parse(text.substr(dash + 1), id.level)) return std::nullopt;
    if (id.world < 1 || id.world > kWorldCount || id.level < 1 || id.level > kLevelsPerWorld) return std::nullopt;
    return id;
}

}  // namespace hl
