// A board test: the state fixture's back end and working folder, a fresh
// profile in slot 1 as the current player, cleared board tables, and level
// files written by the test.
#pragma once

#include "app/popups.h"
#include "match3/board.h"
#include "match3/board_pictures.h"
#include "match3/board_player.h"
#include "match3/falling.h"
#include "match3/game_screen.h"
#include "match3/level_loader.h"
#include "match3/powerups.h"
#include "match3/swap_input.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "tests/app/state_fixture.h"

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The 260 cell codes of a level file, rows 1-13 and columns 1-20; every place
// not set is code 0 (no cell).
struct LevelGrid {
    std::map<std::pair<int, int>, int> codes;

    LevelGrid& set(int row, int col, int code) {
        codes[{row, col}] = code;
        return *this;
    }
    // Cells of `code` in rows from..to of one column.
    LevelGrid& column(int col, int from, int to, int code = 1) {
        for (int r = from; r <= to; ++r)
            set(r, col, code);
        return *this;
    }
    // The file bytes: each value is its code minus 1.
    std::string bytes(int values = 260) const {
        std::string out;
        for (int i = 1; i <= values; ++i) {
            const int row = (i - 1) / 20 + 1, col = (i - 1) % 20 + 1;
            const auto it = codes.find({row, col});
            const uint32_t v = static_cast<uint32_t>((it == codes.end() ? 0 : it->second) - 1);
            for (int b = 0; b < 4; ++b)
                out += static_cast<char>((v >> (8 * b)) & 0xFF);
        }
        return out;
    }
};

// Centre of the place in row r, column c.
constexpr int placeX(int c) {
    return 48 * c - 16;
}
constexpr int placeY(int r) {
    return 48 * r - 20;
}

class BoardFixture : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        enter_temp_folder();
        use_save_folder();
        temp.makeDirs("data/levels");
        gCurPl = 1;
        player().Erase();
        clear_board();
        seedRandom(12345);
    }

    void TearDown() override {
        gImgCellMask = TBild();
        gImgColl = TBild();
        for (SoundClip& clip : gSfx)
            clip = nullptr;
        StateFixture::TearDown();
    }

    static TSpieler& player() { return board_player(); }

    static void clear_board() {
        for (int* t :
             {gCellX,        gCellY,     gCellUsed,   gCellMoss,   gCellFlash,   gCellInChain,
              gCellArrow,    gCellItem,  gCellBeetle, gCellStone,  gCellDoor,    gCellBorder,
              gItemWobble,   gItemX,     gItemY,      gItemA,      gItemFalling, gItemCell,
              gItemKaefCol,  gItemFade,  gItemShake,  gItemJitter, gItemHeight,  gItemSelected,
              gItemExploded, gChainItems})
            std::memset(t, 0, sizeof(int) * 261);
        gChainCount = gChainLast = gChainKind = gChainCommit = 0;
        gItemTop = 259;
        gLevelTick = gLevelDone = 0;
        gSwapFirst = gSwapSecond = gSwapStep = gSwapPhase = 0;
        gSwapDX1 = gSwapDY1 = gSwapDX2 = gSwapDY2 = gSwapZoom1 = gSwapZoom2 = 0;
        gBoardSettled = 1;
        gStatePopup = gRunPopup = 0;
        gPuBusy = gPuWave = 0;
        for (int k = 0; k < 5; ++k)
            gPuEnabled[k] = gPuState[k] = 0;
        for (int& played : gSfxPlayed)
            played = 0;
    }

    void write_level(int level, const LevelGrid& grid, int values = 260) {
        temp.writeFile(toUtf8(level_file_name(level)), grid.bytes(values));
    }

    // Writes the level file and loads it as the current player's level.
    void load(int level, const LevelGrid& grid) {
        write_level(level, grid);
        player().Level = level;
        Match3_LoadLevelFromDisk();
    }

    // Item slots 1..260 whose kind is above 0 and whose centre is (x, y).
    static std::vector<int> items_at(int x, int y) {
        std::vector<int> slots;
        for (int s = 1; s <= 260; ++s)
            if (gItemA[s] > 0 && gItemX[s] == x && gItemY[s] == y) slots.push_back(s);
        return slots;
    }
    static int count_kind(int kind) {
        int n = 0;
        for (int s = 1; s <= 260; ++s)
            n += gItemA[s] == kind;
        return n;
    }
    static int cells_used() {
        int n = 0;
        for (int c = 1; c <= 260; ++c)
            n += gCellUsed[c] > 0;
        return n;
    }

    // Effects n load a short clip "sfx/<n>.wav" each, at full sound volume.
    void install_sounds(std::initializer_list<int> numbers) {
        gConfig.soundlaut = 210;
        for (int n : numbers) {
            const std::string rel = "sfx/" + std::to_string(n) + ".wav";
            write_wav(rel);
            gSfx[n] = loadSoundClip(fromUtf8(rel), 0);
        }
    }
    // The effect numbers started, in order, from the audio log.
    std::vector<int> sounds_played() {
        std::vector<int> numbers;
        for (const AudioLine& a : audio_lines()) {
            if (a.op != "play") continue;
            const size_t slash = a.clip.rfind('/');
            numbers.push_back(std::stoi(a.clip.substr(slash + 1)));
        }
        return numbers;
    }
};
