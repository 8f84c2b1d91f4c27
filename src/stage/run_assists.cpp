#include "stage/run_assists.h"

namespace hl {

std::vector<std::string> AssistsInUse() {
    // The game offers no assist yet, so every run is played unhelped.
    return {};
}

}  // namespace hl
