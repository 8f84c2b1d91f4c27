/*
 * Lets the player stop a rolling picture with a press and turns the picture shown into a number of
 * lives. Each enabling starts a new round; the press ends it and sends the result to the menu
 * object.
 */
#include "frontend/ChoiceLife.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "platform/ui/event_trigger.h"

namespace hl {

// The digit in the name is not the count: choiceLife0 gives 3. Zero means the picture is unknown.
int ChoiceLife::LivesFor(const std::string& name) {
    if (name == "choiceLife0") return 3;
    if (name == "choiceLife1") return 1;
    if (name == "choiceLife2") return 2;
    return 0;
}

void ChoiceLife::onCreate() {
    if (GameObject* b = choiceButton.get())
        if (auto* trigger = b->getComponent<EventTrigger>())
            trigger->onPress.add(*this, [this] { OnPressChoice(); });
}

void ChoiceLife::onEnable() {
    Log::line("enabled");
    activate = true;
    if (UISpriteAnimation* a = anim.get()) a->setEnabled(true);
    // The frozen picture of the last round stands over the roll until the next press.
    if (Button* b = choiceBtn.get()) {
        b->normalSprite.clear();
        if (UISprite* t = b->tweenTarget.get()) t->spriteName.clear();
    }
    choice_number = 0;
}

void ChoiceLife::OnPressChoice() {
    // One press counts per round, until onEnable arms it again.
    if (!activate) return;
    activate = false;
    if (UISpriteAnimation* a = anim.get()) a->setEnabled(false);
    const std::string name = sprite ? sprite->spriteName : std::string{};
    // For an unknown picture choice_number stays 0, and the message is still sent.
    if (const int lives = LivesFor(name); lives != 0) {
        choice_number = lives;
        if (Button* b = choiceBtn.get()) b->normalSprite = name;
    }
    Log::line("ChoiceNumber " + std::to_string(choice_number));
    if (GameObject* menu = gamemenuObj.get())
        world().sendMessage(*menu, msg::ChoiceLife, choice_number, true);
}

}  // namespace hl
