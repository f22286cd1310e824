// Reading .fmf font files into the glyph tables.
#include "bitmapfont/bitmap_font.h"
#include "bitmapfont/font_routines.h"
#include "platform/render2d.h"
#include "tests/bitmapfont/font_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Wraps the test bytes in an in-memory stream so Load reads them without touching disk.
ByteStream streamOf(const std::string& bytes) {
    return openMemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Flags are image-load flags; 0 loads exact pixels.
void loadBytes(TBitmapFont& font, const std::string& bytes, int flags = 0) {
    font.Load(streamOf(bytes), flags);
}

GlyphRecord record(int32_t code, const std::string& tag, int advance = 5) {
    GlyphRecord r;
    r.code = code;
    r.tag = tag;
    r.advance = advance;
    return r;
}

// Gives null for an empty slot; the tests use that to see which codes a load created.
const TBitMapChar* glyph(const TGlyphTable& t, int code) {
    return TPrivateBitmapFont::GlyphAt(t, code);
}

// Order matches Case.field in the metric-range test: 0 offset x, 1 offset y, 2 draw width, 3 draw
// height, 4 advance.
std::array<int, 5> metrics(const TBitMapChar& g) {
    return {g.DrawOffsetX, g.DrawOffsetY, g.DrawWidth, g.DrawHeight, g.Charwidth};
}

} // namespace

TEST(FontFile, TablesGrowOnceAtTheFirstCodeAbove255KeepingEarlierGlyphs) {
    TBitmapFont font;
    // Codes 65 and 255 both fit in 256 slots, and all three layer tables are sized together though
    // no border was written.
    loadBytes(font, fmfBytes({record(65, "FACE", 7), record(255, "SHADOW")}));
    EXPECT_EQ(font.FontLoaded(), 1);
    for (const TGlyphTable* t :
         {&font.PrivateData.Face, &font.PrivateData.Border, &font.PrivateData.Shadow})
        EXPECT_EQ(t->size(), 256u);

    // A second load into the same font: code 256 grows every table to 65536 at once, and the
    // glyphs 65 and 255 of the first load survive the growth.
    loadBytes(font, fmfBytes({record(256, "BORDER"), record(0x4E2D, "FACE", 9)}));
    for (const TGlyphTable* t :
         {&font.PrivateData.Face, &font.PrivateData.Border, &font.PrivateData.Shadow})
        EXPECT_EQ(t->size(), 65536u);
    ASSERT_NE(glyph(font.PrivateData.Face, 65), nullptr);
    EXPECT_EQ(glyph(font.PrivateData.Face, 65)->Charwidth, 7);
    ASSERT_NE(glyph(font.PrivateData.Shadow, 255), nullptr);
    EXPECT_NE(glyph(font.PrivateData.Shadow, 255)->Image, nullptr);
    EXPECT_NE(glyph(font.PrivateData.Border, 256)->Image, nullptr);
    EXPECT_EQ(glyph(font.PrivateData.Face, 0x4E2D)->Charwidth, 9);
}

TEST(FontFile, OneLayerOfACodeGivesEmptyRecordsInTheOtherLayers) {
    TBitmapFont font;
    GlyphRecord face = record(66, "FACE");
    face.offsetX = 1, face.offsetY = -6, face.drawWidth = 3, face.drawHeight = 8;
    loadBytes(font, fmfBytes({face}));
    const TBitMapChar* f = glyph(font.PrivateData.Face, 66);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ((std::vector<int>{f->DrawOffsetX, f->DrawOffsetY, f->DrawWidth, f->DrawHeight,
                                f->Charwidth}),
              (std::vector<int>{1, -6, 3, 8, 5}));
    ASSERT_NE(f->Image, nullptr);
    // The anchor puts the image's corner at the pen plus the draw offset.
    EXPECT_EQ(imageAnchorX(f->Image), -1.0f);
    EXPECT_EQ(imageAnchorY(f->Image), 6.0f);
    // A face record also creates the border and shadow slots for code 66, zero-filled with no
    // image; the neighbouring code 67 stays empty.
    for (const TGlyphTable* t : {&font.PrivateData.Border, &font.PrivateData.Shadow}) {
        const TBitMapChar* other = glyph(*t, 66);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->Image, nullptr);
        EXPECT_EQ(other->DrawWidth + other->DrawHeight + other->Charwidth + other->DrawOffsetX, 0);
    }
    EXPECT_EQ(glyph(font.PrivateData.Face, 67), nullptr);
}

