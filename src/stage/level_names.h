#pragma once
// Level scenes are named by world and level in plain decimal: world 2 level 10 is the scene "2-10".

#include <optional>
#include <string>
#include <string_view>

namespace hl {

inline constexpr int kWorldCount = 8;
inline constexpr int kLevelsPerWorld = 10;

std::string LevelSceneName(int world, int level);

struct LevelId {
    int world = 1;
    int level = 1;
};
/// "W-L" with W in 1..8 and L in 1..10; nothing for any other text.
std::optional<LevelId> ParseLevelName(std::string_view text);

}  // namespace hl
