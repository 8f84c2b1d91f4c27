/*
 * Handles the clicks of a save-slot screen, with its handlers bound when the screen starts. One
 * popup serves three slots, so the deleteData flags are what remembers which slot it was raised
 * for. An X handler sets its flag before showing the popup, and cancelling clears the three flags
 * together, so no earlier choice is left when the popup opens again.
 */
#include "frontend/dataselect.h"

#include "frame/world.h"
#include "game/scene_names.h"
#include "platform/ui/tweens.h"

namespace hl {

void dataselect::describe(ClassBuilder<dataselect>& c) {
    c.name("dataselect");
    c.field("XPopUp", &dataselect::XPopUp);
    c.field("deleteData1", &dataselect::deleteData1);
    c.field("deleteData2", &dataselect::deleteData2);
    c.field("deleteData3", &dataselect::deleteData3);
}

void dataselect::onCreate() {
    Tween::FadeIn(world(), 0.5f);
}

void dataselect::onStart() {
    // A button that was not assigned is skipped. The member pointer is captured by value because
    // the parameter is gone by the time a click arrives.
    auto bind = [this](const Ref<Button>& b, void (dataselect::*m)()) {
        if (Button* button = b.get()) button->onClick.add(*this, [this, m] { (this->*m)(); });
    };
    bind(data1Btn, &dataselect::OnClickData1);
    bind(data2Btn, &dataselect::OnClickData2);
    bind(data3Btn, &dataselect::OnClickData3);
    bind(data1XBtn, &dataselect::OnClickData1X);
    bind(data2XBtn, &dataselect::OnClickData2X);
    bind(data3XBtn, &dataselect::OnClickData3X);
    bind(backBtn, &dataselect::OnClickBack);
    bind(popupOkBtn, &dataselect::OnClickPopupOk);
    bind(popupCancelBtn, &dataselect::OnClickPopupCancel);
}

void dataselect::OnClickData1X() {
    deleteData1 = true;
    if (GameObject* p = XPopUp.get()) p->setActive(true);
}
void dataselect::OnClickData2X() {
    deleteData2 = true;
    if (GameObject* p = XPopUp.get()) p->setActive(true);
}
void dataselect::OnClickData3X() {
    deleteData3 = true;
    if (GameObject* p = XPopUp.get()) p->setActive(true);
}

void dataselect::OnClickPopupCancel() {
    deleteData1 = deleteData2 = deleteData3 = false;
    // The popup closes too: it would otherwise stay over the slots with nothing left to answer.
    if (GameObject* p = XPopUp.get()) p->setActive(false);
}

void dataselect::OnClickBack() {
    world().loadScene(scene::Title);
}

}  // namespace hl
