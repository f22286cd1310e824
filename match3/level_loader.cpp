#include "match3/level_loader.h"

#include "app/trace.h"
#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/border_shapes.h"
#include "match3/game_screen.h"
#include "match3/item_kinds.h"
#include "match3/move_search.h"
#include "match3/swap_input.h"
#include "platform/filesystem.h"
#include "platform/random.h"

#include <climits>
#include <cstdint>

namespace {

constexpr int kLevelValues = 260;

// Makes item b on the cell at (x, y) a blocker of `kind` that covers the
// cells below it down to the next marker or blocker.
void make_blocker(int b, int kind, int x, int y) {
    gItemA[b] = kind;
    gItemHeight[b] = 1;
    for (int s = 1; s <= kTableSlots; ++s) {
        if (gItemA[s] < 1 || gItemX[s] != x || gItemY[s] <= y) continue;
        if (gItemA[s] == kindFloor || gItemA[s] == kindStone || gItemA[s] == kindDoor) break;
        gItemA[s] = 0;
        ++gItemHeight[b];
    }
}

int beetle_colour(int level) {
    int colour = randomInt(1, 4);
    if (level < 6) colour = 3;
    if (level < 5) colour = 2;
    if (level < 4) colour = 1;
    return colour;
}

// Cells of the codes in gLevelData; a resumed level takes its beetles from
// the snapshot, so its beetle codes make no beetle.
void add_cells(bool resuming) {
    for (int i = 1; i <= kLevelValues; ++i) {
        const int d = gLevelData[i];
        if (d < 1 || d > 98) continue;
        const int row = (i - 1) / 20 + 1;
        const int col = (i - 1) % 20 + 1;
        const int moss = d == 4 ? 1 : 0;
        const int beetle = d == 3 && !resuming ? 1 : 0;
        gMossCount += moss;
        gBeetleCount += beetle;
        const int x = 48 * col - 16;
        const int y = 48 * row - 20;
        if (x > 50 && y > 50) Match3_AddCell(x, y, 1, moss, beetle, d == 5 ? 1 : 0, d == 6 ? 1 : 0);
        gColCount[col] += 1;
        gColX[col] = x;
        if (y < gColTop[col]) gColTop[col] = y;
    }
}

// A marker under every cell; the markers under cells with a cell below them
// go again when that cell gets its first item.
void add_floor_markers() {
    for (int c = 1; c <= kCellSlots; ++c)
        if (gCellUsed[c] != 0 && gCellX[c] > 0)
            Match3_AddItem(gCellX[c], gCellY[c] + 48, kindFloor);
}

void add_first_items() {
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] == 0) continue;
        for (int s = 1; s <= kTableSlots; ++s)
            if (gItemA[s] == kindFloor && gItemX[s] == gCellX[c] && gItemY[s] == gCellY[c])
                gItemA[s] = 0;
        Match3_AddItem(gCellX[c], gCellY[c], Match3_RandomItemKind());
    }
}

void make_special_items(int level) {
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] == 0) continue;
        for (int s = 1; s <= kTableSlots; ++s) {
            if (gItemA[s] < 1 || gItemX[s] != gCellX[c] || gItemY[s] != gCellY[c]) continue;
            if (gCellBeetle[c] > 0) {
                gItemA[s] = kindKaefer;
                gItemKaefCol[s] = beetle_colour(level);
            }
            if (gCellStone[c] == 1) make_blocker(s, kindStone, gCellX[c], gCellY[c]);
            if (gCellDoor[c] == 1) make_blocker(s, kindDoor, gCellX[c], gCellY[c]);
        }
    }
}

bool fixed_kind(int kind) {
    return kind == kindFloor || kind == kindStone || kind == kindDoor;
}

// The floor markers and blockers as the level file built them, by slot.
struct FixedItems {
    int kind[kTableSlots + 1] = {};
    int x[kTableSlots + 1] = {};
    int y[kTableSlots + 1] = {};
};

FixedItems fixed_items() {
    FixedItems f;
    for (int s = 1; s <= kTableSlots; ++s) {
        if (!fixed_kind(gItemA[s])) continue;
        f.kind[s] = gItemA[s];
        f.x[s] = gItemX[s];
        f.y[s] = gItemY[s];
    }
    return f;
}

// Floor markers and blockers never move, so a resumed board has them where
// the level file put them, whatever a snapshot says: every marker is back in
// its slot and place, a blocker still standing is in its place, and one the
// file never made is gone. (A snapshot of the game's own holds them so.)
void keep_fixed_items(const FixedItems& f) {
    for (int s = 1; s <= kTableSlots; ++s) {
        if (f.kind[s] == kindFloor) {
            gItemA[s] = kindFloor;
            gItemKaefCol[s] = -1;
        } else if (fixed_kind(gItemA[s]) && gItemA[s] != f.kind[s]) {
            gItemA[s] = 0;
            continue;
        }
        if (f.kind[s] == 0 || gItemA[s] != f.kind[s]) continue;
        gItemX[s] = f.x[s];
        gItemY[s] = f.y[s];
    }
}

