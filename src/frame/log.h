#pragma once
// The diagnostic log. Lines have no levels of their own: the game writes short lines such as "Clear" and they
// change nothing. Errors are the engine's own reports (a required message with no receiver, a bad file); they
// carry the prefix "error: " so a reader can find them.
//
// Every line goes to standard error unless silenced, and to an in-memory capture that tests read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class Log {
public:
    /// A diagnostic line, as the game writes it.
    static void line(std::string_view text);
    /// An engine error: what went wrong, where, and what the game does instead.
    static void error(std::string_view text);

    /// Lines written since the last clear (both kinds; errors with their prefix).
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    /// True when some captured line contains `needle`.
    static bool contains(std::string_view needle);

    /// Standard error on or off (tests turn it off to keep their output readable).
    static void setEcho(bool on);
    /// An extra receiver of every line, for example the headless event printer. Empty to remove.
    static void setSink(std::function<void(const std::string&)> sink);
};

}  // namespace hl
