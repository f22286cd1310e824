// Layout checks over a frame's drawing list: texts that a picture drawn
// later in the frame covers with opaque pixels, button captions that do not
// lie inside their button (except where the game draws them so on purpose),
// dialog titles off their frame's title band, dialog buttons near their
// frame's border and bands of a dialog with nothing on them. Opacity and
// the frames' bands are read from the picture files.
#pragma once

#include "tests/support/draw_list.h"

#include "platform/pixelbuffer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <functional>
#include <map>
#include <memory>

// The alpha of the game's picture files, each read once from the game folder.
class PictureAlpha {
  public:
    explicit PictureAlpha(std::string gameDir) : gameDir_(std::move(gameDir)) {}

    // The picture's pixels (nothing for a buffer or an unreadable file).
    PixelBuffer pixels(const std::string& source) {
        auto it = cache_.find(source);
        if (it != cache_.end()) return it->second;
        PixelBuffer px;
        if (source != "buffer") px = loadPixelBuffer(fromUtf8(gameDir_ + "/" + source));
        cache_[source] = px;
        return px;
    }

    // How much of what lies under screen point (x, y) the call hides, 0..1:
    // the picture's pixel alpha there (by the call's blend mode) times the
    // drawing alpha. Light and shade only brighten or darken.
    float opacityAt(const DrawCall& c, float x, float y) {
        if (!c.covers(x, y)) return 0;
        if (c.blend == "light" || c.blend == "shade") return 0;
        if (c.blend == "solid") return 1; // transparent pixels are written too
        PixelBuffer px = pixels(c.source);
        if (!px) return c.alpha; // a picture made in memory: taken as opaque
        int ix = 0, iy = 0;
        if (!pixelAt(c, *px, x, y, ix, iy)) return 0;
        const int a = px->pixels[static_cast<size_t>(iy) * px->pitch + ix * 4 + 3];
        if (c.blend == "mask") return a >= 128 ? 1.0f : 0.0f;
        return c.alpha * static_cast<float>(a) / 255.0f;
    }

    // The screen box of the picture's pixels with alpha of at least 128
    // under the call (the whole call's box for a buffer); false when none.
    bool solidBox(const DrawCall& c, float& x0, float& y0, float& x1, float& y1) {
        PixelBuffer px = pixels(c.source);
        if (!px) {
            x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
            return true;
        }
        int left = px->width, top = px->height, right = -1, bottom = -1;
        for (int y = 0; y < px->height; ++y)
            for (int x = 0; x < px->width; ++x)
                if (px->pixels[static_cast<size_t>(y) * px->pitch + x * 4 + 3] >= 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < 0) return false;
        const Mapping m = mapping(c, *px);
        x0 = m.left + left * m.sx, x1 = m.left + (right + 1) * m.sx;
        y0 = m.top + top * m.sy, y1 = m.top + (bottom + 1) * m.sy;
        return true;
    }

  private:
    // Where the picture's pixel grid lies on the screen: its unclipped
    // top-left corner and the size of a pixel. A rectangle cut by the screen's
    // edge on one axis takes the other axis's scale.
    struct Mapping {
        float left, top, sx, sy;
    };
    static Mapping mapping(const DrawCall& c, const PixelBufferObj& px) {
        float sx = c.width() / static_cast<float>(px.width);
        float sy = c.height() / static_cast<float>(px.height);
        const bool cutX = c.x0 <= 0 || c.x1 >= 1024, cutY = c.y0 <= 0 || c.y1 >= 768;
        if (cutX && !cutY) sx = sy;
        if (cutY && !cutX) sy = sx;
        float left = c.x0, top = c.y0;
        if (c.x0 <= 0 && c.x1 < 1024) left = c.x1 - sx * static_cast<float>(px.width);
        if (c.y0 <= 0 && c.y1 < 768) top = c.y1 - sy * static_cast<float>(px.height);
        return {left, top, sx, sy};
    }
    static bool pixelAt(const DrawCall& c, const PixelBufferObj& px, float x, float y, int& ix,
                        int& iy) {
        const Mapping m = mapping(c, px);
        ix = static_cast<int>(std::floor((x - m.left) / m.sx));
        iy = static_cast<int>(std::floor((y - m.top) / m.sy));
        return ix >= 0 && iy >= 0 && ix < px.width && iy < px.height;
    }

    std::string gameDir_;
    std::map<std::string, PixelBuffer> cache_;
};

