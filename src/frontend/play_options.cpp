/*
 * Ties a page of four switches to the speed-run record. Starting the page and opening it both fill
 * the switches from a freshly made record, and a change to one switch writes all four back at
 * once, so closing has nothing left to save. Buttons and switches reach their handlers by the
 * method names registered in describe.
 */
#include "frontend/play_options.h"

#include "frame/world.h"
#include "frontend/menu_layout.h"
#include "state/speed_run.h"

namespace hl {

void PlayOptions::describe(ClassBuilder<PlayOptions>& c) {
    c.name("PlayOptions");
    c.field("timerToggle", &PlayOptions::timerToggle);
    c.field("slowerToggle", &PlayOptions::slowerToggle);
    c.field("heartsToggle", &PlayOptions::heartsToggle);
    c.field("noCountdownToggle", &PlayOptions::noCountdownToggle);
    c.field("openBtn", &PlayOptions::openBtn);
    c.field("backBtn", &PlayOptions::backBtn);
    c.field("optionUI", &PlayOptions::optionUI);
    c.method("OnClickOpen", &PlayOptions::OnClickOpen);
    c.method("OnClickBack", &PlayOptions::OnClickBack);
    c.method("OnChangeOption", &PlayOptions::OnChangeOption);
}

void PlayOptions::onStart() {
    load();
    if (Button* b = openBtn.get()) b->onClick.add(gameObject(), "OnClickOpen");
    if (Button* b = backBtn.get()) b->onClick.add(gameObject(), "OnClickBack");
    for (const Ref<Toggle>* t : {&timerToggle, &slowerToggle, &heartsToggle, &noCountdownToggle})
        if (Toggle* toggle = t->get()) toggle->onChange.add(gameObject(), "OnChangeOption");
}

void PlayOptions::load() {
    // Drawn from the record without calling the change action back, so opening the page writes nothing.
    const SpeedRunRecord record;
    const Assists a = record.LoadAssists();
    if (Toggle* t = timerToggle.get()) t->set(record.TimerShown(), false);
    if (Toggle* t = slowerToggle.get()) t->set(a.slowerGame, false);
    if (Toggle* t = heartsToggle.get()) t->set(a.extraHearts, false);
    if (Toggle* t = noCountdownToggle.get()) t->set(a.noCountdown, false);
}

void PlayOptions::OnClickOpen() {
    // A start-over since the menu opened has put every switch back: show what the record holds now.
    load();
    gameObject().setActive(true);
    // The two panels trade places in the same half second: the options go up from -0.1 to 2 while
    // this page comes up from -2.2 to -0.1. OnClickBack runs both moves in reverse, so the numbers
    // in the two methods must agree.
    if (GameObject* o = optionUI.get()) MovePanel(*o, -0.3f, 2, 0.5f);
    MovePanel(gameObject(), -0.3f, -0.1f, 0.5f);
}

void PlayOptions::OnClickBack() {
    if (GameObject* o = optionUI.get()) MovePanel(*o, -0.3f, -0.1f, 0.5f);
    MovePanel(gameObject(), -0.3f, -2.2f, 0.5f);
}

// The four switches share this handler, which is not told which one changed, so it saves them all.
// A missing timer switch leaves its setting alone, whereas a missing assist switch counts as off.
void PlayOptions::OnChangeOption() {
    SpeedRunRecord record;
    if (Toggle* t = timerToggle.get()) record.SetTimerShown(t->value);
    Assists a;
    a.slowerGame = slowerToggle && slowerToggle->value;
    a.extraHearts = heartsToggle && heartsToggle->value;
    a.noCountdown = noCountdownToggle && noCountdownToggle->value;
    record.SetAssists(a);
}

}  // namespace hl
