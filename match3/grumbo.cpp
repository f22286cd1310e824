/*
 * Drives the bonus creature. It slides in from a random side edge, idles, and slides out again; a
 * click on it while it comes in or idles scores points and turns up to three random items into
 * bombs. Start is called by the game screen and does nothing before nextAppearance. Update then
 * runs once per frame while inAction is set, counting runtime through countIn, countIdle and
 * countOut frames, and calling Stop at duration, which schedules the next appearance. loadImages
 * must run before Start, since it derives the speeds, the off-screen offset and the vertical range
 * from the picture's size.
 */
#include "match3/grumbo.h"

#include "app/input.h"
#include "app/main_loop.h"
#include "app/sound.h"
#include "match3/board.h"
#include "match3/board_pictures.h"
#include "match3/bombs.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/headbar.h"
#include "match3/powerups.h"
#include "platform/picture_prefetch.h"
#include "platform/random.h"
#include "platform/render2d.h"

TGrumboBonus gGrumbo;

namespace {

// Random draws after which PlaceBomb gives up on a board that has eligible
// items but never meets one.
constexpr int kBombDraws = 100000;

const char16_t* const kAppearsFile = u"data/match3/grumbo_appears.png";
const char16_t* const kHitFile = u"data/match3/grumbo_hit.png";

bool any_item_takes_bomb() {
    for (int i = 1; i <= kTableSlots; ++i)
        if (powerup_item_takes_bomb(i)) return true;
    return false;
}

// The sparks of a placed bomb are thinned below 30 frames per second.
bool sparks_allowed() {
    if (gFps >= 30) return true;
    if (gFps >= 20) return gFrameCount % 2 == 1;
    return gFrameCount % 4 == 1;
}

} // namespace

TGrumboBonus::TGrumboBonus() {
    // 70 frames with the default counts.
    duration = countIn + countIdle + countOut;
}

void TGrumboBonus::prefetchImages() {
    prefetchPicture(kAppearsFile);
    prefetchPicture(kHitFile);
}

int TGrumboBonus::loadImages() {
    imgAppears.LoadFromDisk(kAppearsFile, 0);
    imgAppears.Center();
    w = imgAppears.W;
    h = imgAppears.H;
    imgHit.LoadFromDisk(kHitFile, 0);
    imgHit.Center();
    // The creature is drawn turned by 90 or 270 degrees, so its width spans vertically; narrowing
    // the range by half of it keeps the picture inside minY to maxY.
    minY = minY + w / 2;
    maxY = maxY - w / 2;
    // The speeds cover the full height in countIn and countOut frames, and only then is h halved
    // into the off-screen offset. Example: a height of 100 gives 5 pixels a frame and a start 50
    // pixels beyond the edge.
    speedIn = h / countIn;
    speedOut = h / countOut;
    h = h / 2;
    return 0;
}

int TGrumboBonus::unloadImages() {
    imgAppears.Unload();
    imgHit.Unload();
    return 0;
}

int TGrumboBonus::Update() {
    runtime = runtime + 1;
    if (runtime < countIn + 1) Appear();
    setDrawRotation(rot);
    if (isHit == 1) {
        imgHit.PaintXY(positionX, positionY);
        setDrawRotation(0);
    } else {
        imgAppears.PaintXY(positionX, positionY);
        setDrawRotation(0);
        // Pixel overlap of the turned creature picture with the gImgColl picture placed at the
        // mouse, so only a click on the creature itself counts as a hit.
        const bool over = imagesOverlapTransformed(
            imgAppears.data, static_cast<float>(static_cast<int>(positionX)),
            static_cast<float>(static_cast<int>(positionY)), 0, rot, 1, 1, gImgColl.data,
            static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0, 0, 1, 1);
        if (over && gMouseHit1 == 1 && runtime <= countIn + countIdle) Hitted();
    }
    // At the end of idling the direction turns outward. Hitted jumps runtime to this point, so a
    // creature that is hit starts leaving in the same frame.
    if (runtime == countIn + countIdle) directionX = corner == 1 ? -speedOut : speedOut;
    if (runtime >= countIn + countIdle) Disappear();
    if (isHit == 1) deathray();
    return 0;
}

int TGrumboBonus::tempSetXY(float x, float y) {
    positionX = x;
    positionY = y;
    return 0;
}

int TGrumboBonus::setRandomSpot() {
    corner = randomInt(1, 2);
    if (corner == 1) {
        rot = 90;
        tempSetXY(-h, randomReal(minY, maxY));
        directionX = speedIn;
    } else {
        rot = 270;
        tempSetXY(1024 + h, randomReal(minY, maxY));
        directionX = -speedIn;
    }
    return 0;
}

int TGrumboBonus::Appear() {
    positionX = positionX + directionX;
    return 0;
}

int TGrumboBonus::Disappear() {
    positionX = positionX + directionX;
    if (runtime >= duration) Stop();
    // The escape sound plays only for a creature that leaves unhit.
    if (isHit == 0 && runtime == countIn + countIdle) play_sfx(22, static_cast<int>(positionX));
    return 0;
}

int TGrumboBonus::Start() {
    if (gLevelTick < nextAppearance) return 0;
    setRandomSpot();
    inAction = 1;
    play_sfx(20, static_cast<int>(positionX));
    return 0;
}

int TGrumboBonus::Hitted() {
    isHit = 1;
    runtime = countIn + countIdle;
    // The points text appears half a width above the creature.
    addLevelPoints(static_cast<int>(positionX), static_cast<int>(positionY - w / 2), points);
    play_sfx(21, static_cast<int>(positionX));
    for (int n = 0; n < 3; ++n)
        PlaceBomb();
    return 0;
}

int TGrumboBonus::PlaceBomb() {
    // The full scan first means the random search runs only when some item can take a bomb; if all
    // kBombDraws draws miss, nothing changes.
    if (!any_item_takes_bomb()) return 0;
    int slot = 0;
    for (int draw = 0; draw < kBombDraws && slot == 0; ++draw) {
        const int s = randomInt(1, kTableSlots);
        if (powerup_item_takes_bomb(s)) slot = s;
    }
    if (slot == 0) return 0;
    // A door gives back the cells it covered, as when it opens.
    Match3_ReleaseBlocker(slot);
    gItemA[slot] = kindBomb;
    const int x = gItemX[slot], y = gItemY[slot];
    if (sparks_allowed()) {
        for (int n = 0; n < 4; ++n) {
            const int sx = randomInt(x - 12, x + 12);
            const int sy = randomInt(y - 12, y + 12);
            // Four sparks of kinds 4001 to 4009 land within 12 pixels of the item.
            const int kind = 4000 + randomInt(1, 9);
            spawnParticle(static_cast<float>(sx), static_cast<float>(sy), kind, 0, 0);
        }
    }
    DeathrayTarget = slot;
    DeathrayTargetX = static_cast<float>(x);
    deathrayTargetY = static_cast<float>(y);
    return 0;
}

int TGrumboBonus::Stop() {
    inAction = 0;
    runtime = 0;
    isHit = 0;
    rot = 0;
    DeathrayTarget = 0;
    DeathrayTargetX = 0;
    deathrayTargetY = 0;
    CalcNextAppearance();
    return 0;
}

int TGrumboBonus::CalcNextAppearance() {
    // With the default pause, the next appearance falls between 1601 and 3200 ticks later.
    nextAppearance = gLevelTick + minimumPause + randomInt(1, minimumPause);
    return 0;
}

int TGrumboBonus::deathray() {
    return 0;
}