TEST(FontFile, ARepeatedCodeKeepsTheSecondRecord) {
    TBitmapFont font;
    GlyphRecord second = record(70, "FACE", 11);
    // The second record's picture is 6 pixels wide against the default 4, so the width check shows
    // the image was replaced along with the advance.
    second.w = 6;
    loadBytes(font, fmfBytes({record(70, "FACE", 5), second}));
    const TBitMapChar* f = glyph(font.PrivateData.Face, 70);
    EXPECT_EQ(f->Charwidth, 11);
    EXPECT_EQ(imagePixelWidth(f->Image), 6);
}

TEST(FontFile, TagLinesAreComparedExactlyAndCrLfReadsLikeLf) {
    TBitmapFont font;
    // Trailing CR on a tag line is dropped, so files with CRLF endings read like LF ones.
    loadBytes(font, fmfBytes({record(65, "FACE\r"), record(66, "SHADOW\r")}));
    EXPECT_EQ(font.FontLoaded(), 1);
    EXPECT_NE(glyph(font.PrivateData.Face, 65)->Image, nullptr);
    EXPECT_NE(glyph(font.PrivateData.Shadow, 66)->Image, nullptr);

    // Lower case, mixed case, a trailing space and an empty line are all rejected.
    for (const char* tag : {"face", "Shadow", "FACE ", ""}) {
        SCOPED_TRACE(tag);
        TBitmapFont bad;
        try {
            loadBytes(bad, fmfBytes({record(65, "FACE"), record(66, tag), record(67, "FACE")}));
            FAIL() << "no load failure";
        } catch (const TBitmapFontLoadException& e) {
            EXPECT_EQ(e.ToString(), u"Unable to load the bitmapfont due to corrupted or "
                                    u"unsuported file format");
            EXPECT_EQ(e.GetFontObject(), &bad);
        }
        EXPECT_EQ(bad.FontLoaded(), 0);
        // Glyph 65 was read before the bad tag and stays; code 67 comes after it and is never
        // read.
        EXPECT_NE(glyph(bad.PrivateData.Face, 65)->Image, nullptr);
        EXPECT_NE(glyph(bad.PrivateData.Face, 66), nullptr); // slots made before the tag
        EXPECT_EQ(glyph(bad.PrivateData.Face, 67), nullptr);
    }
}

TEST(FontFile, EmptyMissingAndFolderFiles) {
    TBitmapFont empty;
    // An empty stream counts as a loaded font with 256 empty face slots.
    loadBytes(empty, "");
    EXPECT_EQ(empty.FontLoaded(), 1);
    EXPECT_EQ(empty.PrivateData.Face.size(), 256u);
    EXPECT_TRUE(std::all_of(empty.PrivateData.Face.begin(), empty.PrivateData.Face.end(),
                            [](const auto& slot) { return !slot; }));

    TempFolder temp;
    temp.makeDirs("folder.fmf");
    for (const char* path : {"missing.fmf", "folder.fmf"}) {
        TBitmapFont font;
        // Opening by path, a missing file or a folder makes Load return 0 without throwing and
        // leaves the font unloaded and empty.
        EXPECT_EQ(font.Load(temp.text(path), 2), 0);
        EXPECT_EQ(font.FontLoaded(), 0);
        EXPECT_EQ(glyph(font.PrivateData.Face, 0), nullptr);
    }
}

TEST(FontFile, AFileCutInsideARecordKeepsWhatWasReadWithoutLoading) {
    const std::string whole = fmfBytes({record(65, "FACE"), record(66, "FACE")});
    const std::string first = fmfBytes({record(65, "FACE")});
    // Cut offsets: first.size()+2 is two bytes into the second record's 4-byte code;
    // whole.size()-10 removes the newline, the advance, the draw height and one byte of the draw
    // width.
    const size_t png = fmfBytes({record(66, "FACE")}).size();
    // Cut in the code, in the PNG, and inside the five metrics.
    for (size_t cut : {first.size() + 2, first.size() + png / 2, whole.size() - 10}) {
        SCOPED_TRACE(cut);
        TBitmapFont font;
        // A truncated file does not throw; the intact first record is kept while FontLoaded stays
        // 0.
        EXPECT_NO_THROW(loadBytes(font, whole.substr(0, cut)));
        EXPECT_EQ(font.FontLoaded(), 0);
        ASSERT_NE(glyph(font.PrivateData.Face, 65), nullptr);
        EXPECT_NE(glyph(font.PrivateData.Face, 65)->Image, nullptr);
    }
}

