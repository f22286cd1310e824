// PixelBuffer: pixels in memory, 8-bit R, G, B, A in that byte order.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// An allocator whose resize leaves new bytes unset: pixel memory that a
// decoder or a copy fills completely is not cleared first.
template <typename T> struct UnsetOnResize : std::allocator<T> {
    template <typename U> struct rebind { using other = UnsetOnResize<U>; };
    UnsetOnResize() = default;
    template <typename U> UnsetOnResize(const UnsetOnResize<U>&) {}
    template <typename U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
using PixelBytes = std::vector<uint8_t, UnsetOnResize<uint8_t>>;

struct PixelBufferObj {
    int width = 0;
    int height = 0;
    int pitch = 0;                   // bytes per row
    uint8_t* pixels = nullptr;       // width*height*4 bytes, rows `pitch` apart
    PixelBytes storage;              // owner of `pixels` unless this is a view
    std::shared_ptr<void> keepAlive; // the owner of a view's pixels
};
using PixelBuffer = std::shared_ptr<PixelBufferObj>;

// Every pixel 0 (transparent black).
PixelBuffer newPixelBuffer(int width, int height);
// Pixels left unset, for a caller that writes every one of them.
PixelBuffer newUnsetPixelBuffer(int width, int height);
// Copies all four channels without blending; cut at dst's edges.
void pastePixelBuffer(const PixelBuffer& src, const PixelBuffer& dst, int x, int y);
// Compression 0..9; true on success (the game ignores the result).
bool savePixelBufferPng(const PixelBuffer& buf, const Text& path, int compression);
// PNG or JPEG by content; nothing when unreadable.
PixelBuffer loadPixelBuffer(const Text& path);
// A copy in which pure black (0,0,0) pixels get alpha 0.
PixelBuffer maskedPixelBufferCopy(const PixelBuffer& src);
