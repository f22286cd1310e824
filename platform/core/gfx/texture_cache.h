// Textures of images on the attached renderer, made lazily from the
// pictures (decoded straight into them when the image holds its file's
// bytes) and uploaded again when an image changed.
#pragma once

#include "platform/core/gfx/image_obj.h"

struct SDL_Renderer;

// Keeps the list of live images, so their textures can be dropped together.
void registerImage(ImageObj& img);
void unregisterImage(ImageObj& img);

// The image's texture (or its mask twin) on the renderer, up to date; null
// when it cannot be made.
SDL_Texture* imageTexture(ImageObj& img, SDL_Renderer* renderer, bool maskTwin);
// Destroys the textures of one image / of every image.
void releaseImageTextures(ImageObj& img);
void releaseAllImageTextures();
// Lets go of the pixels decoded ahead for every image not drawn yet.
void dropAllDecodedAhead();
