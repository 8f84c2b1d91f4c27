/*
 * Turns the program's arguments into an Options value, or into one message about the first fault
 * found, and supplies the help text. ParseCommandLine goes through the arguments once from left to
 * right, checks numbers, level names and fixed words as it takes them, and judges combinations
 * only after the last argument. A fault during the pass ends it at once, so options read before it
 * stay set: a caller has to look at ParseResult::error before it uses the options. The code that
 * runs the game relies on these checks and does not repeat them all.
 */
#include "app/command_line.h"

#include "frame/text_reader.h"
#include "game/scene_names.h"
#include "platform/backend/window_settings.h"

namespace hl {

// The parser does not read this text, so a new option, range or default has to be edited here as
// well: the default of 5 runs repeats Options::benchRuns, and 1-1 to 8-10 repeats the error texts
// of --level and --solve.
std::string Usage() {
    return "usage: heartleap [options]\n"
           "  --level W-L         start world W level L (1-1 to 8-10) through the loading screen; the saved\n"
           "                      record then says W-L, as when the main menu starts it\n"
           "  --headless          no window and no sound device; fixed 1/60 s frames; prints game events\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as a PNG (with --frames)\n"
           "  --save-dir DIR      keep the saved record in DIR instead of the user's data folder\n"
           "  --seed N            seed of the random source (runs with the same seed and input repeat)\n"
           "  --fullscreen        start in full screen (F11 or Alt+Enter switch at any time)\n"
           "  --renderer R        auto, gpu or software\n"
           "  --record FILE       write the presses and releases of the controls by frame when the run ends\n"
           "  --replay FILE       play such a file back from the first frame (with --headless: the same "
           "run)\n"
           "  --trace FILE        write one CSV row per physics step: the player's place, speed and state\n"
           "  --check-levels [FILE...]  check every level file (or these) and exit: 1 when any has an error\n"
           "  --contact-sheet FILE  write one PNG of every sprite and clip frame with its name, and exit\n"
           "  --export-audio DIR  write every sound and piece of music as a WAV file into DIR, and exit\n"
           "  --solve W-L         search the headless game for a route that clears the level (no life lost),\n"
           "                      write it as an input timeline (to --record FILE, else W-L.run beside the\n"
           "                      level file), print the level's figures, and exit: 1 when no route is found\n"
           "  --watch             with --level, in a window: read the level file again whenever it changes\n"
           "                      and restart the level where the runner stands; a broken edit shows its error\n"
           "  --size WxH          the window's size at start, such as 1920x1080 (headless: the screen's)\n"
           "  --bench             play a level (1-1, or --level) along its replay in a window and headless,\n"
           "                      several runs each, and print CPU per frame, frames per second, time to the\n"
           "                      first frame and peak memory as a table (--size for the window, --headless\n"
           "                      for the headless runs only); tools/bench adds the benchmarks of bench/\n"
           "  --runs N            with --bench: runs of each kind (default 5)\n"
           "  --bench-run KIND    one measured run, window or headless (what --bench starts for each run)\n"
           "  --verify FILE...    play each kept run (runs/W-L.run in the save folder) again headless, with the\n"
           "                      assists it was made with, and print whether it clears its level and in\n"
           "                      what time; exit 1 when one does not, or a file is refused (damaged, another\n"
           "                      version, a changed level, an assist the game does not know)\n"
           "  --dev-level-jump    developers: open the level-jump screen (resets the record, 1000 lives)\n"
           "  --help              this text\n";
}

// Splits at the first lower-case x. In 1920x1080 that is position 4, so the width is read from the
// 4 characters before it and the height from position 5 on.
std::optional<ScreenSize> ParseScreenSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    ScreenSize s;
    // With the x as the last character, x + 1 equals the length, which substr allows: the height
    // text is then empty and no out_of_range is thrown.
    if (!ParseWhole(std::string_view(text).substr(0, x), s.width) ||
        !ParseWhole(std::string_view(text).substr(x + 1), s.height))
        return std::nullopt;
    // All limits are inclusive. Width and height have a minimum each, while one maximum serves
    // both.
    if (s.width < kMinWindowWidth || s.height < kMinWindowHeight || s.width > kMaxWindowSide ||
        s.height > kMaxWindowSide)
        return std::nullopt;
    return s;
}

