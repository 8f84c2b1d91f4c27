/*
 * Text helpers shared by the field codecs, which turn data text into numbers or lists and floats
 * back into text.
 */
#include "frame/fields.h"

#include <cstdio>
#include <string>

#include "frame/text_reader.h"

namespace hl::detail {

std::string_view trim(std::string_view s) {
    return Trim(s);
}

bool parseFloat(std::string_view s, float& out) {
    s = Trim(s);
    // Values copied from scripts may carry the float suffix ("0.5f").
    if (!s.empty() && (s.back() == 'f' || s.back() == 'F')) s.remove_suffix(1);
    return ParseNumber(s, out);
}

bool parseInt(std::string_view s, int& out) {
    return ParseWhole(Trim(s), out);
}

std::string formatFloat(float f) {
    char buf[32];
    // Keeps six significant digits, so 0.1234567 prints as 0.123457.
    std::snprintf(buf, sizeof buf, "%g", double(f));
    return buf;
}

std::vector<std::string_view> splitList(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        // The end of the text closes the last piece, so "1, 2," gives "1", "2" and an empty piece.
        if (i == s.size() || s[i] == sep) {
            out.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace hl::detail
