// One player profile: story progress, the level being played, power-up
// charges, the goal table and the resume snapshot of a suspended level.
#pragma once

#include "platform/text.h"

#include <array>
#include <optional>

// Item slots and cell slots of the board, and so of the resume snapshot.
constexpr int kBoardSlots = 260;
// The levels of the story.
constexpr int kLevelCount = 100;
// The goal kinds (item kinds 1 to 5).
constexpr int kGoalKinds = 5;
// Highest points, seconds and counters a profile holds: a real game stays
// far below, sums of them stay inside an int, and the play time stops here.
constexpr int kMaxPoints = 1000000000;

class TSpieler {
  public:
    using SlotTable = std::array<int, kBoardSlots + 1>;

    int StoryPage = 0;
    int isStoryPageShow = 0;
    int StoryLevel = 0;
    int StoryPoints = 0;
    int isStoryFinished = 0;
    int isStoryIntroShow = 0;
    int isStoryOutroShow = 0;
    int Level = 0;
    int LevelPoints = 0;
    int levelSelected = 0;
    // 1 chain, 2 group, 3 swap.
    int gtGameType = 0;
    int maxItemsToDestroy = kGoalKinds;
    std::array<int, kGoalKinds + 1> itemsDestroyed{};
    // Items of kind k to destroy in level n, at [n][k].
    std::array<std::array<int, kGoalKinds + 1>, kLevelCount + 1> itemsToDestroyData{};
    int isResume = 0;
    int resumeLevel = 0;
    int resumePoints = 0;
    int resumeGTGameType = 0;
    int resumeTime = 0;
    SlotTable resumeCellMoss{};
    SlotTable resumeCellStone{};
    SlotTable resumeCellDoor{};
    SlotTable resumeItemX{};
    SlotTable resumeItemY{};
    SlotTable resumeItemA{};
    SlotTable resumeItemKaefCol{};
    SlotTable resumeItemsDestroyed{};
    int isAlreadySaved = 0;
    int isIntroDone = 0;
    Text name;
    Text url;
    // True while the profile's file could not be read (or was damaged) and
    // is kept as it is: a new player goes elsewhere while another slot is
    // free. Cleared by the next save that replaces the file; not stored.
    bool fileKept = false;
    // What the profile holds of the level in progress while the board in play
    // is one the game does not snapshot: a board built from a damaged level
    // file, or built anew because the stored snapshot did not fit its level.
    // Saves of that board write these values and leave the snapshot as it
    // is; the next load puts them back. Cleared by a new state (ResetResume,
    // NewSafari, a load); not stored.
    struct StoredLevel {
        int isResume = 0;
        int time = 0;
        int anzItems = 0;
        int anzMoss = 0;
        int anzKaefer = 0;
        int skipfill = 0;
        std::array<int, 8> pusoll{};
    };
    std::optional<StoredLevel> keptLevel;
    int time = 0;
    int isHelp = 0;
    int anzItems = 0;
    int anzMoss = 0;
    int anzKaefer = 0;
    int skipfill = 0;
    int mover1 = 0;
    int mover2 = 0;
    int altmover1 = 0;
    int altmover2 = 0;
    std::array<int, 6> gsolved{};
    std::array<int, 8> pu{};
    std::array<int, 8> pusoll{};

    TSpieler();

    int Create();
    int checkStoryPage();
    int StoryLevelUp();
    int LevelUp();
    int LevelDone();
    int Erase();
    // Writes the profile file at url (spieler_file.cpp).
    int SaveToDisk();
    // Reads the profile file at url (spieler_file.cpp).
    int LoadFromDisk();
    int setUrl(const Text& path);
    int NewSafari();
    int Reset();
    int getCurrentLevel();
    int incLevelPoints(int n);
    // Copies the running level into the resume snapshot (spieler_file.cpp).
    int SuspendLevel();
    // Copies the resume snapshot back onto the board (spieler_file.cpp).
    int ContinueLevel();
    int getEpisode();
    int ResetResume();
    // Keeps what the profile holds of the level in progress (keptLevel) for
    // a board that must not replace it.
    int KeepStoredLevel();
    // Puts a kept level in progress back into the profile and drops it.
    int RestoreStoredLevel();
    int isItemsDestroyed(int level, int kind);
    int isAllItemsDestroyed(int level);
    int loadAllItemsToDestroyFromDisk(const Text& path);
    int saveAllItemsToDestroyToDisk(const Text& path);
    int getItemsLeftToDestroy(int level, int kind);

  private:
    // Items of the kind to destroy in the level; 0 outside the table.
    int goal(int level, int kind) const;
    // Items of the goal kind destroyed; 0 outside the table.
    int destroyed(int kind) const;
    void clear_level_counters();
};
