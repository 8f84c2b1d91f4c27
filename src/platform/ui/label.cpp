#include "platform/ui/label.h"

namespace hl {

void Label::describe(ClassBuilder<Label>& c) {
    c.name("Label");
    c.field("text", &Label::text);
    c.field("color", &Label::color);
}

void Label::setText(std::string value) { text = std::move(value); }

}  // namespace hl