namespace {
constexpr int kMaxBenchRuns = 100;
}

// Options may come in any order. A repeated option that holds one value keeps the last, so
// --frames 10 --frames 20 stops after 20, while the file lists of --check-levels and --verify
// grow. --help does not end the parse: a bad option after it is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // benchRuns starts at 5, so its value cannot tell a typed --runs 5 from no --runs at all; this
    // flag lets the checks at the end refuse --runs without --bench.
    bool runsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and leaves i on it, so that the loop's own
        // ++i reaches the next option: for --frames 60 at places 0 and 1, i becomes 1 here and 2
        // in the loop. When there is no value it fills in r.error, and the branch only has to
        // return r.
        auto value = [&](const char* what) -> std::optional<std::string> {
            // The bounds test has to come first, as it guards args[i + 1]. A word with two dashes
            // counts as the next option, so --level --headless reports a missing value; one with a
            // single dash, such as -5, is taken as the value.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                r.error = a + " needs " + what;
                return std::nullopt;
            }
            // The name a still means the option after this step, because it is bound to the
            // vector's element and not to i.
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--dev-level-jump") {
            o.devLevelJump = true;
        } else if (a == "--contact-sheet") {
            auto v = value("a PNG file name");
            if (!v) return r;
            o.contactSheet = *v;
        } else if (a == "--export-audio") {
            auto v = value("a folder");
            if (!v) return r;
            o.exportAudio = *v;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return r;
            int n = 0;
            // The local n keeps o.frames unset until the number has passed. In returns of this
            // form the comma operator assigns the message first and then yields r.
            if (!ParseWhole(*v, n) || n < 1)
                return r.error = "--frames needs a whole number of 1 or more, not '" + *v + "'", r;
            o.frames = n;
        } else if (a == "--level") {
            auto v = value("a level such as 1-1");
            if (!v) return r;
            // Only the text is kept. OpenFirstScene and RunGame parse it again and dereference the
            // result untested, so a name that fails here must not get through.
            if (!ParseLevelName(*v))
                return r.error = "--level needs W-L with world 1 to 8 and level 1 to 10, not '" + *v + "'", r;
            o.level = *v;
        } else if (a == "--solve") {
            auto v = value("a level such as 1-1");
            if (!v) return r;
            if (!ParseLevelName(*v))
                return r.error = "--solve needs W-L with world 1 to 8 and level 1 to 10, not '" + *v + "'", r;
            o.solve = *v;
        } else if (a == "--size") {
            auto v = value("a size such as 1920x1080");
            if (!v) return r;
            // An empty optional also stands for no --size at all, so a failed parse has to become
            // an error here, or a bad size would pass for the default one.
            o.size = ParseScreenSize(*v);
            if (!o.size)
                return r.error = "--size needs WIDTHxHEIGHT from " + std::to_string(kMinWindowWidth) + "x" +
                                 std::to_string(kMinWindowHeight) + " to " + std::to_string(kMaxWindowSide) +
                                 "x" + std::to_string(kMaxWindowSide) + ", such as 1920x1080, not '" + *v + "'",
                       r;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--runs") {
            auto v = value("a number of runs");
            if (!v) return r;
            if (!ParseWhole(*v, o.benchRuns) || o.benchRuns < 1 || o.benchRuns > kMaxBenchRuns)
                return r.error = "--runs needs a whole number from 1 to " + std::to_string(kMaxBenchRuns) +
                                 ", not '" + *v + "'",
                       r;
            runsGiven = true;
        } else if (a == "--bench-run") {
            auto v = value("window or headless");
            if (!v) return r;
            if (*v != "window" && *v != "headless")
                return r.error = "--bench-run needs window or headless, not '" + *v + "'", r;
            o.benchRun = *v;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--save-dir") {
            auto v = value("a folder");
            if (!v) return r;
            // OpenRecord treats an empty folder name as having no folder and keeps progress in
            // memory only, so an empty value is refused before it gets that far.
            if (v->empty()) return r.error = "--save-dir needs a folder name, not an empty one", r;
            o.saveDir = *v;
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return r;
            uint64_t s = 0;
            if (!ParseWhole(*v, s))
                return r.error = "--seed needs a whole number of 0 or more, not '" + *v + "'", r;
            // Zero is a seed like others: RunGame asks whether a seed is present, not what it is,
            // and takes the clock only when none was given.
            o.seed = s;
        } else if (a == "--renderer") {
            auto v = value("auto, gpu or software");
            if (!v) return r;
            // RunGame ignores the result of parseRendererChoice, so a wrong word has to be stopped
            // here to be reported.
            if (*v != "auto" && *v != "gpu" && *v != "software")
                return r.error = "--renderer needs auto, gpu or software, not '" + *v + "'", r;
            o.renderer = *v;
        } else if (a == "--record" || a == "--replay" || a == "--trace") {
            // Three options share this branch, and a picks both the wording and the field that
            // receives the name.
            auto v = value(a == "--trace" ? "a CSV file name" : "an input timeline file name");
            if (!v) return r;
            (a == "--record" ? o.record : a == "--replay" ? o.replay : o.trace) = *v;
        } else if (a == "--check-levels") {
            // No file names is a valid form: an empty levelFiles makes CheckLevels take the whole
            // level folder. The request therefore needs a flag besides the list.
            o.checkLevels = true;
            while (i + 1 < args.size() && !args[i + 1].starts_with("--")) o.levelFiles.push_back(args[++i]);
        } else if (a == "--verify") {
            while (i + 1 < args.size() && !args[i + 1].starts_with("--")) o.verify.push_back(args[++i]);
            // Here the list itself is the request. RunGame verifies only when it is not empty, so
            // without this error a bare --verify would start the game.
            if (o.verify.empty()) return r.error = "--verify needs one or more kept run files", r;
        } else if (a == "--screenshot") {
            auto v = value("a PNG file name");
            if (!v) return r;
            o.screenshot = *v;
        } else {
            // A word that no option took as its value ends here too, such as the 1-2 in --level
            // 1-1 1-2.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // These rules wait for the last argument so that the order of the options does not matter.
    // Only the first broken rule is reported. The test for --bench together with --bench-run
    // stands before the longer one, which can then name the single one that was given.
    if (o.screenshot && !o.frames) r.error = "--screenshot needs --frames N to say which frame to keep";
    else if (o.watch && !o.level) r.error = "--watch needs --level W-L to say which level to watch";
    else if (o.watch && o.headless) r.error = "--watch shows the level in a window; it cannot be --headless";
    else if (o.solve && (o.level || o.replay)) r.error = "--solve W-L plays the level itself; leave out --level and --replay";
    else if (runsGiven && !o.bench) r.error = "--runs counts the runs of --bench; give --bench too";
    else if (o.bench && o.benchRun) r.error = "--bench starts the --bench-run runs itself; give one of them";
    else if ((o.bench || o.benchRun) && (o.replay || o.record || o.frames || o.screenshot || o.watch ||
                                         o.solve || o.trace || o.checkLevels || o.devLevelJump))
        r.error = std::string(o.bench ? "--bench" : "--bench-run") +
                  " plays the level along its own replay; leave out --replay, --record, --frames, --screenshot, "
                  "--trace, --watch, --solve, --check-levels and --dev-level-jump";
    else if (o.benchRun && o.headless) r.error = "--bench-run says itself whether it is headless; leave out --headless";
    return r;
}

}  // namespace hl
