/*
 * Loads, prefetches and unloads the menu's pictures from two fixed tables whose entries give a
 * target global, a file, load flags and a centring choice. kWholeRun is loaded by menustuff_load
 * and nothing here unloads it. kMenuGroup is loaded by menustuff_load_dynamic, and
 * menustuff_delete_dynamic unloads those same entries. The prefetch functions walk the same tables
 * and only request background decoding, so they help only when called before the matching load.
 * getCurrentBG maps a level to its week's background file and falls back to the menu background.
 */
#include "app/menu_pictures.h"

#include "app/player_slots.h"
#include "app/screen_loadscreen.h"
#include "app/trace.h"
#include "app/ui_pictures.h"
#include "match3/board_pictures.h"
#include "platform/image.h"
#include "platform/picture_prefetch.h"

#include <span>

TBild gImgColl2;
TBild gImgLine;
TBild gImgNiner;
TBild gImgQuiet, gImgLoud;
TBild gImgHelpTileExpl, gImgHelpStoneExpl;
TBild gImgHelpArrow;
TBild gImgCharCanvas;
TBild gImgOptionsTrack;
TBild gImgCheckbox, gImgCheckmark;
TBild gImgUiTopFull;

TBild gImgKette;
TBild gImgScores;
TBild gImgMenuBorderUp, gImgMenuBorderDown;
TBild gImgScoresBar;
TBild gImgPlayerBar;
TBild gImgCreatePlayer;
TBild gImgPlayerMenu;
TBild gImgMenuIce[3];

namespace {
// One picture to load: the global it fills, its file, the flags passed to LoadFromDisk, and
// whether its handle is centred after loading.
struct GroupPicture {
    TBild* holder;
    const char16_t* file;
    int flags;
    bool centred;
};

// In loading order.
const GroupPicture kWholeRun[] = {
    {&gImgColl2, u"data/UI/coll2.png", kImageDefault, false},
    {&gImgColl3, u"data/UI/coll3.png", kImageDefault, true},
    {&gImgLine, u"data/UI/line.png", kImageDefault, true},
    {&gImgNiner, u"data/UI/niner.png", 0, true},
    {&gImgQuiet, u"data/texts/quiet.png", 0, true},
    {&gImgLoud, u"data/texts/loud.png", 0, true},
    {&gImgHelpTileExpl, u"data/UI/helptileexpl.png", 0, true},
    {&gImgHelpStoneExpl, u"data/UI/helpstoneexpl.png", 0, true},
    {&gImgHelpArrow, u"data/UI/helparrow.png", 0, true},
    {&gImgCharCanvas, u"data/pu/charcanvas.png", 0, true},
    {&gImgPopupSmall, u"data/UI/popupsmall.png", 0, true},
    {&gImgPopupMedium, u"data/UI/popupmedium.png", 0, true},
    {&gImgPopupBig, u"data/UI/popupbig.png", 0, true},
    {&gImgOptionsTrack, u"data/UI/optionstrack.png", 0, true},
    {&gImgButton[1], u"data/UI/buttonlarge.png", 0, true},
    {&gImgButton[3], u"data/UI/buttonsmall.png", 0, true},
    {&gImgButton[5], u"data/match3/gtbutt1.png", 0, true},
    {&gImgButton[6], u"data/match3/gtbutt2.png", 0, true},
    {&gImgButton[7], u"data/match3/gtbutt3.png", 0, true},
    {&gImgWobbleButton[6], u"data/UI/buttonlarge.png", kImageDefault, true},
    {&gImgWobbleButton[7], u"data/UI/buttonlarge.png", kImageDefault, true},
    {&gImgWobbleButton[8], u"data/UI/buttonlarge.png", kImageDefault, true},
    {&gImgCheckbox, u"data/UI/cb.png", 0, true},
    {&gImgCheckmark, u"data/UI/h.png", 0, true},
    {&gImgColl, u"data/UI/coll.png", 0, false},
    {&gImgIconButton[10], u"data/ui/bnmove2.png", 0, true},
    {&gImgUiTopFull, u"data/ui/uitopfull.png", 0, true},
};

// The last kIcePictures entries must stay the two ice pictures, because menustuff_load_dynamic
// splits this table by that count.
const GroupPicture kMenuGroup[] = {
    {&gImgKette, u"data/UI/kette.png", 0, true},
    {&gImgScores, u"data/UI/scores.png", 0, true},
    {&gImgMenuBorderUp, u"data/UI/menuborderup.png", 0, false},
    {&gImgMenuBorderDown, u"data/UI/menuborderdown.png", 0, false},
    {&gImgScoresBar, u"data/UI/scoresbar.png", 0, true},
    {&gImgPlayerBar, u"data/UI/bar.png", 0, true},
    {&gImgCreatePlayer, u"data/ui/createplayer.png", 0, true},
    {&gImgPlayerMenu, u"data/UI/playermenu.png", 0, true},
    {&gImgMenuIce[1], u"data/ui/ice1.png", kImageDefault, true},
    {&gImgMenuIce[2], u"data/ui/ice2.png", kImageDefault, true},
};

// Loads the entries in table order and centres each one whose centred flag is set; an empty span
// loads nothing.
void load_group(std::span<const GroupPicture> group) {
    for (const GroupPicture& p : group) {
        p.holder->LoadFromDisk(p.file, p.flags);
        if (p.centred) p.holder->Center();
    }
}

// The number of ice entries at the end of kMenuGroup; gImgMenuIce[0] is never loaded.
constexpr size_t kIcePictures = 2;
// Used by getCurrentBG: level 23 gives (23 - 1) / 10 + 1 = week 3, so "bg3.jpg".
constexpr int kLevelsPerWeek = 10;
} // namespace

