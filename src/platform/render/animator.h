#pragma once
// Plays named clips of the sprite library on the SpriteRenderer of its object, driven by game time (so it
// freezes while the time scale is 0), at the clip's frame rate times `speed`.
//
// - Play(name) starts a clip from its first frame; asking for the clip that is already playing changes
//   nothing, so scripts may call it every frame. Play() plays `defaultClip`.
// - Stop() halts on the frame shown; Pause()/Resume() set the speed to 0/1; ResetToFirstFrame() rewinds.
// - Frames a clip marks with events send that name as a message to the object's scripts when the frame
//   starts (a name no script receives is logged as an error).
// - A once-clip completes when its last frame has been shown for its full time: it stops on that frame. A
//   looping or ping-pong clip completes each time a pass ends and goes on. Completion calls
//   `onClipCompleted` (set it in code) and sends `completedMessage` when that is set.

#include <functional>
#include <string>
#include <string_view>

#include "frame/asset_names.h"
#include "frame/ref.h"
#include "frame/script.h"
#include "platform/art/sprites.h"

namespace hl {

class SpriteRenderer;

class Animator final : public Script<Animator> {
  public:
    ClipName defaultClip;  ///< played by Play() and on start
    bool playOnStart = true;
    float speed = 1;
    std::string completedMessage;  ///< optional message sent to the object when a clip completes

    /// Called with the clip's name when it completes (see above). Not copied with templates.
    std::function<void(const std::string& clip)> onClipCompleted;

    static void describe(ClassBuilder<Animator>& c);

    void onStart() override;
    void onFrame() override;

    void Play();
    void Play(std::string_view clip);
    void Stop();
    void Pause() { speed = 0; }
    void Resume() { speed = 1; }
    void ResetToFirstFrame();
    /// Playing that clip (paused counts as playing; stopped or completed once-clips do not).
    bool IsPlaying(std::string_view clip) const { return playing_ && clipName_ == clip; }
    bool IsPlaying() const { return playing_; }

    /// The clip being shown ("" before the first Play).
    const std::string& currentClip() const { return clipName_; }
    /// Position in the clip's frame list of the frame shown.
    int currentFrame() const { return frameIndex_; }
    /// Seconds into the current pass.
    float clipTime() const { return time_; }

    /// Moves the animation on by `seconds` of clip time (what onFrame does with the frame's delta).
    void advance(float seconds);

  private:
    const Clip* clip() const;
    void show();
    /// The same, with the clip already looked up (it must be clip()).
    void show(const Clip& current);
    void completed(const std::string& name);

    std::string clipName_;
    Ref<SpriteRenderer> renderer_;  // the object's first renderer, looked up again only once it is gone
    mutable const Clip* clip_ = nullptr;
    mutable uint64_t clipVersion_ = 0;
    float time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;  // the first frame's events have not fired yet
    int frameIndex_ = 0;
    uint64_t playCount_ = 0;  // changes whenever a hook restarts or stops the animation
};

}  // namespace hl
