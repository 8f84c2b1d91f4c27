/*
 * Wraps the page's C functions in C++ types, for the Emscripten build only.
 */
#include "platform/backend/browser_page.h"

#ifdef __EMSCRIPTEN__

extern "C" {
void heartleap_canvas_device_size(int* width, int* height);
void heartleap_safe_insets(float* leftTopRightBottom);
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

SafeInsets safeInsets() {
    float sides[4] = {};
    heartleap_safe_insets(sides);
    return {sides[0], sides[1], sides[2], sides[3]};
}

namespace {

// The page can hold only a plain function and a pointer, so the pointer carries the std::function.
// 1 asks for another frame, 0 ends the loop.
int stepLoop(void* state) { return (*static_cast<std::function<bool()>*>(state))() ? 1 : 0; }

}  // namespace

// The copy is on the heap because the page goes on calling it through the bare pointer.
void handLoopToPage(std::function<bool()> step) {
    heartleap_hand_loop_to_page(&stepLoop, new std::function<bool()>(std::move(step)));
}

void persistSaves() { heartleap_persist_saves(); }

void reportEvent(const std::string& line) { heartleap_report_event(line.c_str()); }

}  // namespace hl::browser

#endif
