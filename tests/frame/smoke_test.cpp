/*
 * Checks that a bare world, without the shared fixture, calls a script's onFrame once in each of
 * three frames.
 */
#include <gtest/gtest.h>
#include "frame/world.h"
#include "frame/script.h"
using namespace hl;
struct Smoke : Script<Smoke> {
    int frames = 0;
    static void describe(ClassBuilder<Smoke>& c) { c.name("Smoke"); c.field("frames", &Smoke::frames); }
    void onFrame() override { ++frames; }
};
TEST(Smoke, Runs) {
    World w;
    auto& o = w.createObject("a");
    auto* s = o.addComponent<Smoke>();
    w.frames(3);
    EXPECT_EQ(s->frames, 3);
}
