// RenderImage: images for Render2D. Every image keeps its picture in memory
// (a picture read from a file as the file's bytes, pixels once it is locked
// or when made from memory), so images can be loaded before any display is
// open and survive a display switch or lost textures. Only frame 0 exists.
#pragma once

#include "platform/pixelbuffer.h"
#include "platform/stream.h"
#include "platform/text.h"

#include <memory>

class ImageObj;
using Image = std::shared_ptr<ImageObj>;

// Flag bits: 1 masked (pure black becomes transparent in a picture without
// alpha), 2 filtered (bilinear sampling), 4 mipmapped, 8 dynamic; -1 is the
// default 1|2.
constexpr int kImageMasked = 1;
constexpr int kImageFiltered = 2;
constexpr int kImageDefault = -1;

// PNG or JPEG, told by content. Each call gives a new image, anchor (0,0).
Image loadImageFrom(const Text& path, int flags);
// Reads exactly one picture from the stream's position and leaves the stream
// just after it.
Image loadImageFrom(const ByteStream& stream, int flags);
Image loadImageFrom(const PixelBuffer& pixels, int flags);
// Fully transparent, anchored at the top-left corner.
Image createBlankImage(int width, int height, int flags);
void setImageAnchor(const Image& img, float x, float y);
// Anchor (w/2, h/2) as floats.
void centerImageAnchor(const Image& img);
float imageAnchorX(const Image& img);
float imageAnchorY(const Image& img);
int imagePixelWidth(const Image& img);
int imagePixelHeight(const Image& img);
int imageFlags(const Image& img);
// Lets go of the image's texture and of any pixels decoded ahead for it: the
// picture stays, and its next draw makes the texture again.
void releaseImageTexture(const Image& img);
// A read/write view of the pixels; unlock commits them for drawing.
PixelBuffer lockImageFrame(const Image& img, int frame);
void unlockImageFrame(const Image& img, int frame);