// Whether the board holds an item at (x, y): it rests on a cell or falls
// in a column towards one (at or above a cell of the same x), with one of
// the file's floor markers below it to stop it.
bool held_by_the_board(int x, int y, const FixedItems& f) {
    bool cell = false, floor = false;
    for (int c = 1; c <= kCellSlots; ++c)
        cell |= gCellUsed[c] != 0 && gCellX[c] == x && gCellY[c] >= y;
    for (int s = 1; s <= kTableSlots; ++s)
        floor |= f.kind[s] == kindFloor && f.x[s] == x && f.y[s] > y;
    return cell && floor;
}

// The first slot of the snapshot whose item the board built from the level
// file cannot hold, 0 when it holds them all. Markers and blockers are the
// file's own.
int misplaced_snapshot_item(const TSpieler& p, const FixedItems& f) {
    for (int s = 1; s <= kItemSlots; ++s) {
        const int kind = p.resumeItemA[s];
        if (kind == 0 || fixed_kind(kind) || f.kind[s] == kindFloor) continue;
        if (!held_by_the_board(p.resumeItemX[s], p.resumeItemY[s], f)) return s;
    }
    return 0;
}

// Steps 2 and 4-9 of the load: the board of the codes in gLevelData.
void build_board(const TSpieler& p, bool resuming) {
    for (int s = 1; s <= kTableSlots; ++s) {
        gCellUsed[s] = 0;
        gItemA[s] = 0;
        gItemFade[s] = 0;
    }
    for (int c = 1; c <= 30; ++c) {
        gColCount[c] = 0;
        gColX[c] = 0;
        gColTop[c] = 1000;
    }
    gBeetleCount = 0;
    gMossCount = 0;
    add_cells(resuming);
    add_floor_markers();
    Match3_ComputeBorders();
    add_first_items();
    make_special_items(p.Level);
}

} // namespace

Text level_file_name(int level) {
    const Text number = intToText(level);
    if (level < 10) return u"data/levels/zblvl00" + number + u".lvl";
    if (level < 100) return u"data/levels/zblvl0" + number + u".lvl";
    return u"data/levels/zblvl" + number + u".lvl";
}

int read_level_codes(const Text& path, int* codes) {
    uint8_t bytes[kLevelValues * 4] = {};
    size_t got = 0;
    ByteStream s = openFileForRead(path);
    if (s) {
        got = readBytes(s, bytes, sizeof bytes);
        closeByteStream(s);
    }
    const int values = static_cast<int>(got / 4);
    for (int i = 1; i <= kLevelValues; ++i) {
        if (i > values) {
            codes[i] = 0;
            continue;
        }
        const uint8_t* b = bytes + (i - 1) * 4;
        const int32_t v = static_cast<int32_t>(
            static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
            static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        // The largest value would overflow; any code above 98 is no cell anyway.
        const int64_t code = int64_t{v} + 1;
        codes[i] = code > INT_MAX ? INT_MAX : static_cast<int>(code);
    }
    if (!s)
        trace(u"Leveldatei fehlt: " + path);
    else if (values < kLevelValues)
        trace(u"Leveldatei zu kurz: " + path + u" (" + intToText(values) + u" von 260 Werten)");
    return values;
}

int Match3_LoadLevelFromDisk() {
    trace(u"-> Match3_LoadLevelFromDisk()");
    TSpieler& p = board_player();
    gRescueBombPlaced = 0;
    gLevelTick = 0;
    // A level left on a board that was not snapshotted is in the profile as
    // before it; the snapshot (if any) is tried again.
    p.RestoreStoredLevel();

    const Text path = level_file_name(p.Level);
    const bool whole = read_level_codes(path, gLevelData) == kLevelValues;
    bool resuming = p.isResume == 1 && whole;
    build_board(p, resuming);
    if (p.isResume == 1 && !whole)
        trace(u"Resumedaten nicht geladen, Leveldatei unvollstaendig: " + path);
    if (resuming) {
        const FixedItems fixed = fixed_items();
        if (const int slot = misplaced_snapshot_item(p, fixed); slot != 0) {
            trace(u"Resumedaten nicht geladen, Item " + intToText(slot) +
                  u" passt nicht auf die Zellen: " + path);
            resuming = false;
            build_board(p, false);
        } else {
            for (int s = 1; s <= kTableSlots; ++s)
                gItemA[s] = 0;
            p.ContinueLevel();
            keep_fixed_items(fixed);
        }
    }
    if (!resuming) {
        // Neither a damaged level file's board nor one that took the place
        // of a snapshot replaces what the profile holds.
        if (!whole || p.isResume == 1) {
            p.KeepStoredLevel();
            p.time = 0;
            for (int k = 1; k <= p.maxItemsToDestroy; ++k)
                p.itemsDestroyed[k] = 0;
        }
        // A fresh start: nothing of an abandoned level counts here.
        p.LevelPoints = 0;
        p.anzItems = 0;
        p.anzMoss = 0;
        p.anzKaefer = 0;
    }

    gLevelDone = 0;
    gChainCount = 0;
    gChainLast = 0;
    gChainKind = 0;
    for (int s = 1; s <= kTableSlots; ++s) {
        gChainItems[s] = 0;
        gCellItem[s] = 0;
        gItemCell[s] = 0;
    }
    gSwapFirst = gSwapSecond = gSwapStep = gSwapPhase = gSwapZoom1 = gSwapZoom2 = 0;
    p.isResume = 0;
    gLevelTick = 0;
    trace(u"<- Match3_LoadLevelFromDisk()");
    return 0;
}
