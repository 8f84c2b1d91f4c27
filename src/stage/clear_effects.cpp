/*
 * Builds the two effect templates copied for a stage clear. Each is one object whose sprite and
 * animator share a clip name, with a clearEffect that, on starting, hooks the end of that clip if
 * the copy is to be removed.
 */
#include "stage/clear_effects.h"

#include "frame/scenes.h"
#include "frame/world.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

void buildEffect(GameObject& root, const char* clip, bool once, float scale) {
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = clip;
    sr->sortingLayerName = "Foreground";
    auto* anim = root.addComponent<Animator>();
    anim->defaultClip = clip;
    root.addComponent<clearEffect>()->destroyWhenDone = once;
    root.transform().setLocalScale({scale, scale, 1});
}

}  // namespace

void clearEffect::onStart() {
    if (!destroyWhenDone) return;
    if (auto* anim = gameObject().getComponent<Animator>()) {
        Ref<clearEffect> self(this);
        // The clip ends long after this returns, so the handler tests its Ref before touching the
        // object.
        anim->onClipCompleted = [self](const std::string&) {
            if (self) self->world().destroy(self->gameObject());
        };
    }
}

void RegisterClearEffectTemplates() {
    Templates::add(kCerimoniTemplate,
                   [](GameObject& root) { buildEffect(root, "fx_celebration", false, 1.5f); });
    Templates::add(kFireworkTemplate, [](GameObject& root) { buildEffect(root, "fx_firework", true, 1.0f); });
}

}  // namespace hl
