// Tiles drawn again start from the pixels their unchanged first draws left
// in an earlier frame: only the draws from the first changed one up are
// replayed. Each case plays a few frames twice, drawing only what changed
// and drawing every frame whole, and the two must give the same pixels in
// every frame (and at every read); the draws replayed into tiles in the last
// frame show whether the kept pixels were used.
#include "gfx_support.h"

#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_redraw.h"
#include "platform/render2d.h"

#include <SDL.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kAllTiles = (1024 / kRedrawTile) * (768 / kRedrawTile);

// A draw of one of the case's pictures: 0 the backdrop (opaque, the whole
// back buffer), 1 and 2 two half-clear 64x64 pictures.
struct Layer {
    int picture;
    float x = 0, y = 0;
    float scale = 1, turn = 0;
};

// What happens before a frame's draws.
enum class Before {
    Nothing,
    Repaint, // picture 1 gets new pixels
    Unshown, // a frame of other draws is not shown
    Exposed, // the output's pixels were lost
};

struct Frame {
    std::vector<Layer> layers;
    int readAfter = -1; // the back buffer is read after this many layers
    Before before = Before::Nothing;
};

struct PrefixCase {
    const char* name;
    std::vector<Frame> frames;
    int64_t lastTileDraws; // draws replayed into tiles in the last frame
};
void PrintTo(const PrefixCase& c, std::ostream* os) {
    *os << c.name;
}

// Pictures whose texels differ from one to the next, so a picture drawn
// where it is not (or one drawn twice) shows.
Image patterned(int w, int h, int seed, int alpha) {
    Image img = createBlankImage(w, h, 0);
    PixelBuffer px = lockImageFrame(img, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px->pixels + y * px->pitch + x * 4;
            p[0] = uint8_t(seed * 40 + x * 3);
            p[1] = uint8_t(seed * 90 + y * 5);
            p[2] = uint8_t(x * y + seed);
            p[3] = uint8_t(alpha);
        }
    unlockImageFrame(img, 0);
    return img;
}

std::vector<uint8_t> wholeBackBuffer() {
    PixelBuffer px = render_core_read_backbuffer(0, 0, 1024, 768);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < px->height; ++y)
        bytes.insert(bytes.end(), px->pixels + y * px->pitch,
                     px->pixels + y * px->pitch + px->width * 4);
    return bytes;
}

// Where two pictures first differ, as "(x, y)".
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t at = 0;
    while (at < a.size() && a[at] == b[at])
        ++at;
    return "(" + std::to_string(at / 4 % 1024) + ", " + std::to_string(at / 4 / 1024) + ")";
}

class TilePrefixReuse : public GfxOutputTest, public ::testing::WithParamInterface<PrefixCase> {
  protected:
    // Plays the case's frames: every picture read (at reads and at each
    // frame's end), and the draws replayed into tiles in the last frame.
    struct Played {
        std::vector<std::vector<uint8_t>> pictures;
        int64_t lastTileDraws = 0;
    };
    Played play(const std::vector<Frame>& frames) {
        const Image pictures[] = {patterned(1024, 768, 1, 255), patterned(64, 64, 2, 128),
                                  patterned(64, 64, 3, 160)};
        Played played;
        for (const Frame& f : frames) {
            if (f.before == Before::Repaint) {
                PixelBuffer px = lockImageFrame(pictures[1], 0);
                for (int i = 0; i < 64 * 4; i += 4)
                    px->pixels[20 * px->pitch + i] ^= 0x5a;
                unlockImageFrame(pictures[1], 0);
            } else if (f.before == Before::Unshown) {
                clearBackBuffer();
                drawImageFrame(pictures[2], 600, 500, 0);
                render_core_frame_unshown();
            } else if (f.before == Before::Exposed) {
                render_core_redraw_whole();
            }
            const int64_t drawsBefore = render_core_redraw().tileDraws();
            clearBackBuffer();
            for (size_t i = 0; i < f.layers.size(); ++i) {
                if (static_cast<int>(i) == f.readAfter)
                    played.pictures.push_back(wholeBackBuffer());
                const Layer& l = f.layers[i];
                setDrawScale(l.scale, l.scale);
                setDrawRotation(l.turn);
                drawImageFrame(pictures[l.picture], l.x, l.y, 0);
            }
            resetDrawState();
            render_core_begin_present();
            render_core_end_present();
            played.lastTileDraws = render_core_redraw().tileDraws() - drawsBefore;
            played.pictures.push_back(wholeBackBuffer());
        }
        return played;
    }
};

