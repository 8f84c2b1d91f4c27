/*
 * Advances the flight of a broken block's pieces; the caller owns the speed and the clock and
 * passes them in again each frame.
 */
#include "objects/shatter.h"

#include <algorithm>

#include "frame/transform.h"
#include "objects/stage_rules.h"

namespace hl::shatter {

bool Frame(const std::vector<Ref<GameObject>>& pieces, int count, float& y_speed, float& m_time, float dt) {
    m_time += dt;
    y_speed -= stage::PerFrame(kSlowDownPerFrame, dt);
    // Any count other than 4 uses the six-piece table, so `count` must not exceed 6.
    const bool four = count == 4;
    const int n = std::min<int>(count, int(pieces.size()));
    for (int k = 0; k < n; ++k) {
        GameObject* piece = pieces[size_t(k)].get();
        if (!piece) continue;
        const Factor f = four ? kFour[size_t(k)] : kSix[size_t(k)];
        piece->transform().translate({f.ax * dt, f.ay * y_speed * dt, 0});
    }
    return m_time > kDuration;
}

}  // namespace hl::shatter