// A text run that pictures drawn after it hide: the share of its box under
// pixels of at least kOpaque opacity.
struct CoveredText {
    DrawCall text;
    DrawCall picture; // the one hiding the most of it
    float share = 0;
};

constexpr float kOpaque = 0.8f;        // what counts as hiding what lies below
constexpr float kCoveredShare = 0.05f; // more of a text's box hidden is a fault

// May the picture drawn later cover the text on purpose? (Exceptions.)
using CoverAllowed =
    std::function<bool(const DrawList&, const DrawCall& text, const DrawCall& picture)>;

// Every text run of the list that later pictures hide for more than
// kCoveredShare of its box, sampled on a one-pixel grid.
inline std::vector<CoveredText> coveredTexts(const DrawList& list, PictureAlpha& alpha,
                                             const CoverAllowed& allowed) {
    std::vector<CoveredText> found;
    for (size_t t = 0; t < list.size(); ++t) {
        const DrawCall& text = list[t];
        if (!text.text) continue;
        std::vector<const DrawCall*> later;
        for (size_t p = t + 1; p < list.size(); ++p) {
            const DrawCall& pic = list[p];
            if (pic.text || pic.x1 <= text.x0 || pic.x0 >= text.x1 || pic.y1 <= text.y0 ||
                pic.y0 >= text.y1 || allowed(list, text, pic))
                continue;
            later.push_back(&pic);
        }
        if (later.empty()) continue;
        int samples = 0, hidden = 0;
        std::map<const DrawCall*, int> byPicture;
        for (float y = std::floor(text.y0) + 0.5f; y < text.y1; y += 1)
            for (float x = std::floor(text.x0) + 0.5f; x < text.x1; x += 1) {
                ++samples;
                for (const DrawCall* pic : later)
                    if (alpha.opacityAt(*pic, x, y) >= kOpaque) {
                        ++hidden;
                        ++byPicture[pic];
                        break;
                    }
            }
        if (samples == 0 || hidden <= kCoveredShare * static_cast<float>(samples)) continue;
        const auto most = std::max_element(byPicture.begin(), byPicture.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        found.push_back(
            {text, *most->first, static_cast<float>(hidden) / static_cast<float>(samples)});
    }
    return found;
}

// A caption drawn right after its button picture that leaves the button's
// solid pixels, by how much on the worse side.
struct StrayCaption {
    DrawCall caption;
    DrawCall button;
};

// Every text run drawn right after a picture of one of the named button files
// that does not lie inside that picture's solid box.
inline std::vector<StrayCaption> captionsOutsideButtons(const DrawList& list, PictureAlpha& alpha,
                                                        const std::vector<std::string>& buttons) {
    std::vector<StrayCaption> found;
    for (size_t i = 1; i < list.size(); ++i) {
        const DrawCall& caption = list[i];
        const DrawCall& button = list[i - 1];
        if (!caption.text || button.text ||
            std::find(buttons.begin(), buttons.end(), button.fileName()) == buttons.end())
            continue;
        float x0, y0, x1, y1;
        if (!alpha.solidBox(button, x0, y0, x1, y1) || caption.x0 < x0 || caption.x1 > x1 ||
            caption.y0 < y0 || caption.y1 > y1)
            found.push_back({caption, button});
    }
    return found;
}

// Pictures drawn with button captions on them.
inline const std::vector<std::string>& buttonPictures() {
    static const std::vector<std::string> files = {"buttonsmall.png", "buttonlarge.png",
                                                   "gtbutt1.png", "gtbutt2.png", "gtbutt3.png"};
    return files;
}

// The line of the first dialog frame drawn in the frame (0: none).
inline int firstDialogFrame(const DrawList& list) {
    for (const DrawCall& c : list)
        if (!c.text && (c.fileName() == "popupsmall.png" || c.fileName() == "popupmedium.png" ||
                        c.fileName() == "popupbig.png"))
            return c.line;
    return 0;
}

// Where the game draws a picture over a text on purpose.
inline bool coverOnPurpose(const DrawList& list, const DrawCall& text, const DrawCall& picture) {
    // The mouse pointer is drawn last, over everything.
    if (picture.line == list.back().line && picture.fileName() == "cursor.png") return true;
    // A dialog is drawn over the screen it opens on and hides the screen's
    // texts under its frame and its widgets.
    const int dialog = firstDialogFrame(list);
    if (dialog > 0 && text.line < dialog && picture.line >= dialog) return true;
    // The victory picture fades in over the board and the head bar.
    if (picture.fileName() == "victory.png") return true;
    return false;
}

// One fault of a frame's layout.
struct LayoutFault {
    // "cover": a picture hides a text; "caption": it leaves its button;
    // "ribbon": a dialog title leaves its frame's title band;
    // "gap": a dialog's first line crowds its title, or a blank line splits a
    // sentence; "margin": a caption comes too close to its panel's sides;
    // "button": a dialog's button comes too close to its frame's border;
    // "blank": a band of a dialog's panel with nothing on it
    std::string check;
    DrawCall text;
    DrawCall picture;
    std::string detail = {};
    std::string describe() const {
        return text.describe() + (check == "cover" ? " under " : " leaves ") + picture.describe() +
               (detail.empty() ? "" : " (" + detail + ")");
    }
};

constexpr float kTitleGap = 10;    // between a dialog's title and its first line, at least
constexpr float kPanelMargin = 8;  // between a caption and its panel's sides, at least
constexpr float kButtonMargin = 8; // between a dialog's button and its frame's border, at least
constexpr int kBlankBand = 40;     // rows of a dialog's panel with nothing on them, at most

inline bool isDialogFrame(const DrawCall& c) {
    return !c.text && (c.fileName() == "popupsmall.png" || c.fileName() == "popupmedium.png" ||
                       c.fileName() == "popupbig.png");
}

// Whether the text was drawn right after a button picture, as its caption.
inline bool isButtonCaption(const DrawList& list, size_t i) {
    if (i == 0 || !list[i].text || list[i - 1].text) return false;
    const std::vector<std::string>& buttons = buttonPictures();
    return std::find(buttons.begin(), buttons.end(), list[i - 1].fileName()) != buttons.end();
}

// The screen rows of the frame's title ribbon (blue, opaque) in the column at
// screen x that hold screen row y; false when y is not on the ribbon.
inline bool ribbonAround(PictureAlpha& alpha, const DrawCall& frame, float x, float y, float& top,
                         float& bottom) {
    PixelBuffer px = alpha.pixels(frame.source);
    if (!px) return false;
    const float sy = frame.height() / static_cast<float>(px->height);
    const int ix = static_cast<int>((x - frame.x0) * static_cast<float>(px->width) / frame.width());
    const auto ribbon = [&](int iy) {
        if (ix < 0 || iy < 0 || ix >= px->width || iy >= px->height) return false;
        const uint8_t* p = px->pixels + static_cast<size_t>(iy) * px->pitch + ix * 4;
        return p[3] == 255 && p[0] < 150 && p[2] > p[0] + 60;
    };
    const int at = static_cast<int>((y - frame.y0) / sy);
    if (!ribbon(at)) return false;
    int first = at, last = at;
    while (ribbon(first - 1))
        --first;
    while (ribbon(last + 1))
        ++last;
    top = frame.y0 + static_cast<float>(first) * sy;
    bottom = frame.y0 + static_cast<float>(last + 1) * sy;
    return true;
}

// The dialog's title lies inside its frame's title band, its first line of
// text (not a button caption) keeps kTitleGap below it, and no blank line
// falls inside a sentence among its lines.
inline void dialogTitleFaults(const DrawList& list, PictureAlpha& alpha,
                              std::vector<LayoutFault>& faults) {
    for (size_t f = 0; f + 1 < list.size(); ++f) {
        if (!isDialogFrame(list[f]) || !list[f + 1].text) continue;
        const DrawCall& frame = list[f];
        const DrawCall& title = list[f + 1];
        float top = 0, bottom = 0;
        if (!ribbonAround(alpha, frame, title.centreX(), title.centreY(), top, bottom))
            faults.push_back({"ribbon", title, frame, "not on the title band"});
        else if (title.y0 < top || title.y1 > bottom)
            faults.push_back(
                {"ribbon", title, frame,
                 "band rows " + std::to_string(top) + " to " + std::to_string(bottom)});
        // The lines under the title, up to the next dialog frame.
        std::vector<const DrawCall*> lines;
        for (size_t i = f + 2; i < list.size() && !isDialogFrame(list[i]); ++i)
            if (list[i].text && !isButtonCaption(list, i) && list[i].y0 >= title.y1 - 1 &&
                list[i].x1 > frame.x0 && list[i].x0 < frame.x1)
                lines.push_back(&list[i]);
        std::sort(lines.begin(), lines.end(),
                  [](const DrawCall* a, const DrawCall* b) { return a->y0 < b->y0; });
        if (!lines.empty() && lines[0]->y0 - title.y1 < kTitleGap)
            faults.push_back({"gap", *lines[0], title,
                              std::to_string(lines[0]->y0 - title.y1) + " px under the title"});
        // A line that does not end a sentence, followed by one that goes on
        // with a small letter, a blank line apart.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const DrawCall& a = *lines[i];
            const DrawCall& b = *lines[i + 1];
            const char last = a.content.empty() ? '.' : a.content.back();
            const bool ends = last == '.' || last == '?' || last == '!' || last == ':';
            const bool goesOn = !b.content.empty() && b.content[0] >= 'a' && b.content[0] <= 'z';
            if (!ends && goesOn && a.source == b.source && b.y0 - a.y1 > 0.8f * a.height())
                faults.push_back({"gap", b, a, "a blank line inside a sentence"});
        }
    }
}

