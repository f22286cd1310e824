/*
 * Lists the pictures the game loads, each with allowed width and height ranges and a Need, and
 * supplies helpers to load a picture, read its raw file bytes, and check a PNG header for alpha.
 * inventory() builds the list once and hands out the same vector after that. The add helper
 * records every entry and forces a .jpg path to Opaque, since JPEG has no alpha; exact and any are
 * shorthand size ranges. Loaded keeps the image together with its locked frame, so alphaAt and
 * opaqueBlackAt can read 4-byte pixels by row pitch.
 */
#include "pictures_inventory.h"

#include "platform/filesystem.h"

#include <fstream>
#include <iterator>

namespace pictures {

namespace {

// A path counts as JPEG only if it is longer than four characters and ends in lowercase ".jpg";
// for such paths the given need is replaced by Opaque.
void add(std::vector<PictureCase>& v, const std::string& path, int w0, int w1, int h0, int h1,
         Need need = Need::Alpha) {
    bool jpeg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
    v.push_back({path, w0, w1, h0, h1, jpeg ? Need::Opaque : need, jpeg});
}
void exact(std::vector<PictureCase>& v, const std::string& path, int w, int h,
           Need need = Need::Alpha) {
    add(v, path, w, w, h, h, need);
}
// Accepts any size from 1 by 1 up to 1024 by 768.
void any(std::vector<PictureCase>& v, const std::string& path, Need need = Need::Alpha) {
    add(v, path, 1, 1024, 1, 768, need);
}

std::vector<PictureCase> build() {
    std::vector<PictureCase> v;
    // Converts a number to decimal without padding, so the last background is "bg10.jpg"; the snow
    // frames add their own leading zero.
    auto n = [](int i) { return std::to_string(i); };
    // data/texts
    add(v, "data/texts/gameon.png", 64, 512, 32, 384);
    add(v, "data/texts/victory.png", 200, 1024, 150, 768);
    any(v, "data/texts/quiet.png");
    any(v, "data/texts/loud.png");

    // data/branding (the pictures splashconfig.txt names)
    exact(v, "data/branding/frimbel_title.jpg", 1024, 768);
    exact(v, "data/branding/frimbel_studio.jpg", 1024, 768);

    // data/bg
    exact(v, "data/bg/menubgalt.jpg", 1024, 768);
    exact(v, "data/bg/loadbg1.jpg", 1024, 768);
    for (int i = 1; i <= 10; ++i)
        exact(v, "data/bg/bg" + n(i) + ".jpg", 1024, 768);

    // data/UI = data/ui, spelled as the game spells each path
    add(v, "data/UI/coll2.png", 1, 8, 1, 8);
    add(v, "data/UI/coll3.png", 1, 8, 1, 8, Need::HitMask);
    any(v, "data/UI/line.png");
    add(v, "data/UI/niner.png", 144, 190, 144, 190);
    add(v, "data/UI/helptileexpl.png", 24, 144, 24, 144);
    add(v, "data/UI/helpstoneexpl.png", 48, 144, 48, 144);
    any(v, "data/UI/helparrow.png");
    add(v, "data/UI/popupsmall.png", 400, 480, 400, 520);
    add(v, "data/UI/popupmedium.png", 600, 680, 520, 600);
    add(v, "data/UI/popupbig.png", 880, 960, 560, 640);
    add(v, "data/UI/optionstrack.png", 280, 310, 8, 40);
    add(v, "data/UI/buttonlarge.png", 200, 340, 50, 95);
    add(v, "data/UI/buttonsmall.png", 150, 160, 40, 60);
    add(v, "data/UI/cb.png", 36, 44, 36, 44);
    add(v, "data/UI/h.png", 20, 48, 20, 48);
    add(v, "data/UI/coll.png", 1, 2, 1, 2, Need::HitMask);
    add(v, "data/ui/bnmove2.png", 20, 48, 20, 48, Need::HitMask);
    any(v, "data/ui/uitopfull.png");
    any(v, "data/UI/kette.png");
    add(v, "data/UI/scores.png", 420, 560, 300, 440);
    add(v, "data/UI/menuborderup.png", 1024, 1024, 8, 120);
    add(v, "data/UI/menuborderdown.png", 1024, 1024, 8, 120);
    any(v, "data/UI/scoresbar.png");
    any(v, "data/UI/bar.png");
    any(v, "data/ui/createplayer.png");
    any(v, "data/UI/playermenu.png");
    any(v, "data/ui/ice1.png");
    add(v, "data/ui/ice2.png", 340, 344, 258, 262);
    exact(v, "data/UI/cursor.png", 54, 74);
    add(v, "data/UI/loadfill.png", 300, 430, 8, 60);
    add(v, "data/ui/loadbar.png", 300, 480, 8, 80);
    add(v, "data/ui/logo.png", 200, 1024, 100, 400);
    any(v, "data/UI/logo_glow_small.png");
    any(v, "data/UI/logo_glow.png");

    // data/match3
    add(v, "data/match3/m3uiup.png", 1024, 1024, 60, 100);
    add(v, "data/match3/menu.png", 30, 120, 30, 58);
    add(v, "data/match3/menuhover.png", 30, 120, 30, 58);
    for (int i = 1; i <= 11; ++i)
        exact(v, "data/match3/cellrow" + n(i) + ".png", 48, 48 * i, Need::Opaque);
    for (int i = 1; i <= 24; ++i)
        add(v, "data/match3/border" + n(i) + ".png", 18, 84, 18, 84);
    exact(v, "data/match3/cell.png", 48, 48);
    exact(v, "data/match3/moss.png", 48, 48, Need::Opaque);
    add(v, "data/match3/cellmask.png", 30, 48, 30, 48, Need::HitMask);
    exact(v, "data/match3/cellmark.png", 48, 48);
    for (int i = 1; i <= 15; ++i)
        add(v, "data/match3/item1-" + n(i) + ".png", 44, 48, 44, 48);
    add(v, "data/match3/item1-18.png", 44, 48, 44, 48); // the door
    for (int i = 1; i <= 4; ++i)
        add(v, "data/match3/arrow" + n(i) + ".png", 8, 48, 8, 48);
    add(v, "data/match3/grumbo_appears.png", 40, 300, 40, 300, Need::HitMask);
    add(v, "data/match3/grumbo_hit.png", 40, 300, 40, 300);
    for (int i = 1; i <= 3; ++i)
        add(v, "data/match3/gtbutt" + n(i) + ".png", 60, 112, 30, 70);
    add(v, "data/match3/m3uidown.png", 100, 400, 40, 100);
    add(v, "data/match3/m3uilongbar.png", 1024, 1024, 4, 40);

    // data/pu
    for (int k = 1; k <= 4; ++k) {
        add(v, "data/pu/pu" + n(k) + "eyes1.png", 96, 110, 116, 130);
        add(v, "data/pu/pu" + n(k) + "eyes2.png", 96, 110, 116, 130);
        add(v, "data/pu/puitem" + n(k) + ".png", 44, 48, 44, 48);
        add(v, "data/pu/pudisabled" + n(k) + ".png", 96, 110, 116, 130);
        add(v, "data/pu/puholder" + n(k) + ".png", 96, 110, 116, 130,
            k == 1 ? Need::HitMask : Need::Alpha);
        any(v, "data/pu/pushell" + n(k) + ".png");
        add(v, "data/pu/puholder" + n(k) + "off.png", 96, 110, 116, 130);
    }
    any(v, "data/pu/charcanvas.png");

    // data/effects
    any(v, "data/effects/bombflare.png");
    any(v, "data/effects/glowstar.png");
    for (int i = 1; i <= 9; ++i) {
        any(v, "data/effects/glb" + n(i) + ".png");
        any(v, "data/effects/glo" + n(i) + ".png");
        any(v, "data/effects/dirt" + n(i) + ".png");
    }
    any(v, "data/effects/dynamite.png");
    any(v, "data/effects/icecube1.png");
    any(v, "data/effects/icecube2.png");
    for (int i = 1; i <= 8; ++i)
        any(v, "data/effects/snowflake" + n(i) + ".png");
    add(v, "data/effects/rays2.png", 300, 1024, 240, 768);
    any(v, "data/effects/logoglow.png");

    // data/roadmap
    exact(v, "data/roadmap/roadmap.png", 1024, 768, Need::Opaque);
    add(v, "data/roadmap/stage-waypoint-aktiv.png", 26, 44, 26, 44);
    add(v, "data/roadmap/stage-waypoint-inaktiv.png", 26, 44, 26, 44);
    add(v, "data/roadmap/waypoint-aktiv.png", 26, 44, 26, 44, Need::HitMask);
    add(v, "data/roadmap/waypoint-inaktiv.png", 26, 44, 26, 44);
    add(v, "data/roadmap/kompass.png", 40, 160, 40, 120);
    add(v, "data/roadmap/sign.png", 400, 480, 110, 200);
    any(v, "data/roadmap/besen.png");
    for (int i = 1; i <= 10; ++i)
        any(v, std::string("data/roadmap/snow/snow") + (i < 10 ? "0" : "") + n(i) + ".png");

    // data/story
    for (int i = 1; i <= 3; ++i)
        exact(v, "data/story/story" + n(i) + ".jpg", 1024, 768);
    return v;
}

} // namespace

const std::vector<PictureCase>& inventory() {
    // A function-local static is built on the first call, with initialisation thread-safe since
    // C++11; every later call returns the same vector.
    static const std::vector<PictureCase> v = build();
    return v;
}

int Loaded::alphaAt(int x, int y) const {
    // Pixels are 4 bytes each and rows lie pitch bytes apart, so byte 3 of the pixel at (x, y) is
    // read as alpha. Nothing checks bounds or a failed load: x must be below w, y below h, and the
    // image must have loaded.
    return pixels->pixels[y * pixels->pitch + x * 4 + 3];
}

bool Loaded::opaqueBlackAt(int x, int y) const {
    // Because the first three bytes must all be 0, their channel order does not matter; only the
    // fourth byte must be 255.
    const uint8_t* p = pixels->pixels + y * pixels->pitch + x * 4;
    return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255;
}

Loaded load(const std::string& path) {
    Loaded l;
    l.image = loadImageFrom(fromUtf8(path), 0);
    // When loading fails, the result keeps w and h at 0 and no locked pixels, so callers must test
    // image before reading any pixel.
    if (!l.image) return l;
    l.w = imagePixelWidth(l.image);
    l.h = imagePixelHeight(l.image);
    l.pixels = lockImageFrame(l.image, 0);
    return l;
}

std::string fileBytes(const std::string& path) {
    // resolvePath maps the game's spelling to the file on disk; a file that cannot be opened
    // yields an empty string.
    std::ifstream f(resolvePath(fromUtf8(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

bool pngHasAlphaChannel(const std::string& b) {
    // 33 bytes cover the 8-byte signature plus the whole IHDR chunk: length, type, 13 data bytes
    // and CRC. Byte 25 is the IHDR colour type, where 4 is gray with alpha and 6 is RGBA; a "tRNS"
    // anywhere in the bytes also counts as alpha.
    if (b.size() < 33 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    int colourType = static_cast<unsigned char>(b[25]);
    return colourType == 4 || colourType == 6 || b.find("tRNS") != std::string::npos;
}

} // namespace pictures
