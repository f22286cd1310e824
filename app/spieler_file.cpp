// The profile file "players<slot>.psv" and the resume snapshot of a
// suspended level.
#include "app/save_file.h"
#include "app/spieler.h"
#include "app/trace.h"
#include "match3/board.h"
#include "platform/filesystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// Header integers, then 260 records of seven, five goal counts and seven
// power-up charges: everything before the name's length.
constexpr int64_t kFixedBytes = 7400;
// Item slots that Match3_AddItem gives out.
constexpr int kItemSlots = 150;

// The header integers in file order.
std::array<int*, 18> header_fields(TSpieler& p) {
    return {&p.StoryPage,  &p.StoryLevel,       &p.StoryPoints,  &p.isStoryFinished,
            &p.Level,      &p.isResume,         &p.resumePoints, &p.resumeLevel,
            &p.resumeTime, &p.resumeGTGameType, &p.isIntroDone,  &p.gtGameType,
            &p.time,       &p.isHelp,           &p.anzItems,     &p.anzMoss,
            &p.anzKaefer,  &p.skipfill};
}

// The seven resume tables in record order.
std::array<TSpieler::SlotTable*, 7> resume_tables(TSpieler& p) {
    return {&p.resumeCellMoss, &p.resumeCellStone, &p.resumeCellDoor,   &p.resumeItemX,
            &p.resumeItemY,    &p.resumeItemA,     &p.resumeItemKaefCol};
}

// The board tables paired with the resume tables, in the same order.
std::array<int*, 7> board_tables() {
    return {gCellMoss, gCellStone, gCellDoor, gItemX, gItemY, gItemA, gItemKaefCol};
}

bool known_item_kind(int kind) {
    return (kind >= 0 && kind <= kindStone) || kind == kindBomb || kind == kindJoker ||
           kind == kindDoor || kind == kindFloor;
}

// Items and moss of one level: the win screen multiplies them (x 5, x 20).
constexpr int kMaxLevelCount = 1000000;
// Items of a goal kind destroyed in one level.
constexpr int kMaxGoalCount = 10000;
// Item centres lie on the board or just above it; anything beyond is no item.
constexpr int kMaxItemOffset = 2000;
// Characters of a name read from a file: the name entry makes at most 12,
// and a longer name is cut here, unread beyond this, so that no screen
// measures or draws a huge one.
constexpr int32_t kMaxNameChars = 255;

// Whether (x, y) is the centre of a place in rows 1-13, columns 1-20, where
// an item rests.
bool on_a_place(int x, int y) {
    return (x + 16) % 48 == 0 && x >= 32 && x <= 48 * 20 - 16 && (y + 20) % 48 == 0 && y >= 28 &&
           y <= 48 * 13 - 20;
}

void free_item(int* x, int* y, int* kind, int* colour, int i) {
    x[i] = y[i] = kind[i] = colour[i] = 0;
}

// Keeps only items the board can show: unknown kinds become free slots, a
// beetle gets a colour of the power-up holders, and the slots beyond those
// that Match3_AddItem gives out stay empty.
void sanitize_items(int* x, int* y, int* kind, int* colour) {
    for (int i = 1; i <= kBoardSlots; ++i) {
        if (i > kItemSlots) {
            free_item(x, y, kind, colour, i);
            continue;
        }
        if (!known_item_kind(kind[i])) kind[i] = 0;
        if (kind[i] == kindKaefer && (colour[i] < 1 || colour[i] > 4)) colour[i] = 1;
    }
}

// Items a file holds that the game never makes: an item far off the board,
// and a second colour item resting on a place another one holds (the first
// stays). True when one was dropped.
bool drop_impossible_items(int* x, int* y, int* kind, int* colour) {
    bool dropped = false;
    for (int i = 1; i <= kItemSlots; ++i) {
        if (kind[i] == 0) continue;
        if (std::abs(int64_t{x[i]}) > kMaxItemOffset || std::abs(int64_t{y[i]}) > kMaxItemOffset) {
            free_item(x, y, kind, colour, i);
            dropped = true;
        }
    }
    for (int i = 1; i <= kItemSlots; ++i) {
        if (kind[i] < 1 || kind[i] > kGoalKinds || !on_a_place(x[i], y[i])) continue;
        for (int j = 1; j < i; ++j) {
            if (kind[j] >= 1 && kind[j] <= kGoalKinds && x[j] == x[i] && y[j] == y[i]) {
                free_item(x, y, kind, colour, i);
                dropped = true;
                break;
            }
        }
    }
    return dropped;
}

