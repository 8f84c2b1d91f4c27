/*
 * Puts a yes-or-no question on a modal screen and holds a reference to that screen while it is up.
 * The reference doubles as the state: while it is set, another request to quit does nothing, and
 * once NO empties it the question can be asked again. YES only passes a request on to the backend.
 */
#include "frontend/quit_ask.h"

#include "frame/world.h"
#include "platform/backend/backend.h"
#include "platform/services/modal_screen.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"

namespace hl {

void QuitAsk::OnClickQuit() {
    if (panel_) return;
    using namespace widgets;
    World& w = world();
    GameObject& root = modal::Open(w, "QuitUI");
    Box(w, &root, "Card", {0, 0}, "ui_panel", {576, 240}, modal::kDepth + 1);
    Text(w, &root, "Question", {0, 50}, "QUIT THE GAME?", 4, kGold, modal::kDepth + 2);
    Button& yes = CaptionButton(w, &root, "YesBtn", {-120, -50}, "YES", "ui_button_red", 2, modal::kDepth + 2);
    Button& no = CaptionButton(w, &root, "NoBtn", {120, -50}, "NO", "ui_button_green", 2, modal::kDepth + 2);
    no.controlName = "back";  // Escape again is NO
    yes.onClick.add(gameObject(), "OnClickYes");
    no.onClick.add(gameObject(), "OnClickNo");
    modal::Focus(w, no);  // a slip of Enter keeps the player in the game
    panel_ = &root;
}

// Without a BackendLink, or a backend behind it, nothing happens and the question stays up.
void QuitAsk::OnClickYes() {
    if (auto* link = world().subsystem<BackendLink>())
        if (Backend* b = link->backend()) b->requestQuit();
}

void QuitAsk::OnClickNo() {
    modal::Close(world(), panel_.get());
    panel_.reset();
}

}  // namespace hl
