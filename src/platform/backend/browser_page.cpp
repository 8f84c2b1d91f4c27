#include "platform/backend/browser_page.h"

#ifdef __EMSCRIPTEN__

extern "C" {
void heartleap_canvas_device_size(int* width, int* height);
[[noreturn]] void heartleap_hand_loop_to_page(int (*step)(void*), void* state);
void heartleap_persist_saves();
void heartleap_report_event(const char* text);
}

namespace hl::browser {

PixelSize canvasDeviceSize() {
    PixelSize size;
    heartleap_canvas_device_size(&size.w, &size.h);
    return size;
}

namespace {

int stepLoop(void* state) { return (*static_cast<std::function<bool()>*>(state))() ? 1 : 0; }

}  // namespace

void handLoopToPage(std::function<bool()> step) {
    heartleap_hand_loop_to_page(&stepLoop, new std::function<bool()>(std::move(step)));
}

void persistSaves() { heartleap_persist_saves(); }

void reportEvent(const std::string& line) { heartleap_report_event(line.c_str()); }

}  // namespace hl::browser

#endif
