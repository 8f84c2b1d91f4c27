#pragma once
// Flips the object's UISprite through a list of sprites at a steady rate while enabled; switching it off
// freezes the picture on the frame it shows. Frames are listed by name, or taken as every sprite of the
// library whose name starts with `namePrefix`, in name order ("choiceLife0", "choiceLife1", ...).

#include <string>
#include <vector>

#include "frame/script.h"

namespace hl {

class UISprite;

class UISpriteAnimation final : public Script<UISpriteAnimation> {
  public:
    std::vector<std::string> frames;
    std::string namePrefix;
    float framesPerSecond = 10;
    bool loop = true;
    bool ignoreTimeScale = false;

    static void describe(ClassBuilder<UISpriteAnimation>& c);

    void onEnable() override;
    void onFrame() override;

    /// Back to the first frame, shown at once; plays on if enabled.
    void ResetToBeginning();
    bool isPlaying() const { return isActiveAndEnabled() && playing_; }
    int frameIndex() const { return index_; }
    /// The frames it cycles through, after resolving the prefix.
    const std::vector<std::string>& frameNames();

  private:
    void showFrame();
    std::vector<std::string> resolved_;
    uint64_t resolvedFor_ = ~uint64_t(0);
    std::string resolvedPrefix_;
    int index_ = 0;
    float elapsed_ = 0;
    bool playing_ = true;
};

}  // namespace hl
