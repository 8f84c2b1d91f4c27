/*
 * Turns the window's size and mode into a small text file of "key value" lines and back. Loading
 * starts from the default WindowSettings and returns them unchanged unless the whole file parses;
 * saving writes a temporary sibling and renames it over the real file. Both get their location
 * from windowSettingsPath, so they agree on it even for an empty folder.
 */
#include "platform/backend/window_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "frame/log.h"
#include "frame/text_reader.h"

namespace hl {

std::string windowSettingsPath(const std::string& folder) {
    return (std::filesystem::path(folder.empty() ? "." : folder) / "window.cfg").string();
}

WindowSettings loadWindowSettings(const std::string& folder) {
    WindowSettings s;
    const std::string path = windowSettingsPath(folder);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return s;  // first run: nothing remembered yet
    std::string text, error;
    if (!ReadTextFile(path, text, error, "the window settings", 4096)) {
        Log::error(error + "; using the default window size");
        return s;
    }
    // Parsed values collect here, apart from s, so one bad line discards the good ones before it:
    // "width 800" followed by "height x" still gives 1280 by 720.
    WindowSettings read;
    LineCursor cursor(text);
    TextLine line;
    while (cursor.next(line)) {
        const auto w = SplitWords(line, {.comments = false});
        if (w.empty()) continue;
        const std::string_view key = w[0].text;
        int64_t value = 0;
        if (w.size() != 2 || !ParseWhole(w[1].text, value) ||
            (key != "width" && key != "height" && key != "fullscreen")) {
            Log::error(FormatTextError(path, line.number, w[0].column,
                                       "expected 'width N', 'height N' or 'fullscreen 0|1', found " +
                                           Quoted(Trim(line.text)) + "; using the default window size"));
            return s;
        }
        // Clamped while still 64-bit, so the narrowing to int cannot overflow: 100 becomes 320 and
        // 99999 becomes 16384. A repeated key overrides the earlier one.
        if (key == "width") read.width = int(std::clamp<int64_t>(value, kMinWindowWidth, kMaxWindowSide));
        if (key == "height") read.height = int(std::clamp<int64_t>(value, kMinWindowHeight, kMaxWindowSide));
        if (key == "fullscreen") read.fullscreen = value != 0;
    }
    return read;
}

bool saveWindowSettings(const std::string& folder, const WindowSettings& s) {
    namespace fs = std::filesystem;
    const std::string path = windowSettingsPath(folder), tmp = path + ".tmp";
    std::error_code ec;
    // An error here is not checked; if the folder is missing, opening the temporary file fails and
    // is reported below.
    if (!folder.empty()) fs::create_directories(folder, ec);
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << "width " << s.width << "\nheight " << s.height << "\nfullscreen " << (s.fullscreen ? 1 : 0)
            << "\n";
        // Buffered output may fail only when it reaches the disk, so flush before testing the
        // stream. The enclosing block then closes the file ahead of the rename.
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
