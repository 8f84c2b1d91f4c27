#include "platform/services/own_program.h"

#include <system_error>

namespace hl {

std::optional<std::filesystem::path> ownProgram(std::string& why) {
#ifdef __EMSCRIPTEN__
    // The page is the only program: no process can be started beside it, and its files are not programs.
    why = "a browser page cannot start a copy of the game";
    return std::nullopt;
#else
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        why = "the game's own program is not found (/proc/self/exe: " + ec.message() + ")";
        return std::nullopt;
    }
    return self;
#endif
}

}  // namespace hl
