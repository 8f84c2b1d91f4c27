#pragma once
// Visibility activation. CameraActiveObj: an object whose physics sleeps while it is off screen (a rolling
// or falling thing freezes where it left the view and goes on when it comes back), and that sounds when the
// player touches it. normalObj: an object whose script is on only while it is on screen. Both need a
// renderer on their object to hear about visibility.

#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class CameraActiveObj final : public Script<CameraActiveObj> {
  public:
    AudioClipRef snd_touch;

    static void describe(ClassBuilder<CameraActiveObj>& c);
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onContactBegin(const Contact& c) override;

  private:
    void wake(bool on);
};

class normalObj final : public Script<normalObj> {
  public:
    static void describe(ClassBuilder<normalObj>& c) { c.name("normalObj"); }
    void onBecameVisible() override { setEnabled(true); }
    void onBecameInvisible() override { setEnabled(false); }
};

}  // namespace hl
