// Shared by the fuzz targets: a private working folder, the input written as
// the file a reader expects, and checks that end the run with a message.
#pragma once

#include "platform/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Ends the run (libFuzzer keeps the input) when `cond` does not hold.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond);      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// A fresh folder of this process, made the working folder on first use.
// Readers of data files find "data/..." in it. Everything below it is named
// relative to it, by the targets and the game alike: its name (a random
// one, and the only thing that differs between two copies of a target)
// never reaches the code under test, so an input runs the same way in
// every process.
const std::string& fuzzFolder();
// The folder as a game text, with a trailing "\", as the save folder is:
// the working folder, ".\".
Text fuzzSaveFolder();

// Writes the input as the file `rel` below the folder (making its folders)
// after removing every other file there, so that each run starts alike.
void writeInput(const std::string& rel, const uint8_t* data, size_t size);
// Writes `bytes` as the file `rel` below the folder (making its folders),
// leaving the other files there.
void writeFileThere(const std::string& rel, const void* bytes, size_t size);
// The bytes of `rel` below the folder; `exists` tells whether it is there.
std::vector<uint8_t> readBack(const std::string& rel, bool* exists = nullptr);
// True for the item kinds the board knows: 0 (free) to 7, bombs, jokers,
// doors and floor markers.
bool isBoardItemKind(int kind);

// Runs `frames` frames of the board's own work on the loaded board, without
// input and without drawing: falling and refilling, the start rows, move
// search and hints, selections, power-ups and the level-done test.
void playBoardFrames(int frames);
// Frames of a level's start in its phases, without the ticks in which the
// board only waits: the first move search and the start rows (ticks 1-6),
// falling and beetle rescues (ticks 51-74), and the move search and row
// finding of ticks 150-153.
void playLevelStart();
// True when no item slot beyond those Match3_AddItem gives out is used and
// every item is of a kind the board knows.
bool boardItemsInRange();
// True when every item lies where the board can hold it: a floor marker
// right under a cell, a blocker on a cell, any other item on a cell or
// falling in a column towards one (at or above a cell of its x). A board of
// more cells than item slots passes: the floor markers of its last cells
// find no slot, so the items above them fall through (no level of the game
// comes near it).
bool boardItemsOnTheCells();

// Checks that the input file is unchanged and that no file besides it (and
// the folders leading to it) was written.
void checkOnlyInputThere(const std::string& rel, const uint8_t* data, size_t size);
