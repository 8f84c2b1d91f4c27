#pragma once
// The props of the ending's sub-scenes, by role: the hammer that stamps what the conveyor brings, the
// conveyor props that circle past the camera, and the walking character that jumps down and raises its
// tools.

#include <array>
#include <vector>

#include "frame/script.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {

class Rigidbody2D;

class EndingObj final : public Script<EndingObj> {
  public:
    float obj_velocity = 0;
    int obj_direction = 1;
    bool isHammer = false;
    bool isPlayer = false;
    Ref<GameObject> tool;
    Ref<GameObject> tools;
    Ref<SpriteRenderer> tool_sprite, player_sprite;
    Ref<Animator> anim;
    bool isPlayerStop = false;
    Ref<GameObject> bgA, bgB;
    bool isMoveDown = false, isMoveUp = false;
    Vec2 hammer_position{};
    Ref<GameObject> hammer_collider_obj;
    std::array<Ref<GameObject>, 12> roller_obj;
    std::array<Ref<Animator>, 12> roller_anim;
    std::vector<Ref<GameObject>> clone_objects;
    bool isToolsUp = false;

    static void describe(ClassBuilder<EndingObj>& c);

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider2D& other) override;
    void StopObj();
    void ResumeObj();

  private:
    Rigidbody2D* body() const;
    void setVelocity(Vec2 v) const;
    void HammerStep();
    void PropStep();
    void PlayerStep();
};

}  // namespace hl
