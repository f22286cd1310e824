// The picture groups; each writes its files through the Output.
#pragma once

#include "tools/pictures/canvas.h"

#include <array>

// Item colours by kind 1..5 and beetle / holder colours by power-up 1..4.
extern const std::array<Rgb, 6> kItemColor;
extern const std::array<Rgb, 5> kBeetleColor;
// Effect colours of the glow and spark sets 1..9.
extern const std::array<Rgb, 10> kGlowColor;

// Item, beetle and blocker pictures (data/match3/item1-*.png and friends).
// The picture number of the door blocker (item kind 18); 1-15 are the others.
constexpr int kDoorPicture = 18;
void drawItem(cairo_t* cr, int picture, double cx, double cy, double scale);
void drawBeetle(cairo_t* cr, Rgb shell, double cx, double cy, double scale);
void writeItems(Output& out);
void writeBoard(Output& out);
void writeHud(Output& out);
// The head bar's goal panel without its goal slots, in screen coordinates:
// the win screen's picture covers the slots with it behind its caption.
void drawGoalPanelCover(cairo_t* cr);
void writeHolders(Output& out);
void writeEffects(Output& out);
void writeUi(Output& out);
void writeDialogs(Output& out);
void writeMap(Output& out);
void writeScenes(Output& out);
void writeIcon(Output& out);

// The frame piece a cell gets from its eight neighbours (0 = none); flags in
// the order N, S, W, E, NW, NE, SW, SE.
int borderShape(const std::array<bool, 8>& flags);
// Where a pasted piece goes relative to its cell's top-left corner; live
// pieces (drawn every frame) report false.
bool borderPasteOffset(int shape, int& dx, int& dy);

// Contact sheets into the given folder.
void writeContactSheets(const Output& out, const std::string& folder);