// Brings `value` into 0..`high`; true when it had to.
bool clamp_count(int& value, int high) {
    const int was = value;
    value = std::clamp(value, 0, high);
    return value != was;
}

int game_type_or_swap(int type) {
    return type >= 1 && type <= 3 ? type : 3;
}

// Brings values read from a file into the ranges the game indexes and counts
// with; true when a counter or an item had to be changed.
bool validate_loaded(TSpieler& p) {
    p.StoryLevel = std::clamp(p.StoryLevel, 1, kLevelCount);
    if (p.Level < 1 || p.Level > kLevelCount + 1) p.Level = p.StoryLevel;
    p.gtGameType = game_type_or_swap(p.gtGameType);
    p.resumeGTGameType = game_type_or_swap(p.resumeGTGameType);
    sanitize_items(p.resumeItemX.data(), p.resumeItemY.data(), p.resumeItemA.data(),
                   p.resumeItemKaefCol.data());

    bool changed = false;
    for (int* points : {&p.StoryPoints, &p.resumePoints, &p.resumeTime, &p.time, &p.skipfill})
        changed |= clamp_count(*points, kMaxPoints);
    for (int* count : {&p.anzItems, &p.anzMoss, &p.anzKaefer})
        changed |= clamp_count(*count, kMaxLevelCount);
    for (int k = 1; k <= p.maxItemsToDestroy; ++k)
        changed |= clamp_count(p.resumeItemsDestroyed[k], kMaxGoalCount);
    for (int j = 1; j <= 7; ++j)
        changed |= clamp_count(p.pusoll[j], kMaxPoints);
    changed |= drop_impossible_items(p.resumeItemX.data(), p.resumeItemY.data(),
                                     p.resumeItemA.data(), p.resumeItemKaefCol.data());
    return changed;
}

// Reads a complete profile file into p; false when it is too short for the
// layout or its name length does not fit the file. `nameCut` tells whether
// the name was longer than a profile's name may be.
bool read_profile(const ByteStream& s, TSpieler& p, bool& nameCut) {
    const int64_t size = streamSize(s);
    if (size < kFixedBytes + 4) return false;
    for (int* field : header_fields(p))
        *field = readInt32(s);
    const auto tables = resume_tables(p);
    for (int i = 1; i <= kBoardSlots; ++i)
        for (TSpieler::SlotTable* table : tables)
            (*table)[i] = readInt32(s);
    for (int k = 1; k <= p.maxItemsToDestroy; ++k)
        p.resumeItemsDestroyed[k] = readInt32(s);
    for (int j = 1; j <= 7; ++j)
        p.pusoll[j] = readInt32(s);
    const int32_t length = readInt32(s);
    if (length < 0 || length > size - kFixedBytes - 4) return false;
    nameCut = length > kMaxNameChars;
    p.name = trimBlanks(readByteText(s, std::min(length, kMaxNameChars)));
    return true;
}

} // namespace

int TSpieler::SaveToDisk() {
    // A kept level in progress is written as the file holds it.
    std::optional<TSpieler> stored;
    if (keptLevel) {
        stored = *this;
        stored->RestoreStoredLevel();
    }
    TSpieler& from = stored ? *stored : *this;
    const Text trimmed = trimBlanks(from.name);
    const bool written = write_save_file(url, [&](const ByteStream& s) {
        for (int* field : header_fields(from))
            writeInt32(s, *field);
        const auto tables = resume_tables(from);
        for (int i = 1; i <= kBoardSlots; ++i)
            for (SlotTable* table : tables)
                writeInt32(s, (*table)[i]);
        for (int k = 1; k <= maxItemsToDestroy; ++k)
            writeInt32(s, from.resumeItemsDestroyed[k]);
        for (int j = 1; j <= 7; ++j)
            writeInt32(s, from.pusoll[j]);
        writeInt32(s, static_cast<int32_t>(trimmed.size()));
        writeByteText(s, trimmed);
    });
    if (written) fileKept = false;
    isAlreadySaved = 1;
    return 0;
}

