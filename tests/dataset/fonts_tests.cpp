// Checks of the eight built bitmap fonts under data/fonts.
#include "fonts_fmf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using dataset::FmfFont;
using dataset::FmfGlyph;

struct FontCase {
    const char* file;
    bool drawsShadow; // the game draws the shadow layer of this font
    int minHeight, maxHeight;
};

// The game draws the border of every font; the shadow only of these.
const FontCase kFonts[] = {
    {"qv_titel.fmf", true, 36, 60},    {"qv_button2.fmf", false, 30, 45},
    {"qv_text.fmf", true, 20, 28},     {"qv_dialog.fmf", false, 24, 40},
    {"qv_win.fmf", true, 24, 60},      {"qv_text_24.fmf", true, 20, 26},
    {"qv_headbar.fmf", false, 16, 24}, {"qv_victory.fmf", false, 20, 33},
};

std::string fontPath(const char* file) {
    return std::string(FRIMBEL_GAME_DIR "/data/fonts/") + file;
}

const FmfFont& loaded(const char* file) {
    return dataset::readFmfOnce(fontPath(file));
}

std::vector<int> coveredCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c)
        codes.push_back(c);
    for (int c = 160; c <= 255; ++c)
        codes.push_back(c);
    return codes;
}

bool isBlank(int code) {
    return code == 32 || code == 160;
}

class FontFile : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFile, ReadsCleanlyToTheEnd) {
    const FmfFont& font = loaded(GetParam().file);
    ASSERT_EQ(font.error, "");
    ASSERT_FALSE(font.glyphs.empty());
    for (const auto& [code, layers] : font.glyphs) {
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 65535);
        for (const auto& [tag, g] : layers) {
            SCOPED_TRACE(std::to_string(code) + " " + tag);
            EXPECT_TRUE(g.rgba) << "glyph PNGs carry a real alpha channel";
            EXPECT_EQ(g.drawWidth, g.imageWidth);
            EXPECT_EQ(g.drawHeight, g.imageHeight);
        }
    }
}

TEST_P(FontFile, HasEveryCharacterInEveryDrawnLayer) {
    const FmfFont& font = loaded(GetParam().file);
    ASSERT_EQ(font.error, "");
    for (int code : coveredCodes()) {
        SCOPED_TRACE(code);
        const FmfGlyph* face = font.find(code, "FACE");
        ASSERT_NE(face, nullptr);
        // A layer's pen moves only over glyphs with a picture in that layer,
        // so blanks need border and shadow pictures too.
        ASSERT_NE(font.find(code, "BORDER"), nullptr);
        if (GetParam().drawsShadow) {
            EXPECT_NE(font.find(code, "SHADOW"), nullptr);
        }
        if (!isBlank(code)) {
            EXPECT_GE(face->maxAlpha(), 128) << "a visible face";
            EXPECT_GE(font.find(code, "BORDER")->maxAlpha(), 128) << "a visible border";
        }
    }
}

TEST_P(FontFile, MetricsFitTheLine) {
    const FmfFont& font = loaded(GetParam().file);
    ASSERT_EQ(font.error, "");
    const int h = font.height();
    EXPECT_GE(h, GetParam().minHeight);
    EXPECT_LE(h, GetParam().maxHeight);
    for (int code : coveredCodes()) {
        const FmfGlyph* face = font.find(code, "FACE");
        ASSERT_NE(face, nullptr) << code;
        SCOPED_TRACE(code);
        EXPECT_GT(face->advance, 0);
        EXPECT_LT(face->advance, 2 * h);
        if (isBlank(code)) continue;
        // Glyph tops stay inside the line box (the title line is drawn at y 0),
        // descenders reach at most half a line below it.
        EXPECT_GE(face->offsetY, 0);
        EXPECT_LE(face->offsetY + face->drawHeight, h + h / 2);
        EXPECT_GE(face->offsetX, -h / 4);
        EXPECT_LE(face->offsetX + face->drawWidth, face->advance + h / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Eight, FontFile, ::testing::ValuesIn(kFonts), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(3, name.size() - 7);
    return name;
});

// The head bar's score is measured with the dialog font but drawn with the
// head-bar font, so numbers must measure alike in both.
TEST(FontNumbers, DialogAndHeadbarMeasureNumbersAlike) {
    const FmfFont& dialog = loaded("qv_dialog.fmf");
    const FmfFont& headbar = loaded("qv_headbar.fmf");
    ASSERT_EQ(dialog.error, "");
    ASSERT_EQ(headbar.error, "");
    for (char c : std::string("0123456789-")) {
        SCOPED_TRACE(c);
        const FmfGlyph* d = dialog.find(c, "FACE");
        const FmfGlyph* h = headbar.find(c, "FACE");
        ASSERT_NE(d, nullptr);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(d->advance, h->advance);
        EXPECT_EQ(d->drawWidth, h->drawWidth);
    }
    // Digits advance alike, so a running score does not wobble.
    for (char c : std::string("123456789")) {
        EXPECT_EQ(headbar.find(c, "FACE")->advance, headbar.find('0', "FACE")->advance) << c;
    }
}

// The player list draws the current player's points right-aligned with a
// trailing blank, and a hovered row draws them again without it at the same
// x: both must measure alike, or the digits show twice, side by side.
TEST(FontNumbers, TextNumbersMeasureAlikeWithATrailingBlank) {
    const FmfFont& text = loaded("qv_text.fmf");
    ASSERT_EQ(text.error, "");
    for (char d : std::string("0123456789")) {
        const std::string number = std::string("12") + d;
        EXPECT_EQ(text.width(number + " ", 0.0), text.width(number, 0.0)) << number;
    }
}

// Button captions are drawn with their line top 26 pixels above the button
// centre; the capitals' middle should sit on that centre.
TEST(FontLayout, ButtonCaptionSitsOnTheButtonCentre) {
    const FmfFont& font = loaded("qv_button2.fmf");
    ASSERT_EQ(font.error, "");
    const FmfGlyph* h = font.find('H', "FACE");
    ASSERT_NE(h, nullptr);
    int top = -1, bottom = -1;
    for (int y = 0; y < h->imageHeight; ++y)
        for (int x = 0; x < h->imageWidth; ++x)
            if (h->alpha[size_t(y) * size_t(h->imageWidth) + size_t(x)] >= 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    const double middle = h->offsetY + (top + bottom) / 2.0;
    EXPECT_NEAR(middle, 26.0, 4.0);
}

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontBuild, RenderingAgainGivesIdenticalFiles) {
    char folder[] = "/tmp/frimbel_fonts_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string command = std::string("'") + MAKE_FONTS + "' '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const FontCase& f : kFonts) {
        const std::string again = std::string(folder) + "/" + f.file;
        const std::vector<char> built = fileBytes(fontPath(f.file));
        EXPECT_FALSE(built.empty()) << f.file;
        EXPECT_TRUE(built == fileBytes(again)) << f.file;
        std::remove(again.c_str());
    }
    rmdir(folder);
}

} // namespace
