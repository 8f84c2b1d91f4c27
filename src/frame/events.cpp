/*
 * Passes each event as one line of text to a single replaceable sink, and drops it when no sink is
 * set.
 */
#include "frame/events.h"

namespace hl {
namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void GameEvents::emit(std::string_view kind, std::string_view detail) {
    if (auto& s = sink()) s(std::string(kind) + ": " + std::string(detail));
}

void GameEvents::setSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace hl
