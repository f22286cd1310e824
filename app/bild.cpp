#include "app/bild.h"

TBild::TBild() = default;

int TBild::LoadFromDisk(const Text& path, int flags) { return 0; }

int TBild::Unload() { return 0; }

int TBild::Paint() { return 0; }

int TBild::PaintXY(float x, float y) { return 0; }

int TBild::setXY(float x, float y) { return 0; }

int TBild::Center() { return 0; }

int TBild::setHandleTopLeft() { return 0; }
