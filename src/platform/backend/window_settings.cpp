#include "platform/backend/window_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/log.h"

namespace hl {

std::string windowSettingsPath(const std::string& folder) {
    return (std::filesystem::path(folder.empty() ? "." : folder) / "window.cfg").string();
}

WindowSettings loadWindowSettings(const std::string& folder) {
    WindowSettings s;
    const std::string path = windowSettingsPath(folder);
    std::ifstream in(path);
    if (!in) return s;
    WindowSettings read;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string key;
        long value = 0;
        if (!(ls >> key)) continue;
        std::string rest;
        if (!(ls >> value) || (ls >> rest) || (key != "width" && key != "height" && key != "fullscreen")) {
            Log::error(path + ":" + std::to_string(lineNo) +
                       ": expected 'width N', 'height N' or 'fullscreen 0|1'," + " found '" + line +
                       "'; using the default window size");
            return s;
        }
        if (key == "width") read.width = int(std::clamp<long>(value, kMinWindowWidth, kMaxWindowSide));
        if (key == "height") read.height = int(std::clamp<long>(value, kMinWindowHeight, kMaxWindowSide));
        if (key == "fullscreen") read.fullscreen = value != 0;
    }
    return read;
}

bool saveWindowSettings(const std::string& folder, const WindowSettings& s) {
    namespace fs = std::filesystem;
    const std::string path = windowSettingsPath(folder), tmp = path + ".tmp";
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << "width " << s.width << "\nheight " << s.height << "\nfullscreen " << (s.fullscreen ? 1 : 0)
            << "\n";
        out.flush();
        if (!out) {
            Log::error("cannot write the window size to " + tmp + "; it will not be remembered");
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        Log::error("cannot replace " + path + ": " + ec.message() +
                   "; the window size will not be remembered");
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace hl
