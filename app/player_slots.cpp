/*
 * Manages the profile slots 1 to 9 and the current slot gCurPl. It loads, saves and resets the
 * slots, orders them by story points for the player list, and finds a free slot for a new player's
 * name entry. A slot counts as free when its name is empty. For that reason load_all_players
 * clears gCurPl when the current slot comes back without a name.
 */
#include "app/player_slots.h"

#include "app/dialogs_player.h"
#include "app/popups.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/trace.h"
#include "match3/game_screen.h"

#include <utility>

std::array<std::unique_ptr<TSpieler>, 10> gPlayers;
int gCurPl = -1;
int gPlayerOrder[16];

int reset_all_players() {
    // This and load_all_players call slots 1 to 9 without a null check, so every slot must already
    // hold a profile. free_player_slot does skip empty pointers.
    for (int slot = 1; slot <= 9; ++slot)
        gPlayers[slot]->Reset();
    return 0;
}

// A current slot without a name (its profile damaged, or its name entry
// never finished) is no current player: the menu then asks for one.
int load_all_players() {
    for (int slot = 1; slot <= 9; ++slot)
        gPlayers[slot]->LoadFromDisk();
    if (gCurPl >= 1 && gCurPl <= 9 && gPlayers[gCurPl]->name.empty()) {
        trace(u"Aktueller Spieler ohne Namen, kein Spieler gewaehlt");
        gCurPl = -1;
    }
    return 0;
}

int save_player(int slot) {
    if (slot < 1 || slot > 9) return 0;
    // On the game screen with the level not done, the current player's level is suspended first so
    // the saved profile holds it.
    if (gScreen == kScreenGame && gLevelDone == 0 && slot == gCurPl) gPlayers[slot]->SuspendLevel();
    gPlayers[slot]->SaveToDisk();
    return 0;
}

int order_players_by_points() {
    for (int i = 1; i <= 9; ++i)
        gPlayerOrder[i] = i;
    // This is a bubble sort with 9 passes over positions 1 to 9. Only strictly fewer points cause
    // a swap, so ties keep slot order: slots 2 and 5, both at 300 points, stay 2 then 5.
    for (int pass = 1; pass <= 9; ++pass) {
        for (int j = 1; j <= 8; ++j) {
            if (gPlayers[gPlayerOrder[j]]->StoryPoints < gPlayers[gPlayerOrder[j + 1]]->StoryPoints)
                std::swap(gPlayerOrder[j], gPlayerOrder[j + 1]);
        }
    }
    return 0;
}

// A nameless slot without a kept file wins at once. Otherwise the first nameless slot with a kept
// file is returned. Null slots are skipped.
int free_player_slot(int first, int last) {
    int kept = -1;
    for (int slot = first; slot <= last; ++slot) {
        if (!gPlayers[slot] || !gPlayers[slot]->name.empty()) continue;
        if (!gPlayers[slot]->fileKept) return slot;
        if (kept < 0) kept = slot;
    }
    return kept;
}

void open_first_player_entry(bool buttonSound) {
    const int slot = free_player_slot(1, 9);
    if (slot < 0) {
        open_popup(popupPlayerManager);
        return;
    }
    // The free slot becomes current with an empty name before the name entry dialog opens.
    gCurPl = slot;
    gPlayers[slot]->name = u"";
    gNameLength = 0;
    gFirstPlayerEntry = 1;
    if (buttonSound) play_sfx(kSoundButton, 512);
    open_popup(popupNewPlayer);
}

int check_firstplayer() {
    trace(u"-> check_firstplayer()");
    if (gCurPl == -1) open_first_player_entry(false);
    trace(u"<- check_firstplayer()");
    return 0;
}
