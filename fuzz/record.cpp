// The saved record: whatever the bytes, parsing answers with entries or an error, and entries it accepts
// come back the same through a save and a second read. A second pass gives each input a correct checksum, so
// the fuzzer reaches the entry lines and not only the checksum test.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state/record_format.h"

namespace {

using namespace hl;

// Bitwise for floats: NaN payloads and -0.0 must survive a save.
bool same(const RecordEntries& a, const RecordEntries& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const float* fa = std::get_if<float>(&ia->second)) {
            const float fb = std::get<float>(ib->second);
            if (std::memcmp(fa, &fb, sizeof fb) != 0) return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

void roundTrip(std::string_view bytes) {
    const auto parsed = record_format::parse(bytes);
    if (parsed.error) {
        if (!parsed.entries.empty()) {
            std::fprintf(stderr, "a rejected record kept entries\n");
            std::abort();
        }
        (void)parsed.error->describe();
        return;
    }
    const std::string saved = record_format::encode(parsed.entries);
    const auto again = record_format::parse(saved);
    if (again.error || !same(parsed.entries, again.entries) || record_format::encode(again.entries) != saved) {
        std::fprintf(stderr, "the record did not survive a save: %s\n",
                     again.error ? again.error->describe().c_str() : "values differ");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    roundTrip(bytes);

    // The same lines under a checksum that fits them: everything up to the last "end" line, or all of it.
    std::string body(bytes.substr(0, bytes.rfind("\nend\t") == std::string_view::npos ? size : bytes.rfind("\nend\t") + 1));
    if (!body.empty() && body.back() != '\n') body += '\n';
    size_t lines = 0;
    for (char c : body) lines += c == '\n';
    char end[64];
    std::snprintf(end, sizeof end, "end\t%zu\t%08x\n", lines ? lines - 1 : 0, record_format::crc32(body));
    roundTrip(body + end);
    return 0;
}
