/*
 * Updates and draws one live particle slot per call for each particle kind range. The handlers
 * read and write the shared pool arrays gPartX, gPartY, gPartVX, gPartVY, gPartAge and gPartType.
 * They advance the age, move the particle by its velocity with jitter and gravity, and set draw
 * scale, alpha, rotation or blend mode. They then paint the picture chosen by the type's offset
 * from its range base, and free the slot by zeroing its type once its age runs out. Some handlers
 * restore the draw state they change; the rest rely on updateParticles resetting it after the
 * pass.
 */
#include "match3/effect_kinds.h"

#include "app/main_loop.h"
#include "match3/board_pictures.h"
#include "match3/effect_pictures.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "platform/degree_math.h"
#include "platform/random.h"
#include "platform/render2d.h"

namespace {

void paint(TBild* pic, int slot) {
    // effect_picture gives null for an offset outside its table, and such a pass draws nothing.
    if (pic) pic->PaintXY(gPartX[slot], gPartY[slot]);
}

void scale_both(float s) {
    setDrawScale(s, s);
}

// Ends the slot at `age`, and for the smallest effects at once below 10
// frames per second.
void end_at(int slot, int age, bool gated) {
    // The slot is freed after painting, so the frame at the end age is still drawn.
    if (gPartAge[slot] >= age || (gated && gFps < 10)) fx_free(slot);
}

// Sparks and big sparks: gravity, jitter, a shrinking picture of the glow
// balls.
void spark(int slot, int base, float size, bool fadeIn) {
    // Ages by 2 or 4 per pass, so a spark born at age 0 lasts about 25 to 50 passes before
    // reaching age 100.
    fx_age_step(slot, 2);
    gPartVY[slot] += 0.3f;
    gPartX[slot] += gPartVX[slot] + fx_jitter();
    gPartY[slot] += gPartVY[slot] + fx_jitter();
    const int age = gPartAge[slot];
    // Linear shrink: a small spark (size 0.7) at age 50 draws at scale 0.35, and at scale 0 by age
    // 100.
    scale_both((1 - age * 0.01f) * size);
    // Fades in only over ages 0 to 4. spawnParticle starts these kinds at a random age up to 50,
    // so most of them skip the fade.
    if (fadeIn && age < 5) setDrawAlpha(age * 0.2f * gBoardAlpha);
    // Type minus base picks the glow ball, so type 103 draws gImgGlb[3]; offsets above 9 draw ball
    // 1.
    paint(effect_picture(gImgGlb, 10, fx_capped(gPartType[slot] - base)), slot);
    end_at(slot, 100, true);
}

void glow(int slot, int base, float size) {
    // Four ages per pass, so a glow lasts 25 passes and shrinks to nothing at age 100.
    gPartAge[slot] += 4;
    scale_both((1 - gPartAge[slot] * 0.01f) * size);
    paint(effect_picture(gImgGlo, 10, fx_capped(gPartType[slot] - base)), slot);
    end_at(slot, 100, false);
}

// Dirt and ice shards: drag, gravity, jitter and a spin of four rates.
void shard(int slot, TBild* pic) {
    fx_age_step(slot, 1);
    // Horizontal speed loses 5% per pass, while gravity adds 0.23 downward.
    gPartVX[slot] *= 0.95f;
    gPartVY[slot] += 0.23f;
    gPartX[slot] += gPartVX[slot] + fx_jitter();
    gPartY[slot] += gPartVY[slot] + fx_jitter();
    const int age = gPartAge[slot];
    scale_both(1 - age * 0.01f);
    setDrawAlpha(0.7f * gBoardAlpha);
    // The spin rate per age is slot % 4 + 4, giving 4 to 7 degrees, and the slot number offsets
    // the start. For example, slot 6 at age 10 turns (10 + 6) * 6 = 96 degrees.
    setDrawRotation(static_cast<float>((age + slot) * (slot % 4 + 4)));
    paint(pic, slot);
    end_at(slot, 100, false);
    // Rotation and alpha are restored so later handlers in the pass draw upright at board alpha.
    setDrawRotation(0);
    setDrawAlpha(gBoardAlpha);
}

// For each layer: the kind base of its flakes, the ages over which they fade in, the alpha gained
// per age, and the box outside which a flake is freed.
struct SnowLayer {
    int base;
    int fadeAges;
    float fadeStep;
    float left, right, top, bottom;
};

// Row 0 is unused so that layer numbers 1 to 3 index directly. Each fade-in reaches full alpha at
// its last fade age, for example 20 * 0.05 for layer 2.
constexpr SnowLayer kSnowLayers[4] = {
    {0, 0, 0, 0, 0, 0, 0},
    {150200, 10, 0.1f, 10, 1014, 10, 380},
    {150300, 20, 0.05f, 10, 510, 390, 760},
    {150400, 10, 0.1f, 515, 1014, 390, 758},
};

} // namespace

