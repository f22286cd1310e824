/*
 * Gives each fuzz process its own temporary folder, made with mkdtemp on first use, entered as the
 * working folder and removed at exit. Every helper reaches that folder only through paths relative
 * to ".". writeInput empties the folder before placing the input, and checkOnlyInputThere later
 * verifies that the input is unchanged and that nothing else was written. playBoardFrames runs the
 * board's per-frame routines in a fixed order chosen by game type. The two board checks then
 * inspect the item and cell tables.
 */
#include "fuzz/fuzz_support.h"

#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/chain_input.h"
#include "match3/falling.h"
#include "match3/game_screen.h"
#include "match3/item_kinds.h"
#include "match3/level_end.h"
#include "match3/move_search.h"
#include "match3/powerups.h"
#include "match3/resolve.h"
#include "match3/swap_input.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

const std::string& fuzzFolder() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string* folder = [] {
        std::string pattern = (fs::temp_directory_path() / "frimbel-fuzz-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern becomes the real folder name; a failure
        // ends the run.
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        // Relative paths, including the game's own, resolve inside this folder from now on.
        fs::current_path(pattern);
        std::atexit([] {
            std::error_code ec;
            // The call finds the static already set, so it returns the same folder rather than
            // making a new one.
            fs::remove_all(fuzzFolder(), ec);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

namespace {
// The folder, as every path below it starts.
fs::path root() {
    // Called for its side effect: the folder exists and is the working folder, so "." names it.
    fuzzFolder();
    return ".";
}
} // namespace

Text fuzzSaveFolder() {
    fuzzFolder();
    return u".\\";
}

void writeFileThere(const std::string& rel, const void* bytes, size_t size) {
    const fs::path file = root() / rel;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    // The stream is closed first, so a failure while flushing also shows in good().
    FUZZ_CHECK(out.good());
}

void writeInput(const std::string& rel, const uint8_t* data, size_t size) {
    // Removes folders as well as files, so nothing from an earlier input can reach this one.
    for (const fs::directory_entry& e : fs::directory_iterator(root()))
        fs::remove_all(e.path());
    writeFileThere(rel, data, size);
}

std::vector<uint8_t> readBack(const std::string& rel, bool* exists) {
    const fs::path file = root() / rel;
    std::ifstream in(file, std::ios::binary);
    // A missing file fails to open, which sets exists to false and returns an empty vector.
    if (exists) *exists = in.good();
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void checkOnlyInputThere(const std::string& rel, const uint8_t* data, size_t size) {
    bool exists = false;
    const std::vector<uint8_t> now = readBack(rel, &exists);
    FUZZ_CHECK(exists);
    FUZZ_CHECK(now == std::vector<uint8_t>(data, data + size));
    const fs::path input = root() / rel;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root())) {
        if (e.is_directory()) {
            // Only the folders on the way to the input.
            const std::string p = e.path().string();
            // A folder passes only when its path is a prefix of the input's path; for example,
            // "./data" passes for "./data/levels/zblvl000.lvl".
            FUZZ_CHECK(input.string().compare(0, p.size(), p) == 0);
        } else {
            FUZZ_CHECK(e.path() == input);
        }
    }
}

bool isBoardItemKind(int kind) {
    // Kinds from 0 up to kindStone form one range; the four special kinds lie outside it.
    return (kind >= 0 && kind <= kindStone) || kind == kindBomb || kind == kindJoker ||
           kind == kindDoor || kind == kindFloor;
}

void playBoardFrames(int frames) {
    const TSpieler& p = board_player();
    for (int i = 0; i < frames; ++i) {
        // The tick is raised before the frame's work, so a frame run after gLevelTick = 50 sees
        // tick 51.
        ++gLevelTick;
        gItemTop = 259;
        // Only the swap game removes the start rows, and only on tick 5.
        if (p.gtGameType == 3 && gLevelTick == 5) Match3_RemoveStartRows();
        Match3_FallItems();
        if (p.gtGameType == 1) Match3_InputChain();
        if (p.gtGameType == 2) Match3_InputGroup();
        if (p.gtGameType == 3) {
            Match3_InputSwap();
            Match3_CheckMovesSwap();
            Match3_AnimateSwap();
        } else {
            // Chain and group games share one move search; the swap game has its own search and
            // animation.
            Match3_CheckMovesChainGroup();
        }
        powerup_wave_spread();
        Match3_ResolveSelection();
        powerups_update();
        Match3_CheckLevelDone();
    }
}

void playLevelStart() {
    playBoardFrames(6);
    gLevelTick = 50;
    // These 24 frames run ticks 51 to 74.
    playBoardFrames(24);
    gLevelTick = 149;
    playBoardFrames(4);
}

bool boardItemsInRange() {
    for (int s = 1; s <= kTableSlots; ++s) {
        if (!isBoardItemKind(gItemA[s])) return false;
        // Slots beyond kItemSlots, up to kTableSlots, must stay empty (0).
        if (s > kItemSlots && gItemA[s] != 0) return false;
    }
    return true;
}

namespace {
bool cell_at(int x, int y) {
    for (int c = 1; c <= kCellSlots; ++c)
        if (gCellUsed[c] != 0 && gCellX[c] == x && gCellY[c] == y) return true;
    return false;
}

bool cell_at_or_below(int x, int y) {
    for (int c = 1; c <= kCellSlots; ++c)
        if (gCellUsed[c] != 0 && gCellX[c] == x && gCellY[c] >= y) return true;
    return false;
}
} // namespace

bool boardItemsOnTheCells() {
    int cells = 0;
    for (int c = 1; c <= kCellSlots; ++c)
        cells += gCellUsed[c] != 0;
    if (cells > kItemSlots) return true;
    for (int s = 1; s <= kTableSlots; ++s) {
        const int kind = gItemA[s], x = gItemX[s], y = gItemY[s];
        // Slots with a kind below 1 are free and skipped.
        if (kind < 1) continue;
        if (kind == kindFloor) {
            // A floor marker lies one row (48 pixels) below its cell, so the cell is sought at y -
            // 48.
            if (!cell_at(x, y - 48)) return false;
        } else if (kind == kindStone || kind == kindDoor) {
            if (!cell_at(x, y)) return false;
        } else if (!cell_at_or_below(x, y)) {
            return false;
        }
    }
    return true;
}
