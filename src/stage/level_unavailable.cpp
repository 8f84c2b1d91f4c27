#include "stage/level_unavailable.h"

#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace hl {
namespace {

// The reason as a player can read it in the game's font: without the "error: " prefix and the folder part of
// the file's path, cut to a few short lines.
std::string Readable(std::string reason) {
    if (reason.rfind("error: ", 0) == 0) reason.erase(0, 7);
    if (const size_t colon = reason.find(".level:"); colon != std::string::npos) {
        const size_t slash = reason.rfind('/', colon);
        if (slash != std::string::npos) reason.erase(0, slash + 1);
    }
    std::string out;
    size_t lineLength = 0;
    for (char c : reason) {
        if (out.size() >= 160) break;
        const char up = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (up == ' ' && lineLength >= 40) {
            out += '\n';
            lineLength = 0;
            continue;
        }
        out += up;
        ++lineLength;
    }
    return out;
}

}  // namespace

void ShowLevelUnavailable(World& w, LevelId id, const std::string& reason) {
    using namespace widgets;
    GameObject& root = Node(w, nullptr, "LevelUnavailable", {0, 0});
    Box(w, &root, "Veil", {0, 0}, "ui_panel", {3200, 1800}, 10, kDim);
    Box(w, &root, "Card", {0, 0}, "ui_panel", {880, 400}, 11);
    Text(w, &root, "Title", {0, 130}, "LEVEL " + LevelSceneName(id.world, id.level) + " CANNOT BE OPENED", 4,
         kGold, 12);
    Text(w, &root, "Reason", {0, 30}, Readable(reason.empty() ? "its file could not be read" : reason), 2, kInk,
         12);
    Button& back = CaptionButton(w, &root, "MenuBtn", {0, -120}, "MENU", "ui_button", 2, 12, "ui_icon_home");
    back.controlName = "back";
    back.onClick.add([&w] { w.loadScene(scene::MainMenu); });
}

}  // namespace hl