TEST_P(TilePrefixReuse, GivesTheFramesDrawnWholeAndReplaysOnlyWhatItMust) {
    const PrefixCase& c = GetParam();
    const Played kept = play(c.frames);
    render_core_redraw().setWholeFrames(true);
    const Played whole = play(c.frames);
    ASSERT_EQ(kept.pictures.size(), whole.pictures.size());
    for (size_t i = 0; i < kept.pictures.size(); ++i)
        ASSERT_TRUE(kept.pictures[i] == whole.pictures[i])
            << "picture " << i << " differs first at "
            << firstDifference(kept.pictures[i], whole.pictures[i]);
    EXPECT_EQ(kept.lastTileDraws, c.lastTileDraws);
}

// The backdrop covers every tile; pictures 1 and 2 at 130..158 reach the
// tiles of columns and rows 4 to 6 alone (nine tiles), wherever they are
// there. Scaled twice at (100, 100), picture 1 reaches columns and rows 3
// to 7 (25 tiles) and is drawn whole, with its own clip.
Frame frame(float a, float b) {
    return {{{0}, {1, a, 130}, {2, b, 140}}};
}
Frame withBefore(Frame f, Before before) {
    f.before = before;
    return f;
}
Frame withRead(Frame f, int after) {
    f.readAfter = after;
    return f;
}
Frame scaledBelow(float b) {
    return {{{0}, {1, 100, 100, 2}, {2, b, 140}}};
}
Frame scaledAbove(float b) {
    return {{{0}, {2, b, 140}, {1, 100, 100, 2}}};
}
Frame turnedOnTop(float degrees) {
    return {{{0}, {1, 130, 130}, {2, 150, 150, 1, degrees}}};
}

const PrefixCase kCases[] = {
    // The second frame keeps the tiles' pixels after picture 1; the ones
    // after it replay picture 2 alone.
    {"OnlyTheTopDrawChanges",
     {frame(130, 140), frame(130, 142), frame(130, 144), frame(130, 146)},
     9},
    // A draw below the change keeps nothing in place: the nine tiles
    // replay everything, from the backdrop up.
    {"ADrawBelowChanged", {frame(130, 140), frame(130, 142), frame(130, 144), frame(132, 146)}, 27},
    {"ThePicturesContentChanged",
     {frame(130, 140), frame(130, 142), frame(130, 144),
      withBefore(frame(130, 146), Before::Repaint)},
     27},
    // A read after picture 1 puts the kept pixels back (nothing replayed);
    // the rest of its frame draws picture 2 over them; the frame after it
    // starts from the kept pixels again.
    {"AReadInBetween",
     {frame(130, 140), frame(130, 142), frame(130, 144), withRead(frame(130, 146), 2),
      frame(130, 148)},
     9},
    {"AReadInBetweenAndTheDrawBelowChanged",
     {frame(130, 140), frame(130, 142), frame(130, 144), withRead(frame(134, 146), 2)},
     27},
    // Frames not shown, and an output whose pixels were lost, are drawn
    // whole: every tile from the backdrop up.
    {"AnUnshownFrameBetween",
     {frame(130, 140), frame(130, 142), frame(130, 144),
      withBefore(frame(130, 146), Before::Unshown)},
     kAllTiles + 18},
    {"TheOutputWasExposed",
     {frame(130, 140), frame(130, 142), frame(130, 144),
      withBefore(frame(130, 146), Before::Exposed)},
     kAllTiles + 18},
    // A draw drawn whole below the change is in the kept pixels: neither it
    // nor its other tiles are drawn again.
    {"ADrawDrawnWholeBelowTheChange",
     {scaledBelow(140), scaledBelow(142), scaledBelow(144), scaledBelow(146)},
     9},
    // Above the change it is replayed in all its 25 tiles, each starting
    // from the backdrop's kept pixels.
    {"ADrawDrawnWholeAboveTheChange",
     {scaledAbove(140), scaledAbove(142), scaledAbove(144), scaledAbove(146)},
     9 + 25},
    // A turned draw on top reaches 49 tiles: only it is replayed there.
    {"ATurnedDrawOnTopTurns",
     {turnedOnTop(10), turnedOnTop(20), turnedOnTop(30), turnedOnTop(40)},
     49},
};

INSTANTIATE_TEST_SUITE_P(Cases, TilePrefixReuse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PrefixCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
