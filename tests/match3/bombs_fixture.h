// A board of the bomb, input and search tests: a rectangle of cells loaded
// from a level file, its item kinds set from a table, the items linked to
// their cells, a cursor that hits exactly one item, and the board sounds.
#pragma once

#include "app/input.h"
#include "app/main_loop.h"
#include "match3/bombs.h"
#include "match3/move_search.h"
#include "tests/match3/board_fixture.h"

#include <string>
#include <vector>

class BombsFixture : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        gImgCellMask.data = opaque_square(40);
        gImgColl.data = opaque_square(2);
        install_sounds({3, 4, 8, 14, 15});
        gFps = 40;
        gPauseState = -1;
        gSndStoneX = gSndMossX = gSndDoorX = -1;
        gMouseDown1 = gMouseDown1Frames = 0;
    }

    // Loads `level` with cells in rows r0.. and columns c0.. as `kinds` is
    // laid out (one text per row, a digit or letter per column: "1"-"5"
    // colours, "B" bomb, "J" joker, "K" beetle, "S" stone, "D" door, "M" a
    // colour 1 on moss); blockers cover the cells below them as the loader
    // makes them. Every other item keeps its random kind, "." included.
    void board(int level, int r0, int c0, const std::vector<std::string>& kinds) {
        LevelGrid grid;
        for (size_t r = 0; r < kinds.size(); ++r)
            for (size_t c = 0; c < kinds[r].size(); ++c) {
                const char k = kinds[r][c];
                grid.set(r0 + int(r), c0 + int(c), k == 'S' ? 5 : k == 'D' ? 6 : k == 'M' ? 4 : 1);
            }
        load(level, grid);
        for (size_t r = 0; r < kinds.size(); ++r)
            for (size_t c = 0; c < kinds[r].size(); ++c) {
                const int kind = kind_of(kinds[r][c]);
                const std::vector<int> slots = items_at(placeX(c0 + int(c)), placeY(r0 + int(r)));
                if (kind > 0 && !slots.empty() && gItemA[slots[0]] != kindStone &&
                    gItemA[slots[0]] != kindDoor)
                    gItemA[slots[0]] = kind;
            }
        gLevelTick = 151;
        Match3_FallItems(); // links the items to their cells
        gItemTop = 259;
    }

    // The item slot on the place in row r, column c (0 when it is empty).
    static int at(int r, int c) {
        const std::vector<int> slots = items_at(placeX(c), placeY(r));
        return slots.empty() ? 0 : slots[0];
    }
    // Items waiting above the board at x = -20 in the column of place c.
    static int refills_in_column(int c) {
        int n = 0;
        for (int s = 1; s <= 260; ++s)
            n += gItemA[s] > 0 && gItemX[s] == placeX(c) && gItemY[s] == -20;
        return n;
    }
    static int refills() {
        int n = 0;
        for (int s = 1; s <= 260; ++s)
            n += gItemA[s] > 0 && gItemY[s] == -20;
        return n;
    }

    static void point_at(int r, int c) {
        gMouseX = placeX(c);
        gMouseY = placeY(r);
    }

  private:
    static int kind_of(char k) {
        switch (k) {
        case 'B':
            return kindBomb;
        case 'J':
            return kindJoker;
        case 'K':
            return kindKaefer;
        case 'M':
            return 1;
        default:
            return k >= '1' && k <= '5' ? k - '0' : 0;
        }
    }

    static Image opaque_square(int side) {
        Image img = createBlankImage(side, side, 0);
        PixelBuffer px = lockImageFrame(img, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                px->pixels[y * px->pitch + x * 4 + 3] = 255;
        unlockImageFrame(img, 0);
        centerImageAnchor(img);
        return img;
    }
};
