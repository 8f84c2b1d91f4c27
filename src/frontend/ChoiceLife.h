#pragma once
// The bonus-life roulette's button: a press stops the rolling picture, and the picture it stops on is the
// number of lives won ("choiceLife0" 3, "choiceLife1" 1, "choiceLife2" 2), sent to the menu as "ChoiceLife".

#include "frame/script.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_sprite_animation.h"

namespace hl {

class ChoiceLife final : public Script<ChoiceLife> {
  public:
    Ref<UISpriteAnimation> anim;
    Ref<UISprite> sprite;
    Ref<GameObject> choiceButton;
    Ref<Button> choiceBtn;
    Ref<GameObject> gamemenuObj;
    int choice_number = 0;
    bool activate = true;

    static void describe(ClassBuilder<ChoiceLife>& c) {
        c.name("ChoiceLife");
        c.field("anim", &ChoiceLife::anim);
        c.field("sprite", &ChoiceLife::sprite);
        c.field("choiceButton", &ChoiceLife::choiceButton);
        c.field("choiceBtn", &ChoiceLife::choiceBtn);
        c.field("gamemenuObj", &ChoiceLife::gamemenuObj);
        c.method("OnPressChoice", &ChoiceLife::OnPressChoice);
    }

    /// Lives for a picture; 0 for a name outside the three.
    static int LivesFor(const std::string& spriteName);

    void onCreate() override;
    void onEnable() override;
    void OnPressChoice();
};

}  // namespace hl