// Every text drawn over a panel picture (one drawn before it and after any
// dialog frame, smaller than the screen, that holds the text's middle in its
// solid box) keeps kPanelMargin from the panel's left and right sides.
inline void panelMarginFaults(const DrawList& list, PictureAlpha& alpha,
                              std::vector<LayoutFault>& faults) {
    for (size_t t = 0; t < list.size(); ++t) {
        const DrawCall& text = list[t];
        if (!text.text || isButtonCaption(list, t)) continue;
        // Over a dialog, only what the dialog draws is a panel of its texts.
        for (size_t p = t; p-- > 0;) {
            const DrawCall& panel = list[p];
            if (isDialogFrame(panel)) break;
            if (panel.text || isDialogFrame(panel) || panel.width() >= 1024 ||
                panel.width() < text.width() / 2 || !panel.covers(text.centreX(), text.centreY()))
                continue;
            if (alpha.opacityAt(panel, text.centreX(), text.centreY()) < kOpaque) continue;
            float x0, y0, x1, y1;
            if (!alpha.solidBox(panel, x0, y0, x1, y1)) continue;
            if (text.x0 - x0 < kPanelMargin || x1 - text.x1 < kPanelMargin)
                faults.push_back({"margin", text, panel,
                                  std::to_string(text.x0 - x0) + " and " +
                                      std::to_string(x1 - text.x1) + " px to the sides"});
            break;
        }
    }
}

