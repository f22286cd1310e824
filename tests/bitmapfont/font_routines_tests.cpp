// The renderer's exceptions and its drawing convenience routine.
#include "bitmapfont/font_routines.h"
#include "bitmapfont/render_errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

// A default-built TDrawTextException gives the same general message through ToString, as UTF-16,
// and through what(), as narrow text; the load exception returns its own text and the font it was
// given.
TEST(RenderErrors, TextFormFallsBackToTheGeneralText) {
    TDrawTextException plain;
    EXPECT_EQ(plain.ToString(), u"The requested action could not be completed.");
    EXPECT_STREQ(plain.what(), "The requested action could not be completed.");
    TBitmapFont font;
    TBitmapFontLoadException load(u"kaputt", &font);
    EXPECT_EQ(load.ToString(), u"kaputt");
    EXPECT_EQ(load.GetFontObject(), &font);
}

namespace {
// Its per-text begin call throws a standard exception rather than the renderer's own, so
// DrawFontText's wrapping can be observed.
struct Throwing : iTextRendererFXBase {
    int DrawTextBegin(TDrawTextAction&) override { throw std::runtime_error("boom"); }
};
} // namespace

TEST(RenderErrors, DrawFontTextTurnsFailuresIntoTheRenderersException) {
    try {
        DrawFontText(nullptr, u"x", 1, 2, 1);
        FAIL() << "no exception";
    } catch (const TDrawTextException& e) {
        EXPECT_EQ(e.ToString(), u"Can't draw text becouse the bitmapfont is null.");
        EXPECT_EQ(e.GetFontObject(), nullptr);
    }

    TBitmapFont font;
    EXPECT_EQ(DrawFontText(&font, u"x", 1, 2, 1), 0);
    font.RenderFX = std::make_shared<Throwing>();
    try {
        DrawFontText(&font, u"x", 1, 2, 1);
        FAIL() << "no exception";
    } catch (const TDrawTextException& e) {
        const Text prefix = u"There was an unhandled exception inside this drawtext operation. "
                            u"The exception source is: ";
        // The wrapped message is the fixed prefix, then a source, then ':boom', the what() text of
        // the thrown runtime_error; no font object is attached.
        EXPECT_EQ(e.ToString().substr(0, prefix.size()), prefix);
        EXPECT_EQ(e.ToString().substr(e.ToString().size() - 5), u":boom");
        EXPECT_EQ(e.GetFontObject(), nullptr);
    }
}
