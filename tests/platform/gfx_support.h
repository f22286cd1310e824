// Helpers of the drawing-core tests: a software renderer standing in for the
// display, solid test images, and small PNG and JPEG files made in memory.
#pragma once

#include "platform/image.h"
#include "platform/pixelbuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// A 1024x768 software renderer attached to the render core, with the
// drawing state reset and the back buffer cleared.
class GfxDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The same display, drawn straight into its output (its window surface) and
// so through the redraw of changed tiles; whole frames are off again after.
class GfxOutputTest : public GfxDisplayTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// One back-buffer pixel.
Rgba backPixel(int x, int y);

// Bounding box of the pixels that are not black in a back-buffer region;
// empty (w = 0) when all of them are black.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box litBox(int x, int y, int w, int h);

// An image filled with one colour (flags 0 unless given: nearest sampling).
Image solidImage(int w, int h, Rgba c, int flags = 0);
void setImagePixel(const Image& img, int x, int y, Rgba c);
Rgba imagePixel(const Image& img, int x, int y);

// A PNG of 8-bit samples, rows packed as the colour type wants them.
struct PngSpec {
    int width = 1, height = 1;
    int colorType = 2;
    std::vector<uint8_t> samples;
    std::vector<uint8_t> palette; // RGB triples, colour type 3
    std::vector<uint8_t> trns;    // alpha per palette entry
    bool interlaced = false;      // stored in seven passes
};
std::vector<uint8_t> encodeTestPng(const PngSpec& spec);
// An RGB JPEG of quality 100.
std::vector<uint8_t> encodeTestJpeg(int width, int height, const std::vector<uint8_t>& rgb);
