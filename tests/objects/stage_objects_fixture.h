#pragma once
// The headless stage of the coin tests, with the tweens that shaking objects need and the templates of every
// stage object, and a few looks at what the player would see.

#include "enemies/stage_world.h"
#include "objects/object_templates.h"
#include "objects/stage_templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"

namespace hl::test {

struct StageObjects : StageWorld {
    StageObjects() {
        UISystem::install(world);
        RegisterObjectTemplates();
    }
    /// Frames at a chosen rate (the stage world's own steps are 50 a second).
    void framesAt(int fps, int n) { world.frames(n, 1.0f / float(fps)); }
    static bool drawn(const GameObject& go) {
        auto* r = go.getComponent<SpriteRenderer>();
        return go.activeInHierarchy() && r && r->enabled();
    }
    static GameObject& child(GameObject& root, std::string_view path) {
        Transform* t = root.transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    static float y(const GameObject& go) { return go.transform().position().y; }
};

}  // namespace hl::test
