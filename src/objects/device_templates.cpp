// Sequencers, the spring, the gate pair and the lever bridge.

#include <cmath>

#include "objects/object12.h"
#include "objects/object18.h"
#include "objects/object21.h"
#include "objects/object22.h"
#include "objects/object3.h"
#include "objects/object8.h"
#include "objects/stage_templates.h"
#include "objects/template_parts.h"
#include "platform/audio/audio_source.h"

namespace hl {
namespace {

using parts::kTile;

/// A block a sequencer switches on and off: solid ground while it is shown.
GameObject& SwitchedBlock(GameObject& parent, int k, Vec3 at) {
    GameObject& b = parts::Child(parent, "block" + std::to_string(k), at);
    parts::Solid(b);
    parts::Art(b, "object_toggle_block");
    parts::Box(b, {kTile, kTile});
    return b;
}

// Five blocks in a row to the right of the pivot, one shown at a time; heard within two tiles of the row.
void BuildBlockSequence(GameObject& root) {
    root.setTag(tag::OBJECT);
    parts::Box(root, {9 * kTile, 5 * kTile}, true, {2 * kTile, 0});
    auto* o = root.addComponent<Object3>();
    o->snd_obj = ClipNamed("snd_switch");
    for (int k = 0; k < Object3::kSlots; ++k) {
        GameObject& b = SwitchedBlock(root, k, {float(k) * kTile, 0, 0});
        if (k > 0) b.setActive(false);  // the first one shows until the first step
        o->obj[size_t(k)] = &b;
    }
}

// Thirty blocks round a circle of four tiles' radius about the pivot, numbered clockwise from the top.
constexpr float kRingRadius = 4 * kTile;

void BuildBlockRing(GameObject& root) {
    root.setTag(tag::OBJECT);
    auto* o = root.addComponent<Object8>();
    for (int k = 0; k < Object8::kSlots; ++k) {
        const float a = (90.0f - 360.0f * float(k) / Object8::kSlots) * kDegToRad;
        o->obj[size_t(k)] = &SwitchedBlock(root, k, {kRingRadius * std::cos(a), kRingRadius * std::sin(a), 0});
    }
}

// Four blocks at the corners of a square two tiles a side, lit two neighbours at a time round it.
void BuildBlockPair(GameObject& root) {
    root.setTag(tag::OBJECT);
    auto* o = root.addComponent<Object12>();
    const Vec3 corners[4] = {{0, 0, 0}, {2 * kTile, 0, 0}, {2 * kTile, 2 * kTile, 0}, {0, 2 * kTile, 0}};
    for (int k = 0; k < Object12::kSlots; ++k) o->obj[size_t(k)] = &SwitchedBlock(root, k, corners[k]);
}

// The spring stands on its pivot; its trigger is the pad on top.
void BuildSpring(GameObject& root) {
    Animator& a = parts::AnimatedArt(root, Object18::kClip, false);
    root.getComponent<SpriteRenderer>()->sprite = "object_spring_idle";
    parts::Box(root, {0.24f, 0.1f}, true, {0, 0.2f});
    auto* o = root.addComponent<Object18>();
    o->anim = &a;
    o->snd_spring = ClipNamed("snd_spring");
}

/// A gate standing on the ground. The player arrives 0.05 below a gate's pivot, so the pivot stands that
/// much above the ground and the art below it.
GameObject& Gate(GameObject& parent, std::string name, Vec3 at) {
    GameObject& g = parts::Child(parent, std::move(name), {at.x, at.y + Object21::kDrop, 0});
    GameObject& art = parts::Child(g, "art", {0, -Object21::kDrop, 0});
    parts::AnimatedArt(art, "object_gate");
    return g;
}

void GatePair(GameObject& root, Object21*& pair) {
    parts::Box(root, {kTile, kTile}, true);  // fitted round each gate before the first frame
    parts::Box(root, {kTile, kTile}, true);
    pair = root.addComponent<Object21>();
    pair->snd_gate = ClipNamed("snd_gate");
    pair->gate1 = &Gate(root, "gate1", {});
}

void BuildGatePair(GameObject& root) {
    Object21* pair = nullptr;
    GatePair(root, pair);
    pair->gate2 = &Gate(root, "gate2", {4 * kTile, 0, 0});
}

void BuildLoneGate(GameObject& root) {
    Gate(root, "gate", {});
}

/// The bridge: three tiles of plank hanging from its pivot at its left end. The game gives it the carrier.
GameObject& Bridge(GameObject& parent, Vec3 at, bool metal) {
    GameObject& b = parts::Child(parent, "bridge", at);
    parts::Solid(b);
    parts::Kinematic(b);
    parts::Box(b, {3 * kTile, 0.12f}, false, {1.5f * kTile, -0.06f});
    parts::Art(parts::Child(b, "art", {1.5f * kTile, 0, 0}), metal ? "object_bridge_metal" : "object_bridge");
    return b;
}

}  // namespace

// The lever stands on its pivot; the bridge starts two tiles to its right, level with the lever's top.
void BuildLeverBridge(GameObject& root, bool turning) {
    root.setTag(tag::OBJECT);
    GameObject& handle = parts::Child(root, "handle");
    parts::Art(handle, Object22::kHandleIdle);
    parts::Box(root, {0.2f, 0.5f}, true, {0, 0.25f});
    auto* o = root.addComponent<Object22>();
    o->switch_bong = &handle;
    o->obj = &Bridge(root, {2 * kTile, kTile, 0}, turning);
    o->rotate_mode = turning;
    o->snd_switch = ClipNamed("snd_switch");
    auto* loop = root.addComponent<AudioSource>();
    loop->clip = ClipNamed("snd_bridge");
    loop->loop = true;
    o->snd_bridge = loop;
    if (turning) o->obj_velocity = 30;
}

void RegisterDeviceTemplates() {
    Templates::add(std::string(tmpl::block_sequence), BuildBlockSequence);
    Templates::add(std::string(tmpl::block_ring), BuildBlockRing);
    Templates::add(std::string(tmpl::block_pair), BuildBlockPair);
    Templates::add(std::string(tmpl::spring), BuildSpring);
    Templates::add(std::string(tmpl::gate_pair), BuildGatePair);
    Templates::add(std::string(tmpl::gate_warp), [](GameObject& root) {
        Object21* pair = nullptr;
        GatePair(root, pair);
    });
    Templates::add(std::string(tmpl::gate), BuildLoneGate);
}

}  // namespace hl
