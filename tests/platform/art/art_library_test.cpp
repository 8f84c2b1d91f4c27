#include <gtest/gtest.h>

#include <filesystem>

#include "frame/log.h"
#include "platform/art/art_library.h"
#include "platform/art/backgrounds.h"
#include "platform/art/png_io.h"

namespace hl {
namespace {

const ArtLibrary& library() {
    static const ArtLibrary lib = [] {
        Log::setEcho(false);
        return ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets");
    }();
    return lib;
}

TEST(ArtLibrary, ShippedAssetsLoadWithoutErrors) {
    for (const auto& e : library().errors()) ADD_FAILURE() << e.text();
    EXPECT_GT(library().sprites().all().size(), 100u);
    EXPECT_GE(library().font().glyphCount(), 95u);
}

TEST(ArtLibrary, ContactSheetIsWrittenAndReadsBack) {
    // Kept in the temp folder so a person can open it after the test run.
    const std::string path = (std::filesystem::temp_directory_path() / "heartleap_contact_sheet.png").string();
    std::string err;
    ASSERT_TRUE(library().writeContactSheet(path, &err)) << err;
    Image back;
    ASSERT_TRUE(readPng(path, back, &err)) << err;
    EXPECT_EQ(back.width(), 2048);
    EXPECT_GT(back.height(), 1000);
}

}  // namespace
}  // namespace hl
