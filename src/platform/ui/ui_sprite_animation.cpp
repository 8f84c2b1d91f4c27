/*
 * Adds up frame time, steps an index through a list of sprite names and writes the current name
 * into the UISprite on the same object. The names come from frameNames(), which is asked again on
 * each use, so a changed list or prefix is picked up while playing.
 */
#include "platform/ui/ui_sprite_animation.h"

#include <algorithm>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

void UISpriteAnimation::describe(ClassBuilder<UISpriteAnimation>& c) {
    c.name("UISpriteAnimation");
    c.field("frames", &UISpriteAnimation::frames);
    c.field("namePrefix", &UISpriteAnimation::namePrefix);
    c.field("framesPerSecond", &UISpriteAnimation::framesPerSecond);
    c.field("loop", &UISpriteAnimation::loop);
    c.field("ignoreTimeScale", &UISpriteAnimation::ignoreTimeScale);
    c.method("ResetToBeginning", &UISpriteAnimation::ResetToBeginning);
}

const std::vector<std::string>& UISpriteAnimation::frameNames() {
    if (!frames.empty()) return frames;
    // The prefix search runs again only when the library version or the prefix has changed; an
    // explicit frames list bypasses it.
    if (resolvedFor_ != SpriteLibrary::version() || resolvedPrefix_ != namePrefix) {
        resolvedFor_ = SpriteLibrary::version();
        resolvedPrefix_ = namePrefix;
        resolved_.clear();
        if (!namePrefix.empty())
            for (const Sprite& s : SpriteLibrary::current().all())
                if (s.name.starts_with(namePrefix) && s.name.find('.') == std::string::npos)
                    resolved_.push_back(s.name);
        // Plain string order: "a10" comes before "a2", so numbered frames need equal digit counts.
        std::sort(resolved_.begin(), resolved_.end());
    }
    return resolved_;
}

void UISpriteAnimation::onEnable() {
    // Index and elapsed time stay as they were, so enabling resumes from the frozen frame.
    playing_ = true;
}

void UISpriteAnimation::ResetToBeginning() {
    index_ = 0;
    elapsed_ = 0;
    playing_ = true;
    showFrame();
}

void UISpriteAnimation::onFrame() {
    const auto& names = frameNames();
    if (!playing_ || names.empty() || framesPerSecond <= 0) return;
    const Time& t = world().time();
    elapsed_ += ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
    const float period = 1.0f / framesPerSecond;
    const int n = int(names.size());
    // A long frame takes several steps and keeps the remainder: at 10 frames per second, 0.25 s
    // advances two frames and leaves about 0.05 s.
    while (elapsed_ >= period && playing_) {
        elapsed_ -= period;
        if (index_ + 1 < n)
            ++index_;
        else if (loop)
            index_ = 0;
        else
            playing_ = false;
    }
    showFrame();
}

void UISpriteAnimation::showFrame() {
    const auto& names = frameNames();
    if (names.empty()) return;
    // The list may have become shorter since the index was last set.
    index_ = std::clamp(index_, 0, int(names.size()) - 1);
    if (UISprite* s = gameObject().getComponent<UISprite>()) s->spriteName = names[size_t(index_)];
}

}  // namespace hl
