// Every picture of the inventory under build/game: found by the game's path
// resolver, loaded by the game's loader, with its type, size and alpha; the
// window icon; and a second run of the tool giving the same bytes.
#include "pictures_inventory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using pictures::Need;
using pictures::PictureCase;

// Each PictureCase from pictures::inventory() becomes its own test of this fixture, named by
// caseName below.
class InventoryPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(InventoryPicture, HasTypeSizeAndAlphaTheGameNeeds) {
    const PictureCase& c = GetParam();
    std::string bytes = pictures::fileBytes(c.path);
    ASSERT_FALSE(bytes.empty()) << "missing";
    // The signature is checked on the file's own bytes, apart from whatever load() makes of them.
    if (c.jpeg) {
        EXPECT_EQ(bytes.compare(0, 3, "\xff\xd8\xff"), 0) << "not a JPEG";
    } else {
        EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << "not a PNG";
    }

    pictures::Loaded pic = pictures::load(c.path);
    ASSERT_TRUE(pic.image) << "the game's loader cannot read it";
    EXPECT_GE(pic.w, c.minW);
    EXPECT_LE(pic.w, c.maxW);
    EXPECT_GE(pic.h, c.minH);
    EXPECT_LE(pic.h, c.maxH);

    // A JPEG is never taken to have an alpha channel; for a PNG the flag comes from its file
    // bytes, not from the loaded pixels.
    bool alphaChannel = !c.jpeg && pictures::pngHasAlphaChannel(bytes);
    int transparent = 0, black = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            // Any alpha below 255 counts, so a single pixel at 254 fails an Opaque picture.
            transparent += pic.alphaAt(x, y) < 255;
            black += pic.opaqueBlackAt(x, y);
        }
    switch (c.need) {
    case Need::Opaque:
        EXPECT_EQ(transparent, 0) << "drawn Solid, so it must be fully opaque";
        break;
    case Need::HitMask:
        EXPECT_TRUE(alphaChannel) << "hit-tested pictures need a real alpha channel";
        EXPECT_GE(pic.alphaAt(pic.w / 2, pic.h / 2), 128) << "its anchor must be hittable";
        break;
    case Need::Alpha:
        EXPECT_TRUE(alphaChannel) << "an overlay needs an alpha channel";
        EXPECT_GT(pic.alphaAt(pic.w / 2, pic.h / 2) + transparent, 0) << "empty picture";
        break;
    case Need::Any:
        break;
    }
    // This check runs for every Need, JPEGs included.
    if (!alphaChannel) {
        EXPECT_EQ(black, 0) << "pure black in a picture without alpha is masked away";
    }
}

// Test names may hold only letters, digits and underscores, so "data/UI/cursor.png" becomes
// "data_UI_cursor_png".
std::string caseName(const testing::TestParamInfo<PictureCase>& info) {
    std::string s = info.param.path;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Data, InventoryPicture, testing::ValuesIn(pictures::inventory()),
                         caseName);

// Reads n bytes from `at` as a little-endian number, starting with the most significant: bytes 01
// 02 give 0x0201, which is 513.
uint32_t le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Reads the icon's 6-byte header (reserved, type, entry count), then its first 16-byte directory
// entry, which starts at byte 6 with the width and height bytes, its data size at 14 and its data
// offset at 18.
TEST(WindowIcon, FirstEntryIsA32By32IconWithItsImageInsideTheFile) {
    std::string b = pictures::fileBytes("icon32.ico");
    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(le(b, 0, 2), 0u);
    EXPECT_EQ(le(b, 2, 2), 1u) << "resource type 1 = icon";
    ASSERT_GE(le(b, 4, 2), 1u);
    EXPECT_EQ(static_cast<unsigned char>(b[6]), 32);
    EXPECT_EQ(static_cast<unsigned char>(b[7]), 32);
    uint32_t size = le(b, 14, 4), offset = le(b, 18, 4);
    // The sum is taken in 64 bits so that a large offset plus size cannot wrap around.
    ASSERT_LE(uint64_t(offset) + size, b.size());
    // a BMP-style entry: header, 32x32 colour rows (height counts the mask too)
    ASSERT_GE(size, 40u + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(le(b, offset, 4), 40u);
    EXPECT_EQ(le(b, offset + 4, 4), 32u);
    EXPECT_EQ(le(b, offset + 8, 4), 64u);
    // 32 bits per pixel means 4 bytes per pixel, which the alpha scan below relies on.
    EXPECT_EQ(le(b, offset + 14, 2), 32u);
    // the picture is not empty: some pixel has alpha
    int visible = 0;
    for (uint32_t i = 0; i < 32 * 32; ++i)
        visible += static_cast<unsigned char>(b[offset + 40 + i * 4 + 3]) >= 128;
    EXPECT_GT(visible, 100);
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(PictureTool, TwoRunsWriteByteIdenticalFiles) {
    namespace fs = std::filesystem;
    // The getpid suffix keeps parallel runs apart, and the remove_all clears whatever an earlier
    // run left behind.
    fs::path root = fs::temp_directory_path() / ("frimbel-pictures-" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* run : {"a", "b"}) {
        // The tool takes three output folders, each quoted so that paths with spaces stay whole.
        std::string cmd =
            std::string("\"") + PICTURE_TOOL + "\" \"" + (root / run / "game").string() + "\" \"" +
            (root / run / "contact").string() + "\" \"" + (root / run / "stamp").string() + "\"";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    int files = 0;
    // The walk covers only run a's files, and each of them must match its copy in run b and in the
    // build folder.
    for (const auto& e : fs::recursive_directory_iterator(root / "a" / "game")) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), root / "a" / "game");
        ++files;
        EXPECT_EQ(slurp(e.path()), slurp(root / "b" / "game" / rel)) << rel;
        // and the build's own copy is the same
        EXPECT_EQ(slurp(e.path()), slurp(fs::path(FRIMBEL_GAME_DIR) / rel)) << rel;
    }
    // Guards against a near-empty output, which would let the loop above pass without comparing
    // anything.
    EXPECT_GT(files, 200);
    fs::remove_all(root);
}

} // namespace

int main(int argc, char** argv) {
    // Runs before the chdir so that gtest's own flags are stripped from argv first.
    testing::InitGoogleTest(&argc, argv);
    // The game's paths are relative to its working folder.
    if (chdir(FRIMBEL_GAME_DIR) != 0) return 1;
    return RUN_ALL_TESTS();
}
