#pragma once
// The 32x32 layer collision matrix, as Box2D's contact filter. Each collider's layer is the one it had when
// the physics last looked (the system refilters a collider whose object changed layer), so the filter reads
// no scene object while Box2D is inside a step.

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>

namespace hl {

class LayerFilter : public b2ContactFilter {
  public:
    LayerFilter() { rows_.fill(0xffffffffu); }

    void setIgnore(int a, int b, bool ignore);
    bool ignores(int a, int b) const;
    /// The layers that layer `a` collides with.
    uint32_t row(int a) const { return a >= 0 && a < 32 ? rows_[size_t(a)] : 0; }
    bool layersMeet(int a, int b) const { return !ignores(a, b); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    std::array<uint32_t, 32> rows_;
};

}  // namespace hl