// The calls a dialog frame's dialog draws over it: those after it up to the
// next dialog frame, without the mouse pointer drawn last over everything.
inline std::vector<const DrawCall*> dialogCalls(const DrawList& list, size_t f) {
    std::vector<const DrawCall*> calls;
    for (size_t i = f + 1; i < list.size() && !isDialogFrame(list[i]); ++i)
        if (!(i + 1 == list.size() && list[i].fileName() == "cursor.png"))
            calls.push_back(&list[i]);
    return calls;
}

// Every button a dialog draws keeps kButtonMargin inside its frame's solid
// pixels on all four sides.
inline void dialogButtonFaults(const DrawList& list, PictureAlpha& alpha,
                               std::vector<LayoutFault>& faults) {
    const std::vector<std::string>& buttons = buttonPictures();
    for (size_t f = 0; f < list.size(); ++f) {
        if (!isDialogFrame(list[f])) continue;
        float fx0, fy0, fx1, fy1;
        if (!alpha.solidBox(list[f], fx0, fy0, fx1, fy1)) continue;
        for (const DrawCall* b : dialogCalls(list, f)) {
            if (b->text || b->blend == "light" ||
                std::find(buttons.begin(), buttons.end(), b->fileName()) == buttons.end())
                continue;
            float x0, y0, x1, y1;
            if (!alpha.solidBox(*b, x0, y0, x1, y1)) continue;
            const float least = std::min({x0 - fx0, fx1 - x1, y0 - fy0, fy1 - y1});
            if (least < kButtonMargin)
                faults.push_back(
                    {"button", *b, list[f], std::to_string(least) + " px to the frame's border"});
        }
    }
}

