#pragma once
// The game's scene names. Level scenes are named by world and level in plain decimal: world 2 level 10 is
// the scene "2-10"; LevelSceneName is the one place that writes such a name.

#include <optional>
#include <string>
#include <string_view>

namespace hl {

namespace scene {
inline constexpr std::string_view Title = "mainmenu";      // the title screen; also where a missing scene leads
inline constexpr std::string_view MainMenu = "gamemenuscene";
inline constexpr std::string_view Loading = "loading";
inline constexpr std::string_view GameOver = "gameover";
inline constexpr std::string_view Ending = "ending";
inline constexpr std::string_view Credits = "credits";
}  // namespace scene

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
