#include "frontend/title_scene.h"

#include "frame/scenes.h"
#include "frame/world.h"
#include "platform/ui/label.h"

namespace hl {

void RegisterTitleScene() {
    Scenes::add(std::string(Scenes::kTitle), [](World& w) {
        auto& title = w.createObject("Title");
        title.addComponent<Label>()->setText("HEARTLEAP");
    });
}

}  // namespace hl
