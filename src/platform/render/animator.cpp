#include "platform/render/animator.h"

#include <cmath>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace hl {

void Animator::describe(ClassBuilder<Animator>& c) {
    c.name("Animator");
    c.field("defaultClip", &Animator::defaultClip);
    c.field("playOnStart", &Animator::playOnStart);
    c.field("speed", &Animator::speed);
    c.field("completedMessage", &Animator::completedMessage);
    c.method("Play", static_cast<void (Animator::*)()>(&Animator::Play));
    c.method("Stop", &Animator::Stop);
    c.method("Pause", &Animator::Pause);
    c.method("Resume", &Animator::Resume);
    c.method("ResetToFirstFrame", &Animator::ResetToFirstFrame);
}

const Clip* Animator::clip() const {
    if (clipName_.empty()) return nullptr;
    if (!clip_ || clipVersion_ != SpriteLibrary::version()) {
        clip_ = &SpriteLibrary::current().clip(clipName_);
        clipVersion_ = SpriteLibrary::version();
    }
    return clip_;
}

void Animator::onStart() {
    if (playOnStart && clipName_.empty() && !defaultClip.empty()) Play();
}

void Animator::Play() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Play(std::string_view name) {
    if (playing_ && clipName_ == name) return;
    clipName_ = std::string(name);
    clip_ = nullptr;
    time_ = 0;
    playing_ = true;
    fresh_ = true;
    ++playCount_;
    show();
}

void Animator::Stop() {
    playing_ = false;
    ++playCount_;
}

void Animator::ResetToFirstFrame() {
    time_ = 0;
    fresh_ = playing_;
    ++playCount_;
    show();
}

void Animator::onFrame() {
    advance(world().time().deltaTime * speed);
}

void Animator::advance(float seconds) {
    const Clip* c = clip();
    if (!playing_ || !c || c->frames.empty() || !(seconds >= 0)) return;
    const float fps = c->fps > 0 ? c->fps : 1;
    const float from = fresh_ ? -1.0f / fps : time_;
    fresh_ = false;
    time_ += seconds;
    const uint64_t play = playCount_;
    // Until an event's receivers run, the clip looked up above is still the one to show.
    bool hooksRan = false;
    const auto showNow = [&] { hooksRan ? show() : show(*c); };

    if (!c->events.empty()) {
        for (const std::string& e : c->eventsBetween(from, time_)) {
            // Show the frame that carries the event before its receivers run.
            showNow();
            hooksRan = true;
            world().sendMessage(gameObject(), e, {}, true);
            if (!alive() || playCount_ != play || !gameObject().activeInHierarchy()) return;
        }
    }

    if (c->mode == LoopMode::Once) {
        if (c->finishedAt(time_)) {
            playing_ = false;
            time_ = c->duration();
            showNow();
            // Only Play changes the clip's name, and it also changes playCount_, which is still `play` here.
            completed(std::string(clipName_));
            return;
        }
    } else {
        const float d = c->duration();
        // Keep the clock inside one pass so long-running loops keep their precision.
        int passes = 0;
        while (d > 0 && time_ >= d && passes < 1000) time_ -= d, ++passes;
        if (d > 0 && time_ >= d) time_ = std::fmod(time_, d);
        showNow();
        if (passes == 0) return;
        const std::string name = clipName_;  // the hooks below may play another clip
        for (int i = 0; i < passes; ++i) {
            completed(name);
            if (!alive() || playCount_ != play) return;
        }
        return;
    }
    showNow();
}

void Animator::show() {
    if (const Clip* c = clip()) show(*c);
}

void Animator::show(const Clip& current) {
    const Clip* c = &current;
    frameIndex_ = c->frameAt(time_);
    if (c->mode == LoopMode::Once && !playing_ && time_ >= c->duration())
        frameIndex_ = int(c->frames.size()) - 1;
    // Components are only ever added after the others, so the first renderer stays first until it goes.
    SpriteRenderer* r = renderer_.get();
    if (!r && (r = gameObject().getComponent<SpriteRenderer>())) renderer_ = Ref<SpriteRenderer>(r);
    if (r) r->setSpriteFrame(SpriteLibrary::current().frame(*c, frameIndex_));
}

void Animator::completed(const std::string& name) {
    if (onClipCompleted) onClipCompleted(name);
    if (alive() && !completedMessage.empty() && gameObject().activeInHierarchy())
        world().sendMessage(gameObject(), completedMessage, {}, true);
}

}  // namespace hl