TEST(FontFile, CodesWithoutATableSlotAreReadAndDropped) {
    TBitmapFont font;
    std::vector<float> reports;
    font.SetProgressFunction([&](float p) {
        reports.push_back(p);
        return 0;
    });
    // Codes -1, 65536 and 0x7FFFFFFF have no slot and are skipped, and 65536 does not grow the
    // table, which stays at 256.
    loadBytes(font, fmfBytes({record(-1, "FACE"), record(65536, "SHADOW"),
                              record(0x7FFFFFFF, "BORDER"), record(65, "FACE", 8)}));
    EXPECT_EQ(font.FontLoaded(), 1);
    EXPECT_EQ(font.PrivateData.Face.size(), 256u);
    EXPECT_EQ(glyph(font.PrivateData.Face, 65)->Charwidth, 8);
    EXPECT_EQ(glyph(font.PrivateData.Face, 0), nullptr);
    EXPECT_EQ(glyph(font.PrivateData.Face, 255), nullptr);
    // Codes above the table report as its last slot.
    EXPECT_EQ(reports, (std::vector<float>{255.0f / 256 * 100, 25.390625f}));
}

TEST(FontFile, ProgressReportsOnlyWhenTheWholePercentChanges) {
    TBitmapFont font;
    std::vector<float> reports;
    font.SetProgressFunction([&](float p) {
        reports.push_back(p);
        return 0;
    });
    loadBytes(font, fmfBytes({record(1, "FACE"), record(65, "FACE"), record(66, "FACE"),
                              record(67, "FACE")}));
    // Code 1 gives 0.39 (whole 0, no report), 65 gives 25.39 (reported), 66 gives 25.78 (still 25,
    // none), 67 gives 26.17 (reported).
    EXPECT_EQ(reports, (std::vector<float>{25.390625f, 26.171875f}));
}

TEST(FontFile, UnreadableShadowPictureIsReportedAndLoadingGoesOn) {
    GlyphRecord broken = record(65, "SHADOW");
    // w = 0 writes the bytes "nopicture" where the PNG should be.
    broken.w = 0;
    GlyphRecord brokenBorder = record(66, "BORDER");
    brokenBorder.w = 0;
    TBitmapFont font;
    testing::internal::CaptureStdout();
    loadBytes(font, fmfBytes({broken, brokenBorder, record(67, "FACE", 9)}));
    // Only the shadow failure prints; the border one is silent. Both slots end with no image, and
    // the later face still loads.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR LOADING PNG\n");
    EXPECT_EQ(glyph(font.PrivateData.Shadow, 65)->Image, nullptr);
    EXPECT_EQ(glyph(font.PrivateData.Border, 66)->Image, nullptr);
    EXPECT_EQ(font.FontLoaded(), 1);
}

TEST(FontFile, MaskedFacesMakeTheMaskColourTransparent) {
    GlyphRecord face = record(65, "FACE");
    face.r = 10, face.g = 20, face.b = 30;
    GlyphRecord border = record(65, "BORDER");
    border.r = 10, border.g = 20, border.b = 30;
    TBitmapFont font;
    font.UseMask = 1;
    // The mask matches the face's solid colour, so every face pixel becomes transparent; the
    // border has the same colour but is not masked.
    font.MaskColorRed = 10, font.MaskColorGreen = 20, font.MaskColorBlue = 30;
    loadBytes(font, fmfBytes({face, border}), kImageFiltered);
    auto alphaAt = [](const Image& img) {
        PixelBuffer px = lockImageFrame(img, 0);
        int a = px->pixels[3];
        unlockImageFrame(img, 0);
        return a;
    };
    const Image f = glyph(font.PrivateData.Face, 65)->Image;
    EXPECT_EQ(alphaAt(f), 0);
    // The masked face's flags become kImageMasked in place of the kImageFiltered passed in.
    EXPECT_EQ(imageFlags(f), kImageMasked);
    // Other layers are read plainly with the given flags.
    const Image b = glyph(font.PrivateData.Border, 65)->Image;
    EXPECT_EQ(alphaAt(b), 255);
    EXPECT_EQ(imageFlags(b), kImageFiltered);
}

TEST(FontFile, LoadingFromAnOpenStreamStartsAtItsPositionAndLeavesItOpen) {
    const std::string bytes = "xyz" + fmfBytes({record(65, "FACE")});
    ByteStream s = streamOf(bytes);
    char skip[3];
    // Skipping "xyz" puts the stream at offset 3, where the font bytes begin.
    ASSERT_EQ(readBytes(s, skip, 3), 3u);
    TBitmapFont font;
    font.Load(s, 0);
    EXPECT_EQ(font.FontLoaded(), 1);
    EXPECT_NE(glyph(font.PrivateData.Face, 65), nullptr);
    // closeByteStream succeeding shows Load left the stream open.
    EXPECT_TRUE(closeByteStream(s)); // still open
}

