#pragma once
// Notable game events as one-line texts ("scene loaded: 1-1", "coins: 12"). Headless runs print them so that
// scripts and tests can follow a run; a window run ignores them unless asked.

#include <functional>
#include <string>
#include <string_view>

namespace hl {

class GameEvents {
public:
    static void emit(std::string_view kind, std::string_view detail);
    /// Receives every event as "kind: detail"; empty to remove.
    static void setSink(std::function<void(const std::string&)> sink);
};

}  // namespace hl
