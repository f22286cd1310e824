/*
 * Holds the effect pictures and drives both prefetching and loading through the single list in
 * each_effect_picture, so the two passes cover the same files in the same order. Loading centres
 * each picture on its middle. Element 0 of the glow ball, glow, dirt and ice cube tables is never
 * filled. Item pictures come from the current player's level when one exists, else from level 0.
 */
#include "match3/effect_pictures.h"

#include "app/player_slots.h"
#include "match3/board_drawing.h"
#include "match3/effects.h"
#include "platform/picture_prefetch.h"

TBild gImgBombflare;
TBild gImgGlowstar;
TBild gImgGlb[10];
TBild gImgGlo[10];
TBild gImgDirt[10];
TBild gImgDynamite;
TBild gImgIcecube[3];
TBild gImgSnowflake[8];

namespace {

void load_centred(TBild& holder, const Text& path) {
    holder.LoadFromDisk(path, -1);
    holder.Center();
}

// Calls visit (holder, file) for each effect picture, in the order loaded.
template <class Visit> void each_effect_picture(Visit visit) {
    visit(gImgBombflare, u"data/effects/bombflare.png");
    visit(gImgGlowstar, u"data/effects/glowstar.png");
    for (int n = 1; n <= 9; ++n) {
        const Text number = intToText(n);
        visit(gImgGlb[n], u"data/effects/glb" + number + u".png");
        visit(gImgGlo[n], u"data/effects/glo" + number + u".png");
        visit(gImgDirt[n], u"data/effects/dirt" + number + u".png");
    }
    visit(gImgDynamite, u"data/effects/dynamite.png");
    visit(gImgIcecube[1], u"data/effects/icecube1.png");
    visit(gImgIcecube[2], u"data/effects/icecube2.png");
    for (int n = 0; n < 8; ++n)
        visit(gImgSnowflake[n], u"data/effects/snowflake" + intToText(n + 1) + u".png");
}

} // namespace

void prefetchEffectImages() {
    // Only the file names are passed on here; the holders are filled later by loadEffectImages.
    each_effect_picture([](TBild&, const Text& file) { prefetchPicture(file); });
}

int loadEffectImages() {
    each_effect_picture(load_centred);
    return 0;
}

TBild* effect_picture(TBild* table, int size, int n) {
    return n >= 0 && n < size ? &table[n] : nullptr;
}

int effects_have_player() {
    // Only slots 1 to 9 count here, whereas board_player accepts any in-range index.
    return gCurPl >= 1 && gCurPl <= 9 && gPlayers[gCurPl] ? 1 : 0;
}

TBild* effect_item_picture(int kind) {
    // A level left for the menu may have taken its player with it.
    const int n =
        effects_have_player() ? item_image_for_current_level(kind) : item_image_for_level(0, kind);
    return item_picture(n);
}
