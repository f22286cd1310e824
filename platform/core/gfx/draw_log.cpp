#include "platform/core/gfx/draw_log.h"

#include "platform/core/gfx/draw_state.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/degree_math.h"
#include "platform/render2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool gKept = false;
std::vector<DrawLogEntry> gEntries;

// The text run being drawn: how deep the notes nest, its text, and its entry
// once a glyph of it has covered something (-1 before).
int gRunDepth = 0;
Text gRunText;
long gRunEntry = -1;

// The screen rectangle the picture covers when drawn with its anchor on
// (x, y) under the drawing state, cut to the clip; false when nothing of it
// shows or the call draws nothing.
bool coveredArea(const ImageObj& img, float x, float y, DrawLogEntry& e) {
    const DrawState& st = gDrawState;
    if (st.scaleX == 0.0f || st.scaleY == 0.0f) return false;
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const float sx = std::fabs(st.scaleX), sy = std::fabs(st.scaleY);
    // A mirrored axis measures the anchor from the other edge (as drawing does).
    const float ax = st.scaleX < 0 ? w - img.anchorX : img.anchorX;
    const float ay = st.scaleY < 0 ? h - img.anchorY : img.anchorY;
    const double left = -sx * ax, top = -sy * ay, right = left + sx * w, bottom = top + sy * h;
    double x0 = left, y0 = top, x1 = right, y1 = bottom;
    if (st.rotation != 0.0f) {
        // Turned clockwise about the anchor: the box around the four corners.
        const double c = cosDeg(st.rotation), s = sinDeg(st.rotation);
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
        for (double cx : {left, right})
            for (double cy : {top, bottom}) {
                const double tx = cx * c - cy * s, ty = cx * s + cy * c;
                x0 = std::min(x0, tx);
                x1 = std::max(x1, tx);
                y0 = std::min(y0, ty);
                y1 = std::max(y1, ty);
            }
    }
    int clipX, clipY, clipW, clipH;
    if (!effectiveClip(clipX, clipY, clipW, clipH)) return false;
    x0 = std::max(x0 + x, static_cast<double>(clipX));
    y0 = std::max(y0 + y, static_cast<double>(clipY));
    x1 = std::min(x1 + x, static_cast<double>(clipX) + clipW);
    y1 = std::min(y1 + y, static_cast<double>(clipY) + clipH);
    if (!(x0 < x1 && y0 < y1)) return false; // also NaN positions
    e.x0 = static_cast<float>(x0);
    e.y0 = static_cast<float>(y0);
    e.x1 = static_cast<float>(x1);
    e.y1 = static_cast<float>(y1);
    return true;
}

const char* blendName(int mode) {
    switch (mode) {
    case kBlendMask:
        return "mask";
    case kBlendSolid:
        return "solid";
    case kBlendAlpha:
        return "alpha";
    case kBlendLight:
        return "light";
    case kBlendShade:
        return "shade";
    default:
        return nullptr;
    }
}

std::string escaped(const Text& t) {
    std::string out;
    for (char c : toUtf8(t)) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string sourceOf(const Text& path) {
    return path.empty() ? std::string("buffer") : escaped(path);
}

} // namespace

void draw_log_keep(bool on) {
    gKept = on;
    draw_log_clear();
}

bool draw_log_kept() {
    return gKept;
}

void draw_log_picture(const Image& img, float x, float y, int frame) {
    if (!gKept || !img || frame != 0) return;
    const DrawState& st = gDrawState;
    DrawLogEntry e;
    e.blendMode = st.blendMode;
    const float a = st.alpha > 0.0f ? std::min(st.alpha, 1.0f) : 0.0f; // NaN counts as 0
    e.alpha = st.blendMode == kBlendMask ? 1.0f : a;
    if (e.alpha == 0.0f && (e.blendMode == kBlendAlpha || e.blendMode == kBlendLight)) return;
    if (!coveredArea(*img, x, y, e)) return;
    if (gRunDepth == 0) {
        e.source = img->source;
        gEntries.push_back(std::move(e));
        return;
    }
    // A glyph of the run: the run's line grows to cover it and takes the
    // blend and alpha of its latest layer.
    if (gRunEntry < 0) {
        gRunEntry = static_cast<long>(gEntries.size());
        e.text = true;
        e.content = gRunText;
        e.source = img->source;
        gEntries.push_back(std::move(e));
        return;
    }
    DrawLogEntry& run = gEntries[static_cast<size_t>(gRunEntry)];
    run.x0 = std::min(run.x0, e.x0);
    run.y0 = std::min(run.y0, e.y0);
    run.x1 = std::max(run.x1, e.x1);
    run.y1 = std::max(run.y1, e.y1);
    run.blendMode = e.blendMode;
    run.alpha = e.alpha;
    if (run.source.empty()) run.source = img->source;
}

const std::vector<DrawLogEntry>& draw_log_entries() {
    return gEntries;
}

void draw_log_clear() {
    gEntries.clear();
    gRunEntry = -1;
}

std::string draw_log_text() {
    std::string out;
    char numbers[128];
    for (const DrawLogEntry& e : gEntries) {
        out += e.text ? "text\t" + sourceOf(e.source) + ":" + escaped(e.content)
                      : "picture\t" + sourceOf(e.source);
        const char* blend = blendName(e.blendMode);
        std::snprintf(numbers, sizeof numbers, "\t%g\t%g\t%g\t%g\t", static_cast<double>(e.x0),
                      static_cast<double>(e.y0), static_cast<double>(e.x1),
                      static_cast<double>(e.y1));
        out += numbers;
        out += blend ? blend : std::to_string(e.blendMode);
        std::snprintf(numbers, sizeof numbers, "\t%g\n", static_cast<double>(e.alpha));
        out += numbers;
    }
    return out;
}

TextRunNote::TextRunNote(const Text& text) : noted_(gKept) {
    if (noted_ && gRunDepth++ == 0) {
        gRunText = text;
        gRunEntry = -1;
    }
}

TextRunNote::~TextRunNote() {
    if (noted_ && --gRunDepth == 0) gRunEntry = -1;
}
