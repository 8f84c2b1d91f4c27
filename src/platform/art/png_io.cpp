#include "platform/art/png_io.h"

#include <png.h>

#include <cstring>

namespace hl {
namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

// libpng's simplified API reports failures through the png_image struct instead of longjmp, which keeps a
// corrupt file from unwinding through our frames.
bool writePng(const std::string& path, const Image& image, std::string* error) {
    if (image.empty()) {
        setError(error, path + ": nothing to write (empty image)");
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width());
    img.height = static_cast<png_uint_32>(image.height());
    img.format = PNG_FORMAT_RGBA;
    const int ok = png_image_write_to_file(&img, path.c_str(), 0, image.bytes(), 0, nullptr);
    if (!ok) setError(error, path + ": cannot write PNG: " + img.message);
    png_image_free(&img);
    return ok != 0;
}

bool readPng(const std::string& path, Image& out, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        setError(error, path + ": cannot read PNG: " + img.message);
        png_image_free(&img);
        return false;
    }
    // A header can claim any size; refuse what no asset of ours could be before allocating for it.
    constexpr png_uint_32 kMaxSide = 16384;
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        setError(error, path + ": PNG size " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                            " is out of range");
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    Image result(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, result.pixels().data(), 0, nullptr)) {
        setError(error, path + ": corrupt PNG: " + img.message);
        png_image_free(&img);
        return false;
    }
    png_image_free(&img);
    out = std::move(result);
    return true;
}

}  // namespace hl
