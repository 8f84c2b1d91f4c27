#pragma once
// PNG files through libpng: screenshots, the contact sheet, and reading pictures back in tests and tools.

#include <string>

#include "platform/art/image.h"

namespace hl {

/// Writes `image` as an 8-bit RGBA PNG. False (and `error` filled) when the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string* error = nullptr);

/// Reads any PNG libpng understands (palette, grey, 16-bit, interlaced), converted to RGBA8. False (and
/// `error` filled, naming the file) for a missing, truncated or corrupt file; `out` is then left as it was.
bool readPng(const std::string& path, Image& out, std::string* error = nullptr);

}  // namespace hl
