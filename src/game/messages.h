#pragma once
// Every named message of the game, once. The name is the contract between sender and receiver: a receiver
// registers its method under the same constant (c.method(msg::PlayerDead, &Player::PlayerDead)).

#include <string_view>

namespace hl::msg {
inline constexpr std::string_view UnActivate = "UnActivate";
inline constexpr std::string_view Activate = "Activate";
inline constexpr std::string_view TimeOutCharacter = "TimeOutCharacter";
inline constexpr std::string_view PlayerDead = "PlayerDead";  // bool bullet_mode
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view EnemyDead = "EnemyDead";
inline constexpr std::string_view CheckChoiceLife = "CheckChoiceLife";
inline constexpr std::string_view PlayerArrive = "PlayerArrive";
inline constexpr std::string_view SendGameOver = "SendGameOver";
inline constexpr std::string_view GameOver = "GameOver";
inline constexpr std::string_view PauseCreate = "PauseCreate";
inline constexpr std::string_view PauseEnemy = "PauseEnemy";
inline constexpr std::string_view PauseObject = "PauseObject";
inline constexpr std::string_view PauseBullet = "PauseBullet";
inline constexpr std::string_view SendReward = "SendReward";
inline constexpr std::string_view ChoiceLife = "ChoiceLife";  // int choice 1..3, receiver required
inline constexpr std::string_view StopObj = "StopObj";
inline constexpr std::string_view ResumeObj = "ResumeObj";
}  // namespace hl::msg

namespace hl::objname {
// Scene objects that scripts look up by name.
inline constexpr std::string_view GameManager = "GameManager";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view StageData = "StageData";
inline constexpr std::string_view bgm_obj = "bgm_obj";
}  // namespace hl::objname
