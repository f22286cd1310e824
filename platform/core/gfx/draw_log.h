// The drawing list: while it is kept, every drawing call that puts something
// on the back buffer is noted with the screen rectangle it covers, so that a
// frame's list can be written beside its capture (headless --drawlog).
#pragma once

#include "platform/image.h"
#include "platform/text.h"

#include <string>
#include <vector>

struct DrawLogEntry {
    bool text = false; // a run of text rather than one picture
    // A picture's file path as loaded ("" for one made from memory); for a
    // text, its font's file path.
    Text source;
    Text content; // the text of a run
    // The covered screen area after anchor, scale and rotation, cut to the
    // clip: x0 <= x1, y0 <= y1.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int blendMode = 0;
    float alpha = 1.0f; // as it takes part in drawing: 0..1, 1 for Mask
};

// Starts (and empties) or stops keeping the list.
void draw_log_keep(bool on);
bool draw_log_kept();
// Called by drawImageFrame with its arguments, before it draws.
void draw_log_picture(const Image& img, float x, float y, int frame);
// The calls noted since the last clear.
const std::vector<DrawLogEntry>& draw_log_entries();
void draw_log_clear();
// The list as written to NAME.draws: one line per call,
// KIND<TAB>SOURCE<TAB>X0<TAB>Y0<TAB>X1<TAB>Y1<TAB>BLEND<TAB>ALPHA, where KIND
// is "picture" (SOURCE its path or "buffer") or "text" (SOURCE the font's
// path, ":" and the text, with backslash, tab and line feed written as \\,
// \t and \n), and BLEND is mask, solid, alpha, light or shade.
std::string draw_log_text();