// A file listed more than once, such as buttonlarge.png, is requested once for each entry.
void menustuff_prefetch() {
    for (const GroupPicture& p : kWholeRun)
        prefetchPicture(p.file);
    for (const GroupPicture& p : kMenuGroup)
        prefetchPicture(p.file);
}

int menustuff_load() {
    trace(u"-> menustuff_load()");
    load_group(kWholeRun);
    trace(u"<- menustuff_load()");
    return 0;
}

int menustuff_load_dynamic() {
    trace(u"-> menustuff_load_dynamic()");
    const std::span<const GroupPicture> group(kMenuGroup);
    // With 10 entries and 2 ice pictures, the first 8 are loaded between the trace lines and the
    // ice pictures after them.
    load_group(group.first(group.size() - kIcePictures));
    trace(u"<- menustuff_load_dynamic()");
    load_group(group.last(kIcePictures));
    // This must run after loading because it reads H. The ice handles are centred, so y = 768 - H
    // / 2 puts the bottom edge at 768; for H = 200 the centre sits at y 668.
    for (int i = 1; i <= 2; ++i)
        gImgMenuIce[i].setXY(512, 768 - gImgMenuIce[i].H / 2);
    return 0;
}

// This unloads every kMenuGroup entry, the ice included, and leaves kWholeRun loaded.
int menustuff_delete_dynamic() {
    trace(u"-> menustuff_delete_dynamic()");
    for (const GroupPicture& p : kMenuGroup)
        p.holder->Unload();
    trace(u"<- menustuff_delete_dynamic()");
    return 0;
}

namespace {
// This is the same file that getCurrentBG returns for levels outside 1 to 100.
const char16_t* const kMenuBGFile = u"data/bg/menubgalt.jpg";
} // namespace

void prefetch_menu_BG() {
    prefetchPicture(kMenuBGFile);
}

int reload_menu_BG() {
    trace(u"-> reload_menu_BG()");
    // Whatever gImgMenuBG held is unloaded before the menu background is read into it.
    gImgMenuBG.Unload();
    gImgMenuBG.LoadFromDisk(kMenuBGFile, 0);
    trace(u"<- reload_menu_BG()");
    return 0;
}

Text getCurrentBG(int level) {
    trace(u"-> getCurrentBG(" + intToText(level) + u")");
    Text file = u"data/bg/menubgalt.jpg";
    // Levels 1 to 100 map to bg1 to bg10: level 100 gives 99 / 10 + 1 = 10, level 11 gives 2.
    // Level 0 and -1 keep the menu background.
    if (level >= 1 && level <= 100)
        file = u"data/bg/bg" + intToText((level - 1) / kLevelsPerWeek + 1) + u".jpg";
    trace(u"<- getCurrentBG(" + intToText(level) + u")");
    return file;
}

Text getCurrentBG() {
    // The slot is checked for null as well as for range. With no current player, -1 is passed,
    // which gives the menu background.
    const bool current = gCurPl >= 1 && gCurPl <= 9 && gPlayers[gCurPl];
    return getCurrentBG(current ? gPlayers[gCurPl]->Level : -1);
}
