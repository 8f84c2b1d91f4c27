#pragma once
// The ending after the last level: five sub-scenes in turn, each between a fade-in and a fade-out, with
// texts typed letter by letter over them ("THE END", the congratulations, the speed-run record, the thanks).
// The last sub-scene stays until its tween finishes; then the screen goes black and the title loads.

#include <array>
#include <string>

#include "frame/script.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"
#include "platform/ui/label.h"
#include "platform/ui/tween_position.h"
#include "state/user_data.h"

namespace hl {

class Ending final : public Script<Ending> {
  public:

    Ref<GameObject> playerA;
    std::array<Ref<GameObject>, 5> scene;
    std::array<Ref<Label>, 6> endinglabel;
    AudioClipRef snd_ending;
    Ref<Animator> anim;
    UserData user;
    Ref<TweenPosition> end_tween;
    /// The final splits and the assist mark, shown with the speed-run record (none in a scene without them).
    Ref<GameObject> splitsTable;

    static void describe(ClassBuilder<Ending>& c);

    /// The clear time as "HH : MM : SS" (each at least two digits).
    static std::string RecordText(float clearTime);

    void onCreate() override;
    void onStart() override;
    void OnFinishEnd();

    Sequence CameraSet();
    Sequence Scene1();
    Sequence Scene2();
    Sequence Scene3();
    Sequence Scene4();
    Sequence Scene5();
    Sequence TextSet1();
    Sequence TextSet2();
    Sequence TextSet3();
    Sequence TextSet4();
    Sequence LoadMainMenu();

  private:
    Sequence Type(size_t label, std::string text, float interval);
    void SetCamera(Vec3 p);
    void Show(size_t i, bool on);
    void Clear(size_t label);
    void SetPlayerVelocity(Vec2 v);
};

}  // namespace hl
