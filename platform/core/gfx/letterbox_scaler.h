// The full-screen picture: the back buffer stretched linearly into the
// letterbox of a larger output, four output pixels a step. Each output
// pixel depends only on where it lies, so scaling a part of the letterbox
// gives the very pixels the whole scale gives there: a frame that changed
// in a few tiles is scaled in those tiles' reach only. The arithmetic is the
// one SDL's software renderer uses for a linear stretch of 32-bit pixels
// (7-bit weights, both directions summed before the one rounding shift),
// so the picture is the one a whole-frame stretch by the renderer shows.
#pragma once

#include <cstdint>
#include <vector>

struct LetterboxRow;

struct ScaleRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class LetterboxScaler {
  public:
    // The source's size (at least 2 pixels wide) and the letterbox's.
    void setSizes(int srcW, int srcH, int outW, int outH);
    int outWidth() const { return static_cast<int>(cols_.size()); }
    int outHeight() const { return static_cast<int>(rows_.size()); }

    // The letterbox pixels (from its top-left) that take any of the source
    // rectangle's pixels; empty (w 0) when none.
    ScaleRect reach(const ScaleRect& src) const;

    // Scales the letterbox pixels of `out` (from the letterbox's top-left)
    // from `src` (32-bit pixels, any channel order, `srcPitch` bytes a row)
    // into `dst`, the letterbox's own top-left pixel (`dstPitch` bytes a row).
    // The top byte is scaled as the others for an output with alpha; for
    // one without (RGB888, a window's) it is left zero, as the renderer's
    // conversion leaves it.
    void scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, const ScaleRect& out,
               bool outAlpha) const;
    // The same on the plain pixel lanes, whatever the build: the form the
    // build's own is measured against.
    void scalePlain(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
                    const ScaleRect& out, bool outAlpha) const;

  private:
    // Where one output pixel samples along an axis: two source pixels and
    // the weight of the second (0..128); across a row the two are
    // neighbours, so the source must be at least two pixels wide.
    struct Tap {
        int first = 0, second = 0;
        uint32_t weight = 0;
    };
    static std::vector<Tap> taps(int srcCount, int outCount);
    // The output span [first, last] of taps reaching source [from, to].
    static bool span(const std::vector<Tap>& taps, int from, int to, int& first, int& last);

    using RowFn = void (*)(const LetterboxRow&, uint32_t*);
    void scaleRows(RowFn rowFn, const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
                   const ScaleRect& out, bool outAlpha) const;

    int srcW_ = 0, srcH_ = 0;
    std::vector<Tap> cols_, rows_;
    // The columns' taps as the row loop takes them.
    std::vector<int> firstColumn_;
    std::vector<uint32_t> acrossWeights_;
    // The row loop's scratch (one scale at a time).
    mutable std::vector<uint32_t> down_;
};
