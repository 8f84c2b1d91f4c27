#pragma once
// The shatter of a brick or an ice block: the pieces fly up and apart, slow down and fall, for 2 seconds.
// The upward speed drops by 0.1 per frame at the tuned frame rate (zero after about 25 frames at 60 fps).

#include <array>
#include <vector>

#include "frame/game_object.h"
#include "frame/ref.h"

namespace hl::shatter {

inline constexpr float kStartSpeed = 2.5f;
inline constexpr float kSlowDownPerFrame = 0.1f;
inline constexpr float kDuration = 2.0f;

struct Factor {
    float ax, ay;
};
/// Sideways speed and share of the upward speed of each piece, for a brick of six pieces and for four.
inline constexpr std::array<Factor, 6> kSix{{{0.2f, 1.0f}, {0.6f, 1.0f}, {0.4f, 0.8f}, {-0.2f, 0.4f},
                                             {-0.4f, 0.6f}, {-1.0f, 0.8f}}};
inline constexpr std::array<Factor, 4> kFour{{{0.2f, 1.0f}, {0.6f, 1.0f}, {-0.4f, 0.8f}, {-0.2f, 0.4f}}};

/// Moves `count` pieces by one frame of `dt` seconds and slows `y_speed`; empty slots are skipped.
/// Answers true once `m_time` has passed the shatter's duration.
bool Frame(const std::vector<Ref<GameObject>>& pieces, int count, float& y_speed, float& m_time, float dt);

}  // namespace hl::shatter
