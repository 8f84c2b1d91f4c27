#include "platform/services/modal_screen.h"

#include "frame/script.h"
#include "frame/world.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace hl {
namespace {

/// While the screen is up, the menu focus must not wander to the controls underneath; they get their
/// selectable flag back when it closes.
class ModalLayer final : public Script<ModalLayer> {
  public:
    static void describe(ClassBuilder<ModalLayer>& c) { c.name("ModalLayer"); }
    void onCreate() override {
        for (UIControl* c : UIControl::availableIn(world()))
            if (c->selectable && !c->behaviour().gameObject().transform().isChildOf(transform())) {
                c->selectable = false;
                hidden_.push_back({Ref<Behaviour>(&c->behaviour()), c});
            }
    }
    void onDestroy() override {
        for (auto& [ref, control] : hidden_)
            if (ref) control->selectable = true;
    }

  private:
    std::vector<std::pair<Ref<Behaviour>, UIControl*>> hidden_;
};

}  // namespace

namespace modal {

GameObject& Open(World& w, std::string name) {
    GameObject& root = w.createObject(std::move(name));
    // The panel art stretched far beyond the canvas: only its plain middle shows, as a dark veil. Pointers
    // that miss the screen's buttons stop on it instead of reaching the game below.
    UISprite& veil = widgets::Box(w, &root, "Dimmer", {0, 0}, "ui_panel", {3200, 1800}, kDepth,
                                  {0.35f, 0.3f, 0.45f, 0.94f});
    veil.gameObject().addComponent<EventTrigger>()->selectable = false;
    root.addComponent<ModalLayer>();
    return root;
}

void Focus(World& w, Button& b) {
    if (UISystem* ui = UISystem::of(w)) {
        ui->focus().set(&b);
        ui->focus().setVisible(true);
    }
}

void Close(World& w, GameObject* root) {
    if (!root) return;
    if (UISystem* ui = UISystem::of(w)) ui->focus().clear();
    w.destroy(*root);
}

}  // namespace modal
}  // namespace hl