// A missing file resets the slot and writes it; a damaged one empties the
// slot in memory only, so the file stays until the slot is saved normally.
int TSpieler::LoadFromDisk() {
    ByteStream s;
    const SaveFileState state = open_save_file(url, s);
    if (state == SaveFileState::Missing) {
        trace(u"Spielstand fehlt, wird neu angelegt: " + url);
        Reset();
        return 0;
    }
    TSpieler loaded = *this;
    bool nameCut = false;
    const bool complete = state == SaveFileState::Open && read_profile(s, loaded, nameCut);
    closeByteStream(s);
    if (!complete) {
        trace(u"Spielstand beschaedigt, Slot bleibt leer: " + url);
        Erase();
        fileKept = true;
        return 0;
    }
    loaded.fileKept = false;
    loaded.keptLevel.reset();
    if (nameCut) trace(u"Spielername zu lang, gekuerzt: " + url);
    if (validate_loaded(loaded)) trace(u"Spielstand mit unmoeglichen Werten, begrenzt: " + url);
    *this = loaded;

    const auto tables = resume_tables(*this);
    const auto board = board_tables();
    for (size_t t = 0; t < tables.size(); ++t)
        std::copy(tables[t]->begin() + 1, tables[t]->end(), board[t] + 1);
    for (int k = 1; k <= maxItemsToDestroy; ++k)
        itemsDestroyed[k] = resumeItemsDestroyed[k];
    if (isResume == 1 && (resumeLevel < 1 || resumeLevel > kLevelCount)) ResetResume();
    return 0;
}

int TSpieler::SuspendLevel() {
    // This board is not one to resume: the snapshot stays as it is.
    if (keptLevel) {
        isResume = keptLevel->isResume;
        return 0;
    }
    isResume = 1;
    resumeLevel = Level;
    resumePoints = LevelPoints;
    resumeTime = time;
    resumeGTGameType = gtGameType;
    const auto tables = resume_tables(*this);
    const auto board = board_tables();
    for (size_t t = 0; t < tables.size(); ++t)
        std::copy(board[t] + 1, board[t] + kBoardSlots + 1, tables[t]->begin() + 1);
    for (int k = 1; k <= maxItemsToDestroy; ++k)
        resumeItemsDestroyed[k] = itemsDestroyed[k];
    return 0;
}

int TSpieler::ContinueLevel() {
    trace(u"-> RV_TSPieler.ResumeLevel()");
    Level = resumeLevel;
    LevelPoints = resumePoints;
    isResume = 0;
    time = resumeTime;
    gtGameType = resumeGTGameType;
    trace(u"Level Resumedaten geladen");
    const auto tables = resume_tables(*this);
    const auto board = board_tables();
    for (size_t t = 0; t < tables.size(); ++t)
        std::copy(tables[t]->begin() + 1, tables[t]->end(), board[t] + 1);
    sanitize_items(gItemX, gItemY, gItemA, gItemKaefCol);
    for (int k = 1; k <= maxItemsToDestroy; ++k)
        itemsDestroyed[k] = resumeItemsDestroyed[k];
    trace(u"<- RV_TSPieler.ResumeLevel()");
    return 0;
}

int TSpieler::KeepStoredLevel() {
    if (!keptLevel)
        keptLevel = StoredLevel{isResume, time, anzItems, anzMoss, anzKaefer, skipfill, pusoll};
    return 0;
}

int TSpieler::RestoreStoredLevel() {
    if (!keptLevel) return 0;
    isResume = keptLevel->isResume;
    time = keptLevel->time;
    anzItems = keptLevel->anzItems;
    anzMoss = keptLevel->anzMoss;
    anzKaefer = keptLevel->anzKaefer;
    skipfill = keptLevel->skipfill;
    pusoll = keptLevel->pusoll;
    keptLevel.reset();
    return 0;
}
