#include "app/flag_template.h"

#include "frame/scenes.h"
#include "frame/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "stage/Flag.h"

namespace hl {
namespace {

constexpr const char* kFlagClip = "object_flag";
constexpr float kGoalHeight = 3.2f;  // the whole height of the view above the ground

void BuildFlag(GameObject& root) {
    // The pivot is the foot of the pole: place it with pivot=bottom on the ground's top.
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = kFlagClip;
    sr->sortingOrder = -5;  // in front of the tiles, behind the player
    auto* anim = root.addComponent<Animator>();
    anim->defaultClip = kFlagClip;
    auto* goal = root.addComponent<BoxCollider2D>();
    goal->isTrigger = true;
    goal->size = {0.2f, kGoalHeight};
    goal->offset = {0, kGoalHeight * 0.5f};
    root.addComponent<Flag>();
}

}  // namespace

void RegisterFlagTemplate() {
    Templates::add(std::string(kFlagTemplate), BuildFlag);
}

}  // namespace hl
