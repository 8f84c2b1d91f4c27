#pragma once
// Holder ids for the input sources, so a finger, a key, a pad button and a script step holding the same
// control stay apart (see ui/ui_control.h).

#include <cstdint>

#include "platform/ui/ui_control.h"

namespace hl::holder {

enum class Source : uint64_t { Mouse = 1, Finger = 2, Key = 3, PadButton = 4, PadStick = 5, Script = 6 };

constexpr HolderId make(Source s, uint64_t id) {
    return (uint64_t(s) << 56) | (id & ((uint64_t(1) << 56) - 1));
}
constexpr Source sourceOf(HolderId h) {
    return Source(h >> 56);
}

constexpr HolderId mouse() {
    return make(Source::Mouse, 0);
}
constexpr HolderId finger(int64_t id) {
    return make(Source::Finger, uint64_t(id));
}
constexpr HolderId key(int k) {
    return make(Source::Key, uint64_t(k));
}
/// `device` is the controller's instance id.
constexpr HolderId padButton(int device, int button) {
    return make(Source::PadButton, (uint64_t(uint32_t(device)) << 8) | uint64_t(button & 0xff));
}
constexpr HolderId padStick(int device, int direction) {
    return make(Source::PadStick, (uint64_t(uint32_t(device)) << 8) | uint64_t(direction & 0xff));
}
constexpr int padDeviceOf(HolderId h) {
    return int(uint32_t((h & ((uint64_t(1) << 56) - 1)) >> 8));
}
constexpr bool isPad(HolderId h) {
    return sourceOf(h) == Source::PadButton || sourceOf(h) == Source::PadStick;
}

}  // namespace hl::holder
