// Redrawing only the tiles whose draws changed, on the software output: a
// few small pictures drawn over a few frames must give, frame by frame,
// the very pixels that drawing every frame whole gives. Each scene is played
// twice, on a fresh set of pictures each time: once with the draws kept and
// replayed per tile, once with every frame drawn whole; every frame is read
// back whole and compared with its twin.
#include "gfx_support.h"

#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_redraw.h"
#include "platform/render2d.h"

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int64_t kAllTiles = (kW / kRedrawTile) * (kH / kRedrawTile);

// Texels that all differ, soft inside and clear at the margin; `shade`
// gives another set of colours of the same shape. The picture's version
// moves on.
void paint(const Image& img, int shade) {
    PixelBuffer px = lockImageFrame(img, 0);
    const int w = px->width, h = px->height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px->pixels + y * px->pitch + x * 4;
            const bool margin = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            p[0] = uint8_t(x * 5 + shade * 70);
            p[1] = uint8_t(y * 7 + shade * 40);
            p[2] = uint8_t(180 - x - y + shade * 90);
            p[3] = margin ? 0 : uint8_t(90 + (x * 11 + y * 5 + shade * 30) % 160);
        }
    unlockImageFrame(img, 0);
}

Image softPicture(int w, int h, int shade) {
    Image img = createBlankImage(w, h, 0);
    paint(img, shade);
    return img;
}

// A scene: its pictures are made by `make` (once a run), `frame` draws frame
// i of the scene after the frame's clear.
struct Scene {
    const char* name;
    int frames;
    std::function<std::shared_ptr<void>()> make;
    std::function<void(void* pictures, int frame)> frame;
};

// One run of a scene: every frame read back whole, and the tiles drawn for
// each frame (while draws are kept).
struct Played {
    std::vector<PixelBuffer> frames;
    std::vector<int64_t> tiles;
};

Played play(const Scene& s, bool whole) {
    render_core_redraw().setWholeFrames(whole);
    render_core_redraw_whole();
    Played out;
    const std::shared_ptr<void> pictures = s.make();
    for (int i = 0; i < s.frames; ++i) {
        const int64_t before = render_core_redraw().tilesDrawn();
        resetDrawState();
        clearBackBuffer();
        s.frame(pictures.get(), i);
        out.frames.push_back(render_core_read_backbuffer(0, 0, kW, kH));
        out.tiles.push_back(render_core_redraw().tilesDrawn() - before);
        resetDrawState();
    }
    render_core_redraw().setWholeFrames(false);
    return out;
}

// The pixels of two frames that differ: how many, and the first of them.
std::string difference(const PixelBuffer& a, const PixelBuffer& b) {
    int differ = 0, fx = -1, fy = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t* p = a->pixels + y * a->pitch + x * 4;
            const uint8_t* q = b->pixels + y * b->pitch + x * 4;
            if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
            if (differ++ == 0) fx = x, fy = y;
        }
    if (differ == 0) return "";
    return std::to_string(differ) + " pixels differ, the first at (" + std::to_string(fx) + ", " +
           std::to_string(fy) + ")";
}

// Pixels not black in a frame.
int litPixels(const PixelBuffer& f) {
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t* p = f->pixels + y * f->pitch + x * 4;
            lit += (p[0] | p[1] | p[2]) != 0;
        }
    return lit;
}

struct Pictures {
    Image ground, a, b, c, wide;
};

std::shared_ptr<void> makePictures() {
    auto p = std::make_shared<Pictures>();
    p->ground = solidImage(200, 150, {30, 120, 70, 255});
    p->a = softPicture(40, 30, 0);
    p->b = softPicture(24, 20, 1);
    p->c = softPicture(36, 36, 2);
    p->wide = softPicture(80, 20, 1);
    return p;
}

Pictures& of(void* p) {
    return *static_cast<Pictures*>(p);
}

// A picture drawn, written when `write`, and drawn again, with one more
// picture after it when `after`.
void drawWriteDraw(Pictures& p, int frame, bool write, bool after) {
    drawImageFrame(p.ground, 60, 40, 0);
    drawImageFrame(p.a, 100, 70, 0);
    if (write) paint(p.a, frame + 1);
    drawImageFrame(p.b, 110 + 4 * frame, 80, 0);
    drawImageFrame(p.a, 500, 400, 0);
    if (after) drawImageFrame(p.c, 300, 200, 0);
}

