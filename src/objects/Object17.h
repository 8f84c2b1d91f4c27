#pragma once
// Object17: the pressure plate. While the player stands on it the plate sinks a little and its linked
// object `obj` (a gate, bridge or wall) moves to its end point, high_bound from where it stands: up with
// vertical_mode and direction 1, down with direction -1 (right and left without vertical_mode). Off the
// plate, the object goes back. A loop sounds while the object moves. Tag "ENEMY": "PauseEnemy" stops it.

#include "objects/carrier_fields.h"
#include "platform/audio/audio_source.h"

namespace hl {

class Object17 final : public Script<Object17>, public CarrierFields {
  public:
    bool vertical_mode = true;
    float x_speed = 1, y_speed = 1;  ///< the linked object's speed, units per second
    float high_bound = 1;  ///< the end point's distance from the start; absolute from the first frame
    int direction = 1;
    Ref<GameObject> obj;
    bool moveUp = false, foot_moveDown = false;  ///< state: the player stands on the plate
    float original_x = 0, original_y = 0;        ///< state: the linked object's start
    float foot_y = 0, foot_original_y = 0;       ///< state: the plate pressed and at rest
    Ref<AudioSource> snd_obj;
    bool isSoundActive = false;

    static constexpr float kPlateTravel = 0.05f, kPlateSpeed = 0.1f;

    static void describe(ClassBuilder<Object17>& c);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void PauseEnemy();

  private:
    void moveLinked(GameObject& linked, float dt);
    Carrier carry_{*this};
};

}  // namespace hl
