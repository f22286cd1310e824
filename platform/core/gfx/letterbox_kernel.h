// Inside the full-screen scaler: one output row's work as the row loop
// takes it, and the loop's forms, each built in a unit of its own with the
// lanes it names.
#pragma once

#include <cstdint>

inline constexpr int kLetterboxWeightBits = 7;
inline constexpr uint32_t kLetterboxWeightOne = 1u << kLetterboxWeightBits;

// Output pixels [from, to) of one row: `out` the row's letterbox pixels,
// `upper` and `lower` the two source rows it takes, weighed by `downWeight`
// (the lower's, 0..128). Output pixel x takes source columns firstColumn[x]
// and the next, weighed across by acrossWeights[x] (the next's weight in the
// high 16 bits, the first's in the low 16). `keep` masks each pixel.
struct LetterboxRow {
    const uint32_t* upper;
    const uint32_t* lower;
    uint32_t downWeight;
    const int* firstColumn;
    const uint32_t* acrossWeights;
    int from, to;
    uint32_t* out;
    uint32_t keep;
};

// The row loop's scratch: two words a source column of [firstColumn[from],
// firstColumn[to - 1] + 1], and two more.
inline int letterboxScratchWords(int srcW) {
    return 2 * (srcW + 2);
}

// Four output pixels a step on the build's lanes (SSE2, or their plain twin).
void scaleLetterboxRow(const LetterboxRow& row, uint32_t* down);
// The same on the plain lanes, whatever the build: the form every other is
// measured against.
void scaleLetterboxRowPlain(const LetterboxRow& row, uint32_t* down);
