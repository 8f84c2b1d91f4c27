/*
 * Checks pixel operations on small images, then PNG files written to and read back from the
 * temporary directory. Images are compared by exact colour, with a tolerance only where blending
 * rounds. The PNG tests make their own files and remove them, and they expect a failed read or
 * write to return false and fill the error string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/art/image.h"
#include "platform/art/png_io.h"

namespace hl {
namespace {

std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("hl_art_") + name)).string();
}

TEST(Image, BlitClipsAndScaleUsesNearestPixels) {
    Image src(2, 2);
    src.set(0, 0, {255, 0, 0, 255});
    src.set(1, 1, {0, 0, 255, 128});
    Image dst(3, 3, {0, 0, 0, 255});
    dst.blit(src, 2, 2);  // only the top-left source pixel lands
    EXPECT_EQ(dst.at(2, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(dst.at(1, 1), (Rgba{0, 0, 0, 255}));
    dst.blit(src, -5, -5);  // wholly outside: nothing happens, nothing breaks

    // Each source pixel becomes a 3 by 3 block, so integer division leads back to it: column 5
    // comes from 5 / 3 = 1.
    const Image big = src.scaledUp(3);
    ASSERT_EQ(big.width(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(big.at(x, y), src.at(x / 3, y / 3)) << x << "," << y;
}

TEST(Image, BlendIsSourceOver) {
    Image img(1, 1, {0, 0, 0, 255});
    img.blend(0, 0, {255, 255, 255, 128});
    // White at alpha 128 over black gives 255 * 128 / 255 = 128, with 1 allowed for rounding.
    EXPECT_NEAR(img.at(0, 0).r, 128, 1);
    EXPECT_EQ(img.at(0, 0).a, 255);
    Image clear(1, 1);
    clear.blend(0, 0, {10, 20, 30, 40});
    // Over a fully transparent pixel the source is kept as it is; its colour is not darkened by
    // its alpha of 40.
    EXPECT_EQ(clear.at(0, 0), (Rgba{10, 20, 30, 40}));
}

TEST(Png, RoundTripKeepsEveryPixelIncludingAlpha) {
    Image img(7, 5);
    // The largest values are 180, 200 and 220, so no cast wraps. Pixel (0, 0) has alpha 0 but blue
    // 77, so colour under full transparency must survive too.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.set(x, y,
                    {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 77,
                     static_cast<std::uint8_t>(x * 36 + y)});
    const std::string path = tempPath("roundtrip.png");
    std::string err;
    ASSERT_TRUE(writePng(path, img, &err)) << err;
    Image back;
    ASSERT_TRUE(readPng(path, back, &err)) << err;
    EXPECT_EQ(back, img);
    std::remove(path.c_str());
}

TEST(Png, BadFilesAreErrorsThatNameTheFile) {
    // Begins with the real PNG signature, so checking the first eight bytes is not enough to
    // reject it.
    const std::string garbage = tempPath("garbage.png");
    { std::ofstream(garbage, std::ios::binary) << "\x89PNG\r\n\x1a\n this is not really a png"; }
    const std::string truncated = tempPath("truncated.png");
    {
        Image img(40, 40, {1, 2, 3, 255});
        ASSERT_TRUE(writePng(truncated, img));
        // Signature and header chunk take 33 bytes, so at 60 the size is still readable and the
        // error has to come from what follows.
        std::filesystem::resize_file(truncated, 60);
    }
    for (const std::string& path : {garbage, truncated, tempPath("does_not_exist.png")}) {
        // A marker pixel that shows whether a failed read touched its target.
        Image out(1, 1, {9, 9, 9, 9});
        std::string err;
        EXPECT_FALSE(readPng(path, out, &err)) << path;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_EQ(out.at(0, 0), (Rgba{9, 9, 9, 9})) << "a failed read leaves the target alone";
    }
    std::string err;
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", Image(2, 2), &err));
    EXPECT_FALSE(err.empty());
    std::remove(garbage.c_str());
    std::remove(truncated.c_str());
}

}  // namespace
}  // namespace hl