// The screen rows on which a frame's picture shows more than its plain panel
// (its title band, ornaments, emblems): rows whose inner part, 16 pixels in
// from the solid pixels' ends, has an edge of kDecorStep in brightness to
// the pixel 3 to the right or 3 below. The panel's own shading changes far
// more slowly.
inline std::vector<bool> decoratedRows(PictureAlpha& alpha, const DrawCall& frame) {
    constexpr int kDecorStep = 8, kInset = 16, kStep = 3;
    std::vector<bool> rows(768, false);
    const PixelBuffer px = alpha.pixels(frame.source);
    if (!px) return rows;
    const float sy = frame.height() / static_cast<float>(px->height);
    const auto at = [&](int x, int y) {
        return px->pixels + static_cast<size_t>(y) * px->pitch + static_cast<size_t>(x) * 4;
    };
    const auto light = [&](const uint8_t* p) { return (3 * p[0] + 6 * p[1] + p[2]) / 10; };
    for (int y = 0; y + kStep < px->height; ++y) {
        int left = 0, right = px->width - 1;
        while (left < px->width && at(left, y)[3] < 255)
            ++left;
        while (right > left && at(right, y)[3] < 255)
            --right;
        bool decorated = false;
        for (int x = left + kInset; x + kStep <= right - kInset && !decorated; ++x) {
            const int here = light(at(x, y));
            decorated = std::abs(here - light(at(x + kStep, y))) >= kDecorStep ||
                        (at(x, y + kStep)[3] == 255 &&
                         std::abs(here - light(at(x, y + kStep))) >= kDecorStep);
        }
        if (!decorated) continue;
        const int from = static_cast<int>(std::floor(frame.y0 + static_cast<float>(y) * sy));
        const int to = static_cast<int>(std::ceil(frame.y0 + static_cast<float>(y + 1) * sy));
        for (int r = std::max(from, 0); r < std::min(to, 768); ++r)
            rows[static_cast<size_t>(r)] = true;
    }
    return rows;
}

// No band of more than kBlankBand rows of a dialog's panel (the frame's
// solid pixels) holds nothing: no text or picture the dialog draws over it
// and no decoration of the frame's own picture.
inline void blankBandFaults(const DrawList& list, PictureAlpha& alpha,
                            std::vector<LayoutFault>& faults) {
    for (size_t f = 0; f < list.size(); ++f) {
        const DrawCall& frame = list[f];
        if (!isDialogFrame(frame)) continue;
        float fx0, fy0, fx1, fy1;
        if (!alpha.solidBox(frame, fx0, fy0, fx1, fy1)) continue;
        std::vector<bool> filled = decoratedRows(alpha, frame);
        for (const DrawCall* c : dialogCalls(list, f)) {
            float x0 = c->x0, y0 = c->y0, x1 = c->x1, y1 = c->y1;
            if (!c->text && !alpha.solidBox(*c, x0, y0, x1, y1)) continue;
            if (x1 <= fx0 || x0 >= fx1) continue;
            for (int r = std::max(static_cast<int>(y0), 0); r < std::min(static_cast<int>(y1), 768);
                 ++r)
                filled[static_cast<size_t>(r)] = true;
        }
        const int top = std::max(static_cast<int>(std::ceil(fy0)), 0);
        const int bottom = std::min(static_cast<int>(fy1), 768);
        for (int r = top; r < bottom;) {
            if (filled[static_cast<size_t>(r)]) {
                ++r;
                continue;
            }
            int end = r;
            while (end < bottom && !filled[static_cast<size_t>(end)])
                ++end;
            if (end - r > kBlankBand) {
                DrawCall band = frame;
                band.y0 = static_cast<float>(r), band.y1 = static_cast<float>(end);
                faults.push_back(
                    {"blank", band, frame,
                     "rows " + std::to_string(r) + " to " + std::to_string(end) + " hold nothing"});
            }
            r = end;
        }
    }
}

// Every fault of the frame: texts hidden by pictures drawn after them, and
// captions outside their buttons, leaving out what the game does on purpose.
inline std::vector<LayoutFault> layoutFaults(const DrawList& list, PictureAlpha& alpha) {
    std::vector<LayoutFault> faults;
    for (const CoveredText& c : coveredTexts(list, alpha, coverOnPurpose))
        faults.push_back({"cover", c.text, c.picture});
    for (const StrayCaption& c : captionsOutsideButtons(list, alpha, buttonPictures()))
        faults.push_back({"caption", c.caption, c.button});
    dialogTitleFaults(list, alpha, faults);
    dialogButtonFaults(list, alpha, faults);
    blankBandFaults(list, alpha, faults);
    panelMarginFaults(list, alpha, faults);
    return faults;
}
