/*
 * Keeps the layer matrix symmetric and answers Box2D's pair test from it: a set bit means two
 * layers collide, so ignoring a pair clears one bit in each row.
 */
#include "platform/physics/layer_filter.h"

#include <box2d/b2_fixture.h>

#include "platform/physics/box2d_link.h"
#include "platform/physics/collider2d.h"

namespace hl {

void LayerFilter::setIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const auto bit = [](int l) { return 1u << l; };
    if (ignore) {
        rows_[size_t(a)] &= ~bit(b);
        rows_[size_t(b)] &= ~bit(a);
    } else {
        rows_[size_t(a)] |= bit(b);
        rows_[size_t(b)] |= bit(a);
    }
}

bool LayerFilter::ignores(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return ((rows_[size_t(a)] >> b) & 1u) == 0;
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = physics::colliderOf(a);
    const Collider2D* cb = physics::colliderOf(b);
    // A fixture with no collider behind it pairs with nothing.
    if (!ca || !cb) return false;
    return layersMeet(ca->layer_, cb->layer_);
}

}  // namespace hl
