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
// Readers of data files find "data/..." in it.
const std::string& fuzzFolder();
// The folder as a game text, with a trailing "\", as the save folder is.
Text fuzzSaveFolder();

// Writes the input as the file `rel` below the folder (making its folders)
// after removing every other file there, so that each run starts alike.
void writeInput(const std::string& rel, const uint8_t* data, size_t size);
// The bytes of `rel` below the folder; `exists` tells whether it is there.
std::vector<uint8_t> readBack(const std::string& rel, bool* exists = nullptr);
// True for the item kinds the board knows: 0 (free) to 7, bombs, jokers,
// doors and floor markers.
bool isBoardItemKind(int kind);

// Runs `frames` frames of the board's own work on the loaded board, without
// input and without drawing: falling and refilling, the start rows, move
// search and hints, selections, power-ups and the level-done test.
void playBoardFrames(int frames);
// True when no item slot beyond those Match3_AddItem gives out is used and
// every item is of a kind the board knows.
bool boardItemsInRange();

// Checks that the input file is unchanged and that no file besides it (and
// the folders leading to it) was written.
void checkOnlyInputThere(const std::string& rel, const uint8_t* data, size_t size);