const Scene kScenes[] = {
    // A picture written between frames and drawn where it was: the tiles
    // under it must show its new pixels, though every draw is the same.
    {"a picture written between frames", 5, makePictures,
     [](void* pp, int i) {
         Pictures& p = of(pp);
         if (i == 1 || i == 3) paint(p.a, i);
         drawImageFrame(p.ground, 60, 40, 0);
         drawImageFrame(p.a, 100, 70, 0);
         drawImageFrame(p.b, 400, 300, 0);
     }},
    // A picture drawn, written, and drawn again in one frame: the first draw
    // shows it as it was when the draw was made, the second as it is.
    {"a picture written between two draws of a frame", 4, makePictures,
     [](void* pp, int i) { drawWriteDraw(of(pp), i, true, false); }},
    // The same with a frame that does not write it between frames that do,
    // and with a draw after the second draw of it: a settle leaves the clip
    // of the last draw it replayed on the output, and the next settle's
    // clear must still reach every tile it draws again, or the second draw's
    // tiles keep the picture's old pixels where its new ones are clear.
    {"a picture written between two draws of some frames", 5, makePictures,
     [](void* pp, int i) { drawWriteDraw(of(pp), i, i != 1, false); }},
    {"a picture written between two draws followed by another", 4, makePictures,
     [](void* pp, int i) { drawWriteDraw(of(pp), i, true, true); }},
    // A scaled picture under still pictures and one that moves over a corner
    // of it: the moving one's tiles are drawn again, and the scaled draw is
    // drawn whole whenever any of its tiles is, so all of its tiles are.
    {"a picture moving over a scaled one", 5, makePictures,
     [](void* pp, int i) {
         Pictures& p = of(pp);
         drawImageFrame(p.ground, 60, 40, 0);
         setBlendMode(kBlendAlpha);
         setDrawScale(3.5f, 2.5f);
         drawImageFrame(p.a, 70, 50, 0);
         setDrawScale(1, 1);
         drawImageFrame(p.b, 80, 60, 0);
         drawImageFrame(p.c, 180 + 9 * i, 100 + 5 * i, 0);
     }},
    // The same over turned pictures: a quarter turn and a turn the renderer
    // makes of a scaled picture, each under a still picture and a moving one.
    {"a picture moving over turned ones", 5, makePictures,
     [](void* pp, int i) {
         Pictures& p = of(pp);
         drawImageFrame(p.ground, 60, 40, 0);
         setBlendMode(kBlendAlpha);
         setDrawRotation(90);
         drawImageFrame(p.a, 120, 90, 0);
         setDrawRotation(33);
         setDrawScale(2.5f, 2.0f);
         drawImageFrame(p.c, 400, 300, 0);
         setDrawRotation(0);
         setDrawScale(1, 1);
         drawImageFrame(p.b, 100, 60, 0);
         drawImageFrame(p.b, 360, 260, 0);
         drawImageFrame(p.c, 130 + 7 * i, 110 + 3 * i, 0);
         drawImageFrame(p.c, 420 + 11 * i, 320, 0);
     }},
    // Tiles drawn again in two rows with the same left edge but unlike
    // widths: one tile of row 2 under a small moving picture, three of row 3
    // under a wide one. Each row's run is a rectangle of its own; joined
    // into the upper one's width, the lower row's right tiles would keep the
    // wide picture where it was.
    {"runs of unlike widths one above the other", 5, makePictures,
     [](void* pp, int i) {
         Pictures& p = of(pp);
         drawImageFrame(p.ground, 0, 0, 0);
         drawImageFrame(p.b, 66 + i, 68, 0);
         drawImageFrame(p.wide, 66 + i, 98, 0);
     }},
    // The same the other way up: the wide run above the narrow one.
    {"runs of unlike widths the wide one above", 5, makePictures,
     [](void* pp, int i) {
         Pictures& p = of(pp);
         drawImageFrame(p.ground, 0, 0, 0);
         drawImageFrame(p.wide, 66 + i, 68, 0);
         drawImageFrame(p.b, 66 + i, 100, 0);
     }},
};

class GfxTileRedraw : public GfxOutputTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(GfxTileRedraw, EveryFrameIsTheOneDrawnWhole) {
    const Scene& s = GetParam();
    const Played whole = play(s, true);
    const Played kept = play(s, false);
    ASSERT_TRUE(render_core_redraw().keeping())
        << "the draws are not kept: nothing is redrawn in part";
    for (int i = 0; i < s.frames; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_GT(litPixels(whole.frames[i]), 4000) << "the scene draws next to nothing";
        EXPECT_EQ(difference(kept.frames[i], whole.frames[i]), "");
    }
    // After the first frame only what changed is drawn again.
    for (int i = 1; i < s.frames; ++i)
        EXPECT_LT(kept.tiles[i], kAllTiles / 4) << "frame " << i << " was drawn whole";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GfxTileRedraw, ::testing::ValuesIn(kScenes), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// The tiles drawn again as rectangles: a run is joined with the one above
// it only when both have the same columns, so the rectangles cover the
// tiles marked and nothing else.
TEST(GfxTileRectangles, RunsJoinOnlyWhenAsWide) {
    constexpr int kColumns = 8, kRows = 6;
    const char* const marks[kRows] = {
        "..##....", // a run of two
        "..##....", //  joined with the one above: as wide
        "..###...", // wider, with the same left edge: a rectangle of its own
        "..#.....", // narrower, same left edge: of its own too
        ".....###", // the last row's tiles are cut to the output's edge
        ".....###",
    };
    std::vector<bool> active;
    for (const char* row : marks)
        for (int col = 0; col < kColumns; ++col)
            active.push_back(row[col] == '#');
    // The output's right and bottom tiles are partial.
    const int width = kColumns * kRedrawTile - 5, height = kRows * kRedrawTile - 7;
    std::vector<SDL_Rect> rects;
    TileRedraw::activeRectangles(0, kColumns - 1, 0, kRows - 1, kColumns, width, height, active,
                                 rects);
    std::vector<int> covered(active.size(), 0);
    for (const SDL_Rect& r : rects) {
        ASSERT_EQ(r.x % kRedrawTile, 0);
        ASSERT_EQ(r.y % kRedrawTile, 0);
        for (int y = r.y; y < r.y + r.h; y += kRedrawTile)
            for (int x = r.x; x < r.x + r.w; x += kRedrawTile)
                ++covered[static_cast<size_t>(y / kRedrawTile) * kColumns + x / kRedrawTile];
        EXPECT_LE(r.x + r.w, width);
        EXPECT_LE(r.y + r.h, height);
    }
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const size_t i = static_cast<size_t>(row) * kColumns + col;
            EXPECT_EQ(covered[i], active[i] ? 1 : 0) << "tile " << col << ", " << row;
        }
    // The first two rows are one rectangle, each other run one of its own.
    EXPECT_EQ(rects.size(), 4u);
}

} // namespace
