/*
 * Keeps two rankings. build_champion_list orders the nine player slots by story level into the
 * gRank arrays. The gChamp arrays hold ten stored scores: loadchampions reads them and
 * champions_save writes them. checkchampions inserts the current player and then saves. Each
 * stored record is points and level as two 32-bit integers followed by a fixed-size name field.
 */
#include "app/champions.h"

#include "app/player_slots.h"
#include "app/save_file.h"
#include "app/system_services.h"
#include "app/trace.h"
#include "platform/filesystem.h"

Text gRankName[17];
int gRankLevel[17];
int gRankPoints[17];
int gChampPoints[16];
int gChampLevel[16];
Text gChampName[16];
int gChampRank = 0;

namespace {
constexpr int kRanks = 10;
constexpr int64_t kRecordBytes = 8 + kNameFieldBytes;
// The highest story level the ranking looks for.
constexpr int kTopRankLevel = 121;

Text champions_path() {
    return gSaveDir + u"adchampions.psv";
}

void clear_rank(int r) {
    gChampPoints[r] = 0;
    gChampLevel[r] = 0;
    gChampName[r] = name_field(u"");
}
} // namespace

int build_champion_list() {
    for (int r = 1; r <= 9; ++r) {
        gRankName[r] = u"";
        gRankLevel[r] = -1;
        gRankPoints[r] = 0;
    }
    int r = 0;
    // Levels are scanned downward and slots in order, so ranks fall by level and slots on the same
    // level keep slot order. A slot whose level lies outside 0 to 121 gets no rank.
    for (int level = kTopRankLevel; level >= 0; --level) {
        for (int s = 1; s <= 9; ++s) {
            const TSpieler& p = *gPlayers[s];
            if (p.StoryLevel != level) continue;
            ++r;
            gRankName[r] = p.name;
            gRankLevel[r] = p.StoryLevel;
            gRankPoints[r] = p.StoryPoints;
        }
    }
    return 0;
}

// The ranks a missing or short file does not hold stay cleared.
int loadchampions() {
    trace(u"fn loadchampions()");
    ByteStream s = openFileForRead(champions_path());
    // Counts the whole records in the file. Each loop pass uses one, so a file with 4 records
    // fills ranks 1 to 4 and clears ranks 5 to 10.
    int64_t records = s ? streamSize(s) / kRecordBytes : 0;
    for (int r = 1; r <= kRanks; ++r, --records) {
        if (records > 0) {
            gChampPoints[r] = readInt32(s);
            gChampLevel[r] = readInt32(s);
            gChampName[r] = read_name_field(s);
        } else {
            clear_rank(r);
        }
    }
    closeByteStream(s);
    return 0;
}

int reset_champions() {
    for (int r = 1; r <= kRanks; ++r)
        clear_rank(r);
    return 0;
}

int champions_save() {
    trace(u"fn champions_save()");
    for (int r = 1; r <= kRanks; ++r)
        gChampName[r] = name_field(gChampName[r]);
    write_save_file(champions_path(), [](const ByteStream& s) {
        for (int r = 1; r <= kRanks; ++r) {
            writeInt32(s, gChampPoints[r]);
            writeInt32(s, gChampLevel[r]);
            writeByteText(s, gChampName[r]);
        }
    });
    return 0;
}

int checkchampions(int sp) {
    trace(u"fn checkchampions(), sp = " + intToText(sp));
    gChampRank = 0;
    if (gCurPl >= 1 && gCurPl <= 9) {
        const TSpieler& p = *gPlayers[gCurPl];
        // The first rank whose score is below the player's is taken. An equal score keeps the
        // older entry above the player.
        for (int r = 1; r <= kRanks && gChampRank == 0; ++r)
            if (gChampPoints[r] < p.StoryPoints) gChampRank = r;
        if (gChampRank > 0) {
            // Entries are shifted from the bottom up so none is overwritten before it is copied;
            // the entry at rank 10 falls off.
            for (int r = kRanks - 1; r >= gChampRank; --r) {
                gChampPoints[r + 1] = gChampPoints[r];
                gChampLevel[r + 1] = gChampLevel[r];
                gChampName[r + 1] = gChampName[r];
            }
            gChampPoints[gChampRank] = p.StoryPoints;
            // The table stores resumeLevel here, not StoryLevel.
            gChampLevel[gChampRank] = p.resumeLevel;
            gChampName[gChampRank] = p.name;
        }
    }
    // The table is written even when no rank was found.
    champions_save();
    return 0;
}
