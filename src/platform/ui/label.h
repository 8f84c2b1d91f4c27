#pragma once
// A line (or lines) of text on the UI canvas, in the game's bitmap pixel font.

#include <string>

#include "frame/math.h"
#include "frame/script.h"

namespace hl {

class Label : public Script<Label> {
public:
    std::string text;
    Color color{1, 1, 1, 1};

    static void describe(ClassBuilder<Label>& c);

    void setText(std::string value);
    const std::string& getText() const { return text; }
};

}  // namespace hl