float fx_jitter() {
    return randomInt(-10, 10) * 0.05f;
}

void fx_age_step(int slot, int step) {
    gPartAge[slot] += step;
    if (randomInt(1, 10) < 4) gPartAge[slot] += step;
}

void fx_free(int slot) {
    gPartType[slot] = 0;
}

int fx_capped(int offset) {
    return offset > 9 ? 1 : offset;
}

int fxDrift(int slot) {
    fx_age_step(slot, 1);
    gPartX[slot] += gPartVX[slot] + fx_jitter();
    gPartY[slot] += gPartVY[slot] + fx_jitter();
    const int age = gPartAge[slot];
    const float size = (1 - age * 0.01f) * 0.7f;
    // Each axis gets its own random factor of 0 to 1 times size on every pass, so drifts flicker
    // in shape.
    const float sy = size * (0.5f + randomInt(-10, 10) * 0.05f);
    const float sx = size * (0.5f + randomInt(-10, 10) * 0.05f);
    setDrawScale(sx, sy);
    // Fades in over the first 10 ages, then fades out linearly to zero at age 100.
    if (age < 10)
        setDrawAlpha(age * 0.1f * gBoardAlpha);
    else
        setDrawAlpha(gBoardAlpha * (100 - age) * 0.01f);
    // Drift kinds run from 1 to 99, so the type itself is the offset.
    paint(effect_picture(gImgGlb, 10, fx_capped(gPartType[slot])), slot);
    setDrawAlpha(gBoardAlpha);
    end_at(slot, 100, true);
    return 0;
}

int fxSpark(int slot) {
    spark(slot, 100, 0.7f, true);
    return 0;
}

int fxBigSpark(int slot) {
    spark(slot, 150, 1.3f, false);
    return 0;
}

int fxGlow(int slot) {
    glow(slot, 200, 0.9f);
    return 0;
}

int fxBigGlow(int slot) {
    glow(slot, 300, 1.6f);
    return 0;
}

int fxShard(int slot) {
    shard(slot, effect_picture(gImgDirt, 10, fx_capped(gPartType[slot] - 1000)));
    return 0;
}

int fxPulse(int slot) {
    gPartAge[slot] += 1;
    // sin(age * 9 degrees) peaks at 1.2 at age 10 and returns to 0 at age 20, the end age.
    scale_both(static_cast<float>(sinDeg(gPartAge[slot] * 9.0) * 1.2));
    setDrawAlpha(0.7f * gBoardAlpha);
    paint(effect_picture(gImgGlo, 10, fx_capped(gPartType[slot] - 1300)), slot);
    setDrawAlpha(gBoardAlpha);
    end_at(slot, 20, false);
    return 0;
}

int fxBombFlash(int slot) {
    gPartAge[slot] += 5;
    const int age = gPartAge[slot];
    // Five ages per pass gives 20 passes, during which the flash grows from 0.45 to 1.4 while its
    // alpha falls to 0.
    scale_both(0.4f + age * 0.01f);
    setDrawAlpha((100 - age) * 0.02f * gBoardAlpha);
    // Rotation follows the frame count rather than age, so all flashes on screen turn together.
    setDrawRotation(static_cast<float>(gFrameCount * 10));
    setBlendMode(kBlendLight);
    paint(&gImgBombflare, slot);
    end_at(slot, 100, false);
    setDrawAlpha(gBoardAlpha);
    setBlendMode(kBlendAlpha);
    setDrawRotation(0);
    return 0;
}

