/*
 * Turns a camera's transform, size settings and the output size into a world rectangle and the
 * viewport it lands on, then derives the coordinate conversions from that pair. viewFor does the
 * computation and view feeds it the world's current output size; nothing is cached, so each
 * conversion follows the latest transform and output. Enabled cameras stand in one list shared by
 * all worlds, which the static lookups filter by world and order by depth, then by serial.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/art/sprites.h"
#include "platform/render/enabled_list.h"
#include "platform/render/render_system.h"

namespace hl {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.name("Camera");
    c.field("orthographicSize", &Camera::orthographicSize);
    c.field("backgroundColor", &Camera::backgroundColor);
    c.field("depth", &Camera::depth);
    c.field("cullingMask", &Camera::cullingMask);
    c.field("screenSpace", &Camera::screenSpace);
    c.field("referenceWidth", &Camera::referenceWidth);
    c.field("referenceHeight", &Camera::referenceHeight);
    c.field("minAspect", &Camera::minAspect);
    c.field("maxAspect", &Camera::maxAspect);
}

namespace {
uint64_t g_cameraSerial = 0;
}

Camera::Camera() : serial_(++g_cameraSerial) {}

Camera::~Camera() {
    // Removed here as well as in onDisable, so the shared list keeps no pointer to a destroyed
    // camera.
    EnabledList<Camera>::remove(this);
}

void Camera::onEnable() {
    EnabledList<Camera>::add(this);
    // Forgets the old position, so a move made while disabled does not show up as a burst of
    // velocity.
    measured_ = false;
    velocity_ = {};
}

void Camera::onDisable() {
    EnabledList<Camera>::remove(this);
}

void Camera::makeScreenSpace() {
    screenSpace = true;
    cullingMask = 1 << kUILayer;
    depth = 100;
    // Zero turns off both bar checks in viewFor. canvasSize measures the whole output, so the
    // canvas matches the view only when the viewport has no bars.
    minAspect = maxAspect = 0;
}

CameraView Camera::viewFor(PixelSize out) const {
    CameraView v;
    const int ow = std::max(out.w, 1), oh = std::max(out.h, 1);
    v.viewport = {0, 0, ow, oh};
    const float outAspect = float(ow) / float(oh);
    if (maxAspect > 0 && outAspect > maxAspect) {
        // For example, a 2560x1000 output has aspect 2.56; with maxAspect 2.4 the viewport becomes
        // 2400 wide and starts at x = 80.
        const int w = std::max(1, int(std::lround(oh * maxAspect)));
        v.viewport = {(ow - w) / 2, 0, w, oh};
    } else if (minAspect > 0 && outAspect < minAspect) {
        const int h = std::max(1, int(std::lround(ow / minAspect)));
        v.viewport = {0, (oh - h) / 2, ow, h};
    }
    float halfH = orthographicSize > 0 ? orthographicSize : kDefaultOrthographicSize;
    if (screenSpace) {
        const Vec2 canvas = canvasSize();
        halfH = canvas.y * 0.5f / kPixelsPerUnit;
    }
    // Takes the aspect from the rounded viewport, not from the limits, so one pixelsPerUnit holds
    // for both axes.
    const float halfW = halfH * float(v.viewport.w) / float(v.viewport.h);
    const Vec3 p = transform().position();
    v.world = {p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH};
    v.pixelsPerUnit = float(v.viewport.h) / (2 * halfH);
    return v;
}

CameraView Camera::view() const {
    return viewFor(outputSizeOf(world()));
}

float Camera::aspect() const {
    const CameraView v = view();
    return float(v.viewport.w) / float(v.viewport.h);
}

Vec2 Camera::ViewportToWorldPoint(Vec2 p) const {
    const Bounds b = viewBounds();
    return {b.xMin + p.x * b.width(), b.yMin + p.y * b.height()};
}

Vec2 Camera::WorldToViewportPoint(Vec2 p) const {
    const Bounds b = viewBounds();
    return {(p.x - b.xMin) / b.width(), (p.y - b.yMin) / b.height()};
}

Vec2 Camera::canvasSize() const {
    const PixelSize out = outputSizeOf(world());
    const float rw = float(std::max(referenceWidth, 1)), rh = float(std::max(referenceHeight, 1));
    const float ow = float(std::max(out.w, 1)), oh = float(std::max(out.h, 1));
    // Fit the reference inside the output, then let the canvas grow along the spare direction.
    const float scale = std::min(ow / rw, oh / rh);
    // For example, a 1280x720 reference on a 1600x1200 output gives scale min(1.25, 1.67) = 1.25
    // and a canvas of 1280x960.
    return {ow / scale, oh / scale};
}

Vec2 Camera::canvasToWorld(Vec2 c) const {
    const Bounds b = viewBounds();
    return {b.xMin + c.x / kPixelsPerUnit, b.yMin + c.y / kPixelsPerUnit};
}

Vec2 Camera::screenToCanvas(Vec2 px) const {
    const CameraView v = view();
    const Vec2 w = v.toWorld(px);
    return {(w.x - v.world.xMin) * kPixelsPerUnit, (w.y - v.world.yMin) * kPixelsPerUnit};
}

void Camera::confineX(float left, float right) {
    confined_ = true;
    confineLeft_ = std::min(left, right);
    confineRight_ = std::max(left, right);
}

float Camera::confinedX(float x) const {
    const float halfH = orthographicSize > 0 ? orthographicSize : kDefaultOrthographicSize;
    return confinedX(x, halfH * float(std::max(referenceWidth, 1)) / float(std::max(referenceHeight, 1)));
}

float Camera::confinedX(float x, float halfW) const {
    if (!confined_) return x;
    // Besides centring, this keeps the clamp below valid, since std::clamp needs its low bound no
    // greater than its high one. With limits 0 and 10 and halfW 3, x stays within 3 to 7.
    if (confineRight_ - confineLeft_ <= 2 * halfW) return (confineLeft_ + confineRight_) * 0.5f;
    return std::clamp(x, confineLeft_ + halfW, confineRight_ - halfW);
}

void Camera::measureVelocity(float dt) {
    const Vec3 p = transform().position();
    if (measured_ && dt > 0)
        velocity_ = {(p.x - lastPosition_.x) / dt, (p.y - lastPosition_.y) / dt,
                     (p.z - lastPosition_.z) / dt};
    else
        velocity_ = {};
    // Recorded even when dt is 0, so movement made while time stands still is not charged to the
    // next frame.
    lastPosition_ = p;
    measured_ = true;
}

std::vector<Camera*> Camera::active(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : EnabledList<Camera>::all())
        if (&c->world() == &world && c->alive() && c->isActiveAndEnabled()) out.push_back(c);
    // std::sort is not stable; the serial settles equal depths, so the older camera reliably comes
    // first. firstActive repeats this rule and must change with it.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial() < b->serial();
    });
    return out;
}

namespace {
// The camera that comes first in active(world)'s order among those `keep` accepts: the least depth, then the
// oldest.
template <class Keep>
Camera* firstActive(const World& world, Keep keep) {
    Camera* best = nullptr;
    for (Camera* c : EnabledList<Camera>::all())
        if (&c->world() == &world && c->alive() && c->isActiveAndEnabled() && keep(*c) &&
            (!best || c->depth < best->depth || (c->depth == best->depth && c->serial() < best->serial())))
            best = c;
    return best;
}
}  // namespace

Camera* Camera::main(const World& world) {
    // The first world camera tagged as the main one, else the first world camera.
    if (Camera* tagged = firstActive(
            world, [](const Camera& c) { return !c.screenSpace && c.gameObject().compareTag("MainCamera"); }))
        return tagged;
    return firstActive(world, [](const Camera& c) { return !c.screenSpace; });
}

Camera* Camera::firstScreenSpace(const World& world) {
    return firstActive(world, [](const Camera& c) { return c.screenSpace; });
}

PixelSize outputSizeOf(const World& world) {
    if (const auto* rs = world.subsystem<RenderSystem>()) return rs->outputSize();
    // Keeps views and conversions usable without a render system; with the default reference size
    // the canvas scale is then exactly 1.
    return {1280, 720};
}

}  // namespace hl
