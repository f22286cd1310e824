/*
 * Keeps a fixed pool of effect particles in parallel arrays indexed by slot, where a type of 0
 * marks a free slot. spawnParticle claims the first free slot and resets its state.
 * updateParticles runs each frame, hands every live slot to the handler of its kind range, then
 * resets the draw state the handlers may leave behind. The ray helpers draw a swinging light-ray
 * picture with light blending and restore the draw state afterwards.
 */
#include "match3/effects.h"

#include "app/main_loop.h"
#include "app/screen_loadscreen.h"
#include "match3/effect_kinds.h"
#include "match3/game_screen.h"
#include "match3/goal_flights.h"
#include "platform/degree_math.h"
#include "platform/random.h"
#include "platform/render2d.h"

float gPartX[kPartTable];
float gPartY[kPartTable];
int gPartType[kPartTable];
int gPartAge[kPartTable];
float gPartVX[kPartTable];
float gPartVY[kPartTable];
int gPartTarget[kPartTable];

namespace {

// A kind range and its handler, in the order the pass tests them.
struct KindRange {
    bool (*holds)(int kind);
    int (*handler)(int slot);
};

int snow1(int slot) {
    return fxSnowflake(slot, 1);
}
int snow2(int slot) {
    return fxSnowflake(slot, 2);
}
int snow3(int slot) {
    return fxSnowflake(slot, 3);
}

// Each slot is tested against every range in order, and the gPartType > 0 check skips the
// remaining ranges once a handler frees it. The ranges do not overlap. A kind in none of them,
// such as 10000 itself, is never drawn or freed until clearParticles runs.
constexpr KindRange kRanges[] = {
    {[](int k) { return 0 < k && k < 100; }, fxDrift},
    {[](int k) { return 100 <= k && k < 150; }, fxSpark},
    {[](int k) { return 150 <= k && k < 200; }, fxBigSpark},
    {[](int k) { return 200 <= k && k < 300; }, fxGlow},
    {[](int k) { return 300 <= k && k < 400; }, fxBigGlow},
    {[](int k) { return 1000 <= k && k < 1100; }, fxShard},
    {[](int k) { return 1300 <= k && k < 1400; }, fxPulse},
    {[](int k) { return k == 2000; }, fxBombFlash},
    {[](int k) { return 4000 <= k && k < 4100; }, fxFirework},
    {[](int k) { return 10000 < k && k < 10100; }, fxItemVanish},
    {[](int k) { return 95800 <= k && k < 95899; }, fxFadeUp},
    {[](int k) { return 95700 <= k && k < 95799; }, fxGoalFlight},
    {[](int k) { return k == 13205; }, fxFireball},
    {[](int k) { return 13000 < k && k < 13100; }, fxMossShot},
    {[](int k) { return 22000 < k && k < 23000; }, fxHolderFlash},
    {[](int k) { return 305000 <= k && k < 305100; }, fxIceShard},
    {[](int k) { return 150200 <= k && k < 150300; }, snow1},
    {[](int k) { return 150300 <= k && k < 150400; }, snow2},
    {[](int k) { return 150400 <= k && k < 150499; }, snow3},
};

// The light rays at (x, y): scale, alpha and turn swing with the frame
// count; phase shifts the swing.
void draw_rays(float x, float y, float size, float phase) {
    // The phase shifts all three swings: scale moves ±10% around size, alpha moves between 0.2 and
    // 0.8, and the turn advances half a degree per frame.
    const double t = gFrameCount * 1.0 + phase;
    const float s = static_cast<float>(size * (1.0 + 0.1 * sinDeg(t * 2)));
    setDrawScale(s, s);
    setDrawAlpha(static_cast<float>(0.5 + 0.3 * sinDeg(t * 3)));
    setDrawRotation(static_cast<float>(t * 0.5));
    gImgRays.PaintXY(x, y);
}

// The second layer is 90 degrees out of phase so the two layers never swing in step. The saved
// alpha, not board alpha, is put back.
int draw_rays_twice(int x, int y, float size) {
    const float a0 = getDrawAlpha();
    setBlendMode(kBlendLight);
    draw_rays(static_cast<float>(x), static_cast<float>(y), size, 0);
    draw_rays(static_cast<float>(x), static_cast<float>(y), size, 90);
    setDrawAlpha(a0);
    setBlendMode(kBlendAlpha);
    setDrawRotation(0);
    setDrawScale(1, 1);
    return 0;
}

} // namespace

int spawnParticle(float x, float y, int kind, float vx, float vy) {
    int s = 1;
    // Slot 0 and slot kPartLimit are never handed out. A full pool returns 0 and the effect is
    // dropped.
    while (s < kPartLimit && gPartType[s] != 0)
        ++s;
    if (s >= kPartLimit) return 0;
    gPartType[s] = kind;
    gPartX[s] = x;
    gPartY[s] = y;
    gPartVX[s] = vx;
    gPartVY[s] = vy;
    // Age, target and speeds are reset because the slot may still hold values from an earlier
    // effect.
    gPartAge[s] = 0;
    gPartTarget[s] = 0;
    // Drifts and sparks of one burst end at different times.
    if (kind < 200) gPartAge[s] = randomInt(0, 50);
    return s;
}

int clearParticles() {
    for (int s = 1; s <= kPartLimit; ++s)
        gPartType[s] = 0;
    return 0;
}

int updateParticles() {
    for (int s = 1; s <= kPartLimit; ++s) {
        if (gPartType[s] <= 0) continue;
        for (const KindRange& r : kRanges)
            if (gPartType[s] > 0 && r.holds(gPartType[s])) r.handler(s);
    }
    // Resets scale, alpha, blend mode and clip to the full 1024 by 768 screen, so drawing after
    // the pass starts from board defaults.
    setDrawScale(1, 1);
    setDrawAlpha(gBoardAlpha);
    setBlendMode(kBlendAlpha);
    setClipRect(0, 0, 1024, 768);
    return 0;
}

int drawRaysTop() {
    const float a0 = getDrawAlpha();
    setBlendMode(kBlendLight);
    // One layer at full size, centred 300 pixels above the top edge of the screen.
    draw_rays(512, -300, 1.0f, 0);
    setDrawAlpha(a0);
    setBlendMode(kBlendAlpha);
    setDrawRotation(0);
    setDrawScale(1, 1);
    return 0;
}

int drawRaysAt(int x, int y) {
    return draw_rays_twice(x, y, 1.0f);
}

int drawRaysSmall(int x, int y) {
    return draw_rays_twice(x, y, 0.5f);
}