int fxFirework(int slot) {
    fx_age_step(slot, 1);
    const int age = gPartAge[slot];
    // sin(age * 6 degrees) rises to 1 at age 15 and falls back to 0 at age 30, the end age. It
    // drives both the scale and a plain alpha that is not multiplied by board alpha.
    const float swell = static_cast<float>(sinDeg(age * 6.0));
    scale_both(swell * 0.8f);
    setDrawAlpha(swell);
    setDrawRotation(static_cast<float>(age + slot * 11));
    paint(&gImgGlowstar, slot);
    end_at(slot, 30, false);
    setDrawRotation(0);
    // Alpha goes back to 1, not to gBoardAlpha.
    setDrawAlpha(1.0f);
    return 0;
}

int fxItemVanish(int slot) {
    gPartAge[slot] += 1;
    // Shrinks by 0.1 per pass to zero at age 10, when the slot ends.
    scale_both(1 - gPartAge[slot] * 0.1f);
    // The item kind is the type minus 10000, matching how blast_remove and Match3_HitBlocker spawn
    // it.
    paint(effect_item_picture(gPartType[slot] - 10000), slot);
    end_at(slot, 10, false);
    setDrawRotation(0);
    setDrawScale(1, 1);
    return 0;
}

int fxFadeUp(int slot) {
    gPartAge[slot] += 1;
    gPartY[slot] += gPartVY[slot];
    // Alpha reaches 0 at age 10, while the slot lives on to age 60, still moving by its vertical
    // speed.
    setDrawAlpha(1 - gPartAge[slot] * 0.1f);
    paint(effect_item_picture(gPartType[slot] - 95800), slot);
    end_at(slot, 60, false);
    return 0;
}

int fxHolderFlash(int slot) {
    gPartAge[slot] += 1;
    const int age = gPartAge[slot];
    setBlendMode(kBlendLight);
    setDrawRotation(0);
    scale_both(1 + age * 0.05f);
    setDrawAlpha((1 - age * 0.04f) * gBoardAlpha);
    // The holder number is the type minus 22000, and only 0 to 4 draw. Each pass paints the off
    // and on pictures over each other.
    const int holder = gPartType[slot] - 22000;
    paint(effect_picture(gImgPuHolderOff, 5, holder), slot);
    paint(effect_picture(gImgPuHolder, 5, holder), slot);
    // Alpha reaches 0 at age 25, and the slot is freed on the next pass.
    if (age > 25) fx_free(slot);
    setDrawRotation(0);
    setDrawAlpha(gBoardAlpha);
    setBlendMode(kBlendAlpha);
    setDrawScale(1, 1);
    return 0;
}

int fxIceShard(int slot) {
    shard(slot, effect_picture(gImgIcecube, 3, fx_capped(gPartType[slot] - 305000)));
    return 0;
}

int fxSnowflake(int slot, int layer) {
    const SnowLayer& l = kSnowLayers[layer];
    setDrawScale(1, 1);
    gPartAge[slot] += 1;
    gPartX[slot] += gPartVX[slot];
    gPartY[slot] += gPartVY[slot];
    // The flake saves and restores alpha itself, because it sets alpha without board alpha.
    const float before = getDrawAlpha();
    if (gPartAge[slot] < l.fadeAges) setDrawAlpha(gPartAge[slot] * l.fadeStep);
    // For example, type 150305 in layer 2 draws gImgSnowflake[5], the sixth flake file; offsets of
    // 8 and up draw nothing.
    paint(effect_picture(gImgSnowflake, 8, gPartType[slot] - l.base), slot);
    setDrawAlpha(before);
    const float x = gPartX[slot], y = gPartY[slot];
    // A flake ends only by leaving its layer's box; it has no age limit.
    if (x < l.left || x > l.right || y < l.top || y > l.bottom) fx_free(slot);
    return 0;
}
