// The touch-layout editor of the controls page (the page itself is in controls_page.cpp): the three controls
// placed as a level places them, carried by a pointer, sized, faded and mirrored, every change saved.

#include <algorithm>

#include "frame/transform.h"
#include "frame/world.h"
#include "frontend/controls_page.h"
#include "frontend/touch_handle.h"
#include "platform/ui/ui_canvas.h"

namespace hl {
namespace {

// Indexed by the number of a TouchControl, so the order has to follow that enum.
constexpr const char* kControlWords[] = {"LEFT", "RIGHT", "JUMP"};
constexpr Color kPicked{1, 0.82f, 0.24f, 1};  // the selected control
constexpr Color kPlain{1, 1, 1, 1};

float fromSlider(float v, float lo, float hi) {
    return lo + std::clamp(v, 0.0f, 1.0f) * (hi - lo);
}
// The inverse of fromSlider: in the same range 0.75 gives 0.25 again. lo and hi must differ, as
// their difference is the divisor.
float toSlider(float v, float lo, float hi) {
    return std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
}

}  // namespace

// --- the touch-layout editor
// -----------------------------------------------------------------------------------

void ControlsPage::OnClickLayout() {
    // A wait left open would let the next key press change a binding while the editor covers the
    // page.
    stopWaiting();
    // Starts from the saved layout, so the editor does not depend on what the copy in memory held.
    layout_ = settings_.loadLayout();
    if (GameObject* page = bindingsUI.get()) page->setActive(false);
    if (GameObject* editor = layoutUI.get()) editor->setActive(true);
    showLayoutValues();
    placeHandles();
}

void ControlsPage::OnClickDone() {
    settings_.saveLayout(layout_);
    if (GameObject* editor = layoutUI.get()) editor->setActive(false);
    if (GameObject* page = bindingsUI.get()) page->setActive(true);
}

void ControlsPage::OnClickLayoutReset() {
    layout_ = TouchLayout::defaults();
    settings_.saveLayout(layout_);
    showLayoutValues();
    placeHandles();
}

void ControlsPage::OnChangeSize() {
    if (const Slider* s = sizeSlider.get())
        resize(selected_, fromSlider(s->value, TouchLayout::kMinSize, TouchLayout::kMaxSize));
}

// Shared by the size slider and the pinch. The size is clamped first, because the place on the
// canvas is worked out for that size.
void ControlsPage::resize(TouchControl c, float size) {
    const Bounds safe = UICanvas::safeCanvasRect(world());
    TouchPlace shown = layout_.shownPlaces()[size_t(c)];
    shown.size = std::clamp(size, TouchLayout::kMinSize, TouchLayout::kMaxSize);
    // A control grown at the edge of the screen is pushed in, and kept where it is seen.
    layout_.setShownPlace(c, placeFromCanvas(placeOnCanvas(c, shown, safe), shown.size, safe));
    settings_.saveLayout(layout_);
    placeHandles();
}

// The ratio applies to the size at the pick, not to the current one. From a size of 1, ratios of
// 1.1 and then 1.2 give 1.2; multiplying step by step would give 1.32. So pick has to run before a
// pinch.
void ControlsPage::pinch(TouchControl c, float ratio) {
    resize(c, pickedSize_ * ratio);
    // resize does not touch the slider, so it is brought into line here; OnChangeSize needs no
    // such call, as its value came from the slider.
    showLayoutValues();
}

void ControlsPage::OnChangeOpacity() {
    if (const Slider* s = opacitySlider.get())
        layout_.opacity = fromSlider(s->value, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity);
    settings_.saveLayout(layout_);
    placeHandles();
}

void ControlsPage::OnChangeLeftHanded() {
    if (const Toggle* t = leftHandedToggle.get()) layout_.leftHanded = t->value;
    settings_.saveLayout(layout_);
    // The places are asked for anew with the changed flag, which moves the controls to their other
    // sides.
    placeHandles();
}

// Hides the toolbar until drop shows it again, so a pick has to be followed by a drop.
void ControlsPage::pick(TouchControl c) {
    selected_ = c;
    pickedSize_ = layout_.shownPlaces()[size_t(c)].size;
    if (GameObject* bar = toolbar.get()) bar->setActive(false);
    showLayoutValues();
    placeHandles();
}

// Turns the pointer's position into a place, lets placeOnCanvas correct it, and stores the
// corrected one. The stored place therefore matches what is seen, and the size stays as it was.
void ControlsPage::carry(TouchControl c, Vec2 canvasCentre) {
    const Bounds safe = UICanvas::safeCanvasRect(world());
    const float size = layout_.shownPlaces()[size_t(c)].size;
    const TouchPlace wanted = placeFromCanvas(canvasCentre, size, safe);
    layout_.setShownPlace(c, placeFromCanvas(placeOnCanvas(c, wanted, safe), size, safe));
    placeHandles();
}

void ControlsPage::drop(TouchControl) {
    if (GameObject* bar = toolbar.get()) bar->setActive(true);
    // Saved when put down, not at every step of the drag: the record is written once per move.
    settings_.saveLayout(layout_);
}

void ControlsPage::showLayoutValues() {
    if (Label* lb = sizeLb.get()) lb->setText(std::string("SIZE: ") + kControlWords[int(selected_)]);
    if (Slider* s = sizeSlider.get())
        s->set(toSlider(layout_.shownPlaces()[size_t(selected_)].size, TouchLayout::kMinSize,
                        TouchLayout::kMaxSize),
               false);
    if (Slider* s = opacitySlider.get())
        s->set(toSlider(layout_.opacity, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity), false);
    if (Toggle* t = leftHandedToggle.get()) t->set(layout_.leftHanded, false);
}

// Draws the editor from layout_ alone, so handlers change the layout first and then call this. The
// safe area is read at each call, which lets onFrame follow a resized canvas.
void ControlsPage::placeHandles() {
    const Bounds safe = UICanvas::safeCanvasRect(world());
    const auto shown = layout_.shownPlaces();
    for (int i = 0; i < kTouchControlCount; ++i) {
        TouchHandle* h = handles[size_t(i)].get();
        if (!h) continue;
        const TouchControl c = TouchControl(i);
        const Vec2 p = UICanvas::canvasToWorld(world(), placeOnCanvas(c, shown[size_t(i)], safe));
        const float size = shown[size_t(i)].size;
        Transform& t = h->transform();
        // Only x and y come from the layout; z is kept so the drawing depth does not change.
        t.setPosition({p.x, p.y, t.position().z});
        t.setLocalScale({size, size, 1});
        if (auto* art = h->gameObject().getComponent<UISprite>()) {
            art->color = c == selected_ ? kPicked : kPlain;
            // Comes after the colour, since both colour constants carry an alpha of 1 that would
            // replace the chosen opacity.
            art->setAlpha(layout_.opacity);
        }
    }
    if (GameObject* marker = pauseMarker.get()) {
        // The pause button is not part of the layout: its marker sits at a fixed offset from the
        // safe area's top right corner.
        const Vec2 p =
            UICanvas::canvasToWorld(world(), {safe.xMax + kPauseOffset.x, safe.yMax + kPauseOffset.y});
        marker->transform().setPosition({p.x, p.y, marker->transform().position().z});
    }
}

}  // namespace hl