TEST(FontFile, LoadFontFileGivesTheFontOnlyWhenItLoaded) {
    TempFolder temp;
    EXPECT_EQ(LoadFontFile(temp.text("missing.fmf"), nullptr), nullptr);

    temp.writeFile("good.fmf", fmfBytes({record(65, "FACE")}));
    int reports = 0;
    // One record gives exactly one progress report; the caller passes no image flags, yet the face
    // ends up kImageFiltered.
    auto font = LoadFontFile(temp.text("good.fmf"), [&](float) { return ++reports; });
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FontLoaded(), 1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(imageFlags(font->GetFaceImage(65)), kImageFiltered);

    temp.writeFile("bad.fmf", fmfBytes({record(65, "LAYER")}));
    // Unlike a missing file, a bad tag is not turned into null: the exception reaches the caller.
    EXPECT_THROW(LoadFontFile(temp.text("bad.fmf"), nullptr), TBitmapFontLoadException);
}

using FontFileLogTest = FontDisplayTest;

// A damaged file may hold any metric; a glyph beyond +-4096 in one of them is
// dropped with a log line (the layer keeps what it held), the load goes on.
TEST_F(FontFileLogTest, GlyphsWithMetricsBeyond4096AreDroppedWithALogLine) {
    // The cases at exactly -4096 and 4096 are kept; one step beyond, or an extreme int32, is
    // dropped.
    struct Case {
        int field; // 0..4: offset x, offset y, draw width, draw height, advance
        int32_t value;
        bool kept;
    } cases[] = {
        {0, INT32_MIN, false}, {1, INT32_MIN, false}, {0, INT32_MAX, false}, {1, -4097, false},
        {2, 4097, false},      {3, INT32_MIN, false}, {4, INT32_MAX, false}, {4, -4097, false},
        {0, -4096, true},      {1, 4096, true},       {2, 4096, true},       {4, -4096, true},
    };
    int dropped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " value " << c.value);
        // Odd fields go to the shadow layer and even ones to the face, so both layers get checked.
        GlyphRecord bad = record(66, c.field % 2 ? "SHADOW" : "FACE");
        int32_t* fields[] = {&bad.offsetX, &bad.offsetY, &bad.drawWidth, &bad.drawHeight,
                             &bad.advance};
        *fields[c.field] = c.value;
        TBitmapFont font;
        // Code 65 read well before, then damaged; code 66 only damaged.
        GlyphRecord again = bad;
        // A damaged copy of code 65 follows good 65 records; when dropped, the earlier glyph with
        // advance 7 must remain.
        again.code = 65;
        loadBytes(font, fmfBytes({record(65, "FACE", 7), record(65, "SHADOW", 7), again, bad,
                                  record(67, "FACE", 9)}));
        EXPECT_EQ(font.FontLoaded(), 1);
        const TGlyphTable& table =
            bad.tag == "FACE" ? font.PrivateData.Face : font.PrivateData.Shadow;
        const TBitMapChar* earlier = glyph(table, 65);
        const TBitMapChar* fresh = glyph(table, 66);
        ASSERT_NE(earlier, nullptr);
        ASSERT_NE(fresh, nullptr);
        if (c.kept) {
            EXPECT_EQ(metrics(*earlier)[c.field], c.value);
            EXPECT_EQ(metrics(*fresh)[c.field], c.value);
            EXPECT_NE(fresh->Image, nullptr);
        } else {
            // Each dropped case logs two lines, one for code 65 and one for 66.
            dropped += 2;
            EXPECT_EQ(earlier->Charwidth, 7);
            EXPECT_EQ(earlier->DrawOffsetX + earlier->DrawOffsetY, 0);
            EXPECT_NE(earlier->Image, nullptr);
            EXPECT_EQ(fresh->Image, nullptr);
            // The fresh slot for 66 still exists, but with all five metrics zero and no image.
            EXPECT_EQ(metrics(*fresh), (std::array<int, 5>{}));
        }
        EXPECT_EQ(glyph(font.PrivateData.Face, 67)->Charwidth, 9);
    }
    const std::string log = readLog("trace.log");
    size_t lines = 0;
    // Counts log lines whose code starts with 6, that is codes 65 and 66; 67 is always valid and
    // never logged.
    for (size_t at = log.find("verworfen: Zeichen 6"); at != std::string::npos;
         at = log.find("verworfen: Zeichen 6", at + 1))
        ++lines;
    EXPECT_EQ(lines, size_t(dropped));
    EXPECT_NE(log.find("Glyphe mit Massen ausserhalb +-4096 verworfen: Zeichen 66, SHADOW"),
              std::string::npos);
}
