/*
 * Runs a profile's story progression, per-level counters, resume reset and goal table. LevelUp
 * moves StoryLevel along only from the frontier level, and LevelDone banks LevelPoints into
 * StoryPoints, then clears the counters and the resume state. NewSafari, Erase and Reset each
 * build on the one before. Goal queries go through goal and destroyed, which give 0 out of range,
 * so a missing goal counts as met.
 */
#include "app/spieler.h"

#include "app/save_file.h"
#include "app/trace.h"
#include "match3/board.h"
#include "platform/filesystem.h"

TSpieler::TSpieler() = default;

int TSpieler::Create() {
    // Bounds every loop over itemsDestroyed, resumeItemsDestroyed and the goal table, whose arrays
    // hold kGoalKinds + 1 entries with index 0 unused.
    maxItemsToDestroy = kGoalKinds;
    return 0;
}

int TSpieler::setUrl(const Text& path) {
    url = path;
    return 0;
}

// ---- progression -------------------------------------------------------

int TSpieler::checkStoryPage() {
    if (Level == 1) {
        StoryPage = 1;
        isStoryPageShow = 1;
    } else if (Level == kLevelCount + 1) {
        StoryPage = 3;
        isStoryPageShow = 1;
    } else {
        isStoryPageShow = 0;
    }
    return 0;
}

int TSpieler::StoryLevelUp() {
    ++StoryLevel;
    // At level 100 the increment gives 101, which is pulled back to 100 with the story marked
    // finished.
    if (StoryLevel > kLevelCount) {
        StoryLevel = kLevelCount;
        isStoryFinished = 1;
    }
    return 0;
}

int TSpieler::LevelUp() {
    // Compares the old Level: replaying level 5 with StoryLevel 9 gives Level 6 and leaves
    // StoryLevel at 9.
    if (Level == StoryLevel) StoryLevelUp();
    ++Level;
    return 0;
}

void TSpieler::clear_level_counters() {
    anzItems = 0;
    anzMoss = 0;
    anzKaefer = 0;
    for (int k = 1; k <= maxItemsToDestroy; ++k)
        itemsDestroyed[k] = 0;
}

int TSpieler::LevelDone() {
    // Banks the points before LevelPoints is zeroed below.
    StoryPoints += LevelPoints;
    time = 0;
    isResume = 0;
    LevelPoints = 0;
    clear_level_counters();
    ResetResume();
    return 0;
}

int TSpieler::ResetResume() {
    keptLevel.reset();
    isResume = 0;
    // Here -1, while NewSafari sets 1.
    resumeLevel = -1;
    resumePoints = 0;
    time = 0;
    for (int k = 1; k <= maxItemsToDestroy; ++k) {
        resumeItemsDestroyed[k] = 0;
        itemsDestroyed[k] = 0;
    }
    return 0;
}

// Restarts the story; name, game type and the options stay.
int TSpieler::NewSafari() {
    keptLevel.reset();
    StoryPage = 1;
    StoryLevel = 1;
    StoryPoints = 0;
    isStoryFinished = 0;
    Level = 1;
    isResume = 0;
    resumeLevel = 1;
    resumePoints = 0;
    resumeTime = 0;
    resumeGTGameType = 0;
    time = 0;
    skipfill = 2;
    clear_level_counters();
    for (SlotTable* table : {&resumeCellMoss, &resumeCellStone, &resumeCellDoor, &resumeItemX,
                             &resumeItemY, &resumeItemA, &resumeItemKaefCol})
        table->fill(0);
    for (int k = 1; k <= maxItemsToDestroy; ++k)
        resumeItemsDestroyed[k] = 0;
    // Charges 1 to 7; index 0 is unused.
    for (int j = 1; j <= 7; ++j)
        pusoll[j] = 0;
    return 0;
}

int TSpieler::Erase() {
    NewSafari();
    LevelPoints = 0;
    gtGameType = 3;
    isHelp = 1;
    isIntroDone = 0;
    name = u"";
    return 0;
}

int TSpieler::Reset() {
    Erase();
    // Erase changes memory only; this writes the emptied profile to url at once.
    SaveToDisk();
    return 0;
}

int TSpieler::getCurrentLevel() {
    return isResume == 1 ? resumeLevel : Level;
}

int TSpieler::incLevelPoints(int n) {
    LevelPoints += n;
    return 0;
}

int TSpieler::getEpisode() {
    // Ten levels per episode: StoryLevel 25 gives 24 / 10 + 1 = 3, and 101 gives 11.
    if (StoryLevel >= 1 && StoryLevel <= kLevelCount) return (StoryLevel - 1) / 10 + 1;
    if (StoryLevel == kLevelCount + 1) return 11;
    return 1;
}

// ---- goals ---------------------------------------------------------------

int TSpieler::goal(int level, int kind) const {
    if (level < 0 || level > kLevelCount || kind < 1 || kind > kGoalKinds) return 0;
    return itemsToDestroyData[level][kind];
}

int TSpieler::destroyed(int kind) const {
    if (kind < 1 || kind > kGoalKinds) return 0;
    return itemsDestroyed[kind];
}

int TSpieler::isItemsDestroyed(int level, int kind) {
    // A goal of 0 counts as met with nothing destroyed.
    return destroyed(kind) >= goal(level, kind) ? 1 : 0;
}

int TSpieler::isAllItemsDestroyed(int level) {
    if (maxItemsToDestroy < 1) return 0;
    for (int k = 1; k <= maxItemsToDestroy; ++k)
        if (destroyed(k) < goal(level, k)) return 0;
    return 1;
}

int TSpieler::getItemsLeftToDestroy(int level, int kind) {
    // Never negative: a goal of 12 with 15 destroyed gives 0.
    if (kind == kindBomb || kind < 1 || kind > maxItemsToDestroy) return 0;
    int left = goal(level, kind) - destroyed(kind);
    return left < 0 ? 0 : left;
}

// A missing or short table leaves the goals it does not hold at 0.
int TSpieler::loadAllItemsToDestroyFromDisk(const Text& path) {
    trace(u"-> loadAllItemsToDestroyFromDisk(" + path + u")");
    ByteStream s = openFileForRead(path);
    // Counts 32-bit values; once they run out, the remaining goals become 0. A 40-byte file fills
    // levels 1 and 2 with 5 kinds each.
    int64_t values = s ? streamSize(s) / 4 : 0;
    if (values < int64_t{kLevelCount} * maxItemsToDestroy)
        trace(u"Zieltabelle fehlt oder ist zu kurz: " + path);
    for (int n = 1; n <= kLevelCount; ++n) {
        for (int k = 1; k <= maxItemsToDestroy; ++k) {
            itemsToDestroyData[n][k] = values > 0 ? readInt32(s) : 0;
            --values;
        }
    }
    closeByteStream(s);
    trace(u"<- loadAllItemsToDestroyFromDisk(" + path + u")");
    return 0;
}

int TSpieler::saveAllItemsToDestroyToDisk(const Text& path) {
    trace(u"-> saveAllItemsToDestroyFromDisk(" + path + u")");
    // Writes level by level, kind by kind, the same order the loader reads.
    write_save_file(path, [&](const ByteStream& s) {
        for (int n = 1; n <= kLevelCount; ++n)
            for (int k = 1; k <= maxItemsToDestroy; ++k)
                writeInt32(s, itemsToDestroyData[n][k]);
    });
    trace(u"<- saveAllItemsToDestroyFromDisk(" + path + u")");
    return 0;
}
