/*
 * Stretches a source picture linearly into a larger letterbox. setSizes turns each axis into taps:
 * two source pixels and a 7-bit weight per output pixel. It also flattens the column taps into the
 * tables the row loop reads. scale and scalePlain clip the asked rectangle, then hand each output
 * row to a row function with its two source rows and the shared `down_` scratch. reach maps a
 * changed source rectangle to the output pixels whose taps touch it. setSizes must come before
 * reach or scale.
 */
#include "platform/core/gfx/letterbox_scaler.h"

#include "platform/core/gfx/letterbox_kernel.h"
// The build's own form of the row loop: SSE2 where the lanes are SSE2, the
// plain form under FRIMBEL_PLAIN_PIXELS or without SSE2.
#include "platform/core/gfx/letterbox_rows.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kWeightBits = kLetterboxWeightBits;
constexpr uint32_t kWeightOne = kLetterboxWeightOne;

} // namespace

// The build's own lanes, from the namespace letterbox_rows.h opens in this unit.
void scaleLetterboxRow(const LetterboxRow& row, uint32_t* down) {
    px::letterbox::scaleRow(row, down);
}

// Example: 320 to 640 gives step 32768 and start -16384. Output 0 gets {0,1,0}, output 1 gets
// {0,1,32}, output 2 gets {0,1,96} and output 3 gets {1,2,32}.
std::vector<LetterboxScaler::Tap> LetterboxScaler::taps(int srcCount, int outCount) {
    // Source positions in 16.16 fixed point: the step truncated, the first
    // output pixel's centre mapped with rounding, less half a pixel.
    const int64_t step = (int64_t{srcCount} << 16) / outCount;
    // step * 0x8000 is half a step. Adding 0x8000 before the shift rounds it to 16.16, and the
    // final 0x8000 takes off half a source pixel.
    const int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Tap> out(static_cast<size_t>(outCount));
    for (int i = 0; i < outCount; ++i) {
        const int64_t at = start + step * i;
        Tap& t = out[static_cast<size_t>(i)];
        // Before the first pixel's centre, the first pixel; past the last
        // one's, the last (both weighed wholly, beside their neighbours).
        if (at < 0) {
            // With a single source pixel, both taps are pixel 0.
            t = {0, std::min(1, srcCount - 1), 0};
            continue;
        }
        const int index = static_cast<int>(at >> 16);
        // From the last pair onward the second pixel is weighed wholly. max() keeps `first` at 0
        // for a one-pixel source.
        if (index > srcCount - 2) {
            t = {std::max(srcCount - 2, 0), srcCount - 1, kWeightOne};
            continue;
        }
        // Shifting by 9 leaves 7 fraction bits above the integer part, and the mask drops the
        // integer part. For example, 49152 gives weight 96.
        t = {index, index + 1, static_cast<uint32_t>(at >> (16 - kWeightBits)) & (kWeightOne - 1)};
    }
    return out;
}

void LetterboxScaler::setSizes(int srcW, int srcH, int outW, int outH) {
    // Unchanged sizes keep the tables. The output sizes are read back from the tap vectors.
    if (srcW == srcW_ && srcH == srcH_ && outW == outWidth() && outH == outHeight()) return;
    srcW_ = srcW;
    srcH_ = srcH;
    cols_ = taps(srcW, outW);
    rows_ = taps(srcH, outH);
    firstColumn_.resize(cols_.size());
    acrossWeights_.resize(cols_.size());
    for (size_t i = 0; i < cols_.size(); ++i) {
        firstColumn_[i] = cols_[i].first;
        // The second pixel's weight goes high and the first's low. For example, weight 32 packs as
        // (32 << 16) | 96.
        acrossWeights_[i] = cols_[i].weight << 16 | (kWeightOne - cols_[i].weight);
    }
    // Sized from the source width alone and zeroed. Every scale's row calls reuse it.
    down_.assign(static_cast<size_t>(letterboxScratchWords(srcW)), 0);
}

// Taps never move backward, so the first miss after a hit ends the scan. `last` is only written
// when a tap reaches the range.
bool LetterboxScaler::span(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
    // Taps move forward with the output: the ones reaching [from, to] are a run.
    first = -1;
    for (size_t i = 0; i < taps.size(); ++i) {
        const Tap& t = taps[i];
        if (t.second < from || t.first > to) {
            if (first >= 0) break;
            continue;
        }
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    return first >= 0;
}

ScaleRect LetterboxScaler::reach(const ScaleRect& src) const {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // An empty source rectangle, or one no tap reaches on either axis, gives the empty rectangle.
    if (src.w <= 0 || src.h <= 0 || !span(cols_, src.x, src.x + src.w - 1, x0, x1) ||
        !span(rows_, src.y, src.y + src.h - 1, y0, y1))
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void LetterboxScaler::scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
                            const ScaleRect& out, bool outAlpha) const {
    scaleRows(scaleLetterboxRow, src, srcPitch, dst, dstPitch, out, outAlpha);
}

void LetterboxScaler::scalePlain(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
                                 const ScaleRect& out, bool outAlpha) const {
    scaleRows(scaleLetterboxRowPlain, src, srcPitch, dst, dstPitch, out, outAlpha);
}

void LetterboxScaler::scaleRows(RowFn rowFn, const uint32_t* src, int srcPitch, uint32_t* dst,
                                int dstPitch, const ScaleRect& out, bool outAlpha) const {
    // Pitches are in bytes, so rows are offset on byte pointers.
    const auto rowOf = [](const uint32_t* base, int pitch, int row) {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(base) +
                                                 static_cast<ptrdiff_t>(row) * pitch);
    };
    LetterboxRow row{};
    row.firstColumn = firstColumn_.data();
    row.acrossWeights = acrossWeights_.data();
    row.from = std::max(out.x, 0);
    row.to = std::min(out.x + out.w, outWidth());
    // Without alpha the top byte is masked to zero.
    row.keep = outAlpha ? 0xffffffffu : 0x00ffffffu;
    // The row loop reads firstColumn[from] and firstColumn[to - 1], so an empty span must not
    // reach it.
    if (row.from >= row.to) return;
    const int bottom = std::min(out.y + out.h, outHeight());
    for (int y = std::max(out.y, 0); y < bottom; ++y) {
        // `y` is clipped to [0, outHeight()), so it indexes rows_ safely.
        const Tap& ty = rows_[static_cast<size_t>(y)];
        row.upper = rowOf(src, srcPitch, ty.first);
        row.lower = rowOf(src, srcPitch, ty.second);
        row.downWeight = ty.weight;
        row.out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) +
                                              static_cast<ptrdiff_t>(y) * dstPitch);
        rowFn(row, down_.data());
    }
}
