// heartleap: the game. See README.md for the options.

#include <cstdio>
#include <string>
#include <vector>

#include "app/bench_run.h"
#include "app/command_line.h"
#include "app/game.h"

// Exit code 2 means the command line did not parse, and then usage goes to standard error; with
// help it goes to standard output and the code is 0. When both bench options are set, bench wins
// because it is tested first.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const hl::ParseResult parsed = hl::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "heartleap: %s\n%s", parsed.error.c_str(), hl::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", hl::Usage().c_str());
        return 0;
    }
    if (parsed.options.bench) return hl::RunBench(parsed.options);
    if (parsed.options.benchRun) return hl::RunGame(hl::BenchRunOptions(parsed.options));
    return hl::RunGame(parsed.options);
}
