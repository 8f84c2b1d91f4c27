// The services configuration: any text gives a configuration or an error naming the place.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services/services_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto config = hl::ServicesConfig::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!config && error.empty()) {
        std::fprintf(stderr, "a configuration was refused without a reason\n");
        std::abort();
    }
    return 0;
}
