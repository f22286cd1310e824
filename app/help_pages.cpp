// These holders are defined with the menu's pictures (app/menu_pictures.cpp).
#include "app/help_pages.h"

#include "app/display_setup.h"
#include "app/menu_pictures.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/screen_loadscreen.h"
#include "app/widgets.h"
#include "match3/board_pictures.h"
#include "match3/effect_pictures.h"
#include "match3/game_screen.h"
#include "platform/render2d.h"

#include <initializer_list>
#include <utility>

namespace {
constexpr int kSmallButton = 3;
// The last page number; on it the Next button gets layer -1 instead of the dialog layer.
constexpr int kPages = 5;
// The level tick stands still at this value during the automatic help.
constexpr int kAutoHelpTick = 36;
// Item picture numbers in gImgItem; the bomb is also drawn alone on page 5.
constexpr int kStonePicture = 7;
constexpr int kBombPicture = 10;

// Centres of the twelve places between neighbouring cells, from the middle cell.
constexpr int kArrowDX[12] = {-24, 24, -48, 0, 48, -24, 24, -48, 0, 48, -24, 24};
// The twelve places run row by row: 1 and 2 lie between the top row's cells, 3 to 5 between the
// first and second rows, and so on. For example, place 3 at (-48, -24) sits halfway between cell 1
// at (-48, -48) and cell 4 at (-48, 0).
constexpr int kArrowDY[12] = {-48, -48, -24, -24, -24, 0, 0, 24, 24, 24, 48, 48};

// The cell index c counts from 0 here. Its column is c % 3 and its row is c / 3, shifted by one so
// that the middle cell sits on (x, y). For example, c = 5 gives x + 48 and y + 0.
float cell_x(const THelpDiagram& d, int c) {
    return static_cast<float>(d.x + 48 * (c % 3 - 1));
}
float cell_y(const THelpDiagram& d, int c) {
    return static_cast<float>(d.y + 48 * (c / 3 - 1));
}

// Glow n of the effect pictures; nothing is drawn when effect_picture returns no picture.
void draw_glow(int n, float x, float y) {
    if (TBild* glow = effect_picture(gImgGlo, 10, n)) glow->PaintXY(x, y);
}

// A diagram from its rows of items, the cells marked, the cells with moss or
// glow, the arrows as (place, picture) and the hand's cell, all counted from 1.
struct DiagramSpec {
    // Centre of the middle cell, copied as is.
    int x, y;
    // Nine item picture numbers, row by row from the top left; 0 leaves the cell empty.
    int items[9];
    std::initializer_list<int> marked;
    std::initializer_list<std::pair<int, int>> moss;
    std::initializer_list<std::pair<int, int>> arrows;
    int hand;
};
// Converts the 1-based entries of the lists to the 0-based arrays. Any field not named in the spec
// keeps the zero default of THelpDiagram. Entries must lie in 1 to 9, or 1 to 12 for arrow places,
// because they index the fixed arrays unchecked.
THelpDiagram diagram(const DiagramSpec& s) {
    THelpDiagram d;
    d.x = s.x;
    d.y = s.y;
    for (int c = 0; c < 9; ++c)
        d.item[c] = s.items[c];
    for (int c : s.marked)
        d.mark[c - 1] = 1;
    for (auto [c, v] : s.moss)
        d.moss[c - 1] = v;
    for (auto [slot, picture] : s.arrows)
        d.arrow[slot - 1] = picture;
    d.hand = s.hand;
    return d;
}

// The chain of a column and the bottom row: down, down, right, right.
constexpr std::pair<int, int> kL3 = {3, 3}, kL8 = {8, 3}, kL11 = {11, 1}, kL12 = {12, 1};

// The tables are built on the first call and kept. Page 4 has no diagrams; every page other than
// 1, 2 and 3 gets the page 5 table. The index n is not checked, so callers stay within each
// table's size: 2, 3, 4 and 2.
const THelpDiagram& page_diagram(int page, int n) {
    // The first diagram marks the column and bottom row of 3s with the chain arrows, with moss on
    // cells 2 and 5 and glow 3 on cell 8. The second repeats it with the marked cells empty and
    // only the moss left.
    static const THelpDiagram kPage1[] = {
        diagram({257,
                 284,
                 {3, 2, 1, 3, 1, 2, 3, 3, 3},
                 {1, 4, 7, 8, 9},
                 {{2, 1}, {5, 1}, {8, 3}},
                 {kL3, kL8, kL11, kL12},
                 9}),
        diagram({767, 284, {0, 2, 1, 0, 1, 2, 0, 0, 0}, {1}, {{2, 1}, {5, 1}}, {}, 9}),
    };
    static const THelpDiagram kPage2[] = {
        diagram({252, 350, {2, 1, 2, 3, 3, 1, 2, 1, 3}, {6, 9}, {}, {{10, 4}}, 9}),
        diagram({512,
                 350,
                 {1, 2, 3, 1, 3, 2, 1, 1, 1},
                 {1, 4, 7, 8, 9},
                 {},
                 {kL3, kL8, kL11, kL12},
                 9}),
        diagram({772, 350, {1, 3, 1, 3, 1, 2, 1, 2, 2}, {6, 8, 9}, {}, {}, 9}),
    };
    // The last diagram has no items; its moss list puts a glow picture on each of the nine cells.
    static const THelpDiagram kPage3[] = {
        diagram({192,
                 270,
                 {4, 2, 1, 4, 1, 2, 4, 4, 4},
                 {1, 4, 7, 8, 9},
                 {},
                 {kL3, kL8, kL11, kL12},
                 9}),
        diagram({832, 270, {3, 2, 1, 3, 1, 2, kBombPicture, 3, 2}, {}, {}, {}, 0}),
        diagram({192,
                 465,
                 {3, 2, 1, 3, 1, 2, kBombPicture, 3, 2},
                 {1, 4, 7, 8},
                 {},
                 {kL3, kL8, kL11},
                 8}),
        diagram({832,
                 465,
                 {},
                 {},
                 {{1, 6}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 5}, {8, 2}, {9, 4}},
                 {},
                 0}),
    };
    // The second diagram shows glow 7 on the middle cell, where the first diagram has the stone.
    static const THelpDiagram kPage5[] = {
        diagram({192, 280, {1, 2, 3, 1, kStonePicture, 2, 1, 0, 1}, {1, 4, 7}, {}, {kL3, kL8}, 7}),
        diagram({832, 280, {4, 2, 3, 1, 0, 2, 2, 0, 1}, {}, {{5, 7}}, {}, 0}),
    };
    switch (page) {
    case 1:
        return kPage1[n];
    case 2:
        return kPage2[n];
    case 3:
        return kPage3[n];
    default:
        return kPage5[n];
    }
}

// Draws diagrams 0 to count - 1 of the page, in table order.
void draw_diagrams(int page, int count) {
    for (int n = 0; n < count; ++n)
        draw_help_diagram(page_diagram(page, n));
}

// Centres each line of the text on x = 512, starting at height y.
void page_text(const char16_t* key, TBitmapFont& font, float y) {
    draw_text_centered_lines(gTexts.getValue(key), font, 512, y);
}

void draw_page1() {
    draw_popup_frame(2, gTexts.getValue(u"helpdirttitle"));
    page_text(u"helpdirttext", gFontText, 390);
    draw_help_diagram(page_diagram(1, 0));
    gImgHelpTileExpl.PaintXY(257, 332);
    gImgUiTopFull.PaintXY(512, 234);
    setDrawScale(1, 1);
    // Five items growing from half size to full size.
    for (int i = 1; i <= 5; ++i) {
        // The scale grows from 0.6 at i = 1 to 1.0 at i = 5, while x runs from 561 to 657 and y
        // from 244 to 284. The loop ends at scale 1.0, so the diagram after it draws at full size.
        const float s = 0.5f + 0.1f * static_cast<float>(i);
        setDrawScale(s, s);
        gImgItem[3].PaintXY(static_cast<float>(537 + 24 * i), static_cast<float>(234 + 10 * i));
    }
    draw_help_diagram(page_diagram(1, 1));
}

void draw_page2() {
    draw_popup_frame(2, gTexts.getValue(u"helpgametypestitle"));
    setDrawScale(1, 1);
    page_text(u"helpgametypestext", gFontText24, 190);
    // Caption i belongs to diagram i of page 2 and is centred under it at its x, at height 440.
    const char16_t* captions[] = {u"helpswapmode", u"helpchainmode", u"helpgroupmode"};
    for (int n = 0; n < 3; ++n) {
        const THelpDiagram& d = page_diagram(2, n);
        draw_help_diagram(d);
        draw_text_centered_lines(gTexts.getValue(captions[n]), gFontText24, static_cast<float>(d.x),
                                 440);
    }
    setDrawScale(1, 1);
}

void draw_page3() {
    setDrawScale(1, 1);
    draw_popup_frame(2, gTexts.getValue(u"helpbombstitle"));
    page_text(u"helpbombstext", gFontText, 170);
    draw_diagrams(3, 4);
    gImgBombflare.PaintXY(784, 513);
}

void draw_page4() {
    struct Panel {
        float canvasX, canvasY, holderX, holderY, puX, puY;
    };
    // One panel per power-up. Entry n - 1 places the canvas, the holder and the power-up picture
    // for power-up n.
    static constexpr Panel kPanels[4] = {
        {147, 254, 147, 248, 211, 296},
        {867, 254, 872, 248, 936, 296},
        {147, 510, 147, 504, 211, 552},
        {867, 510, 872, 504, 936, 552},
    };
    draw_popup_frame(2, gTexts.getValue(u"helppustitle"));
    page_text(u"helppustext", gFontText24, 190);
    setDrawScale(1, 1);
    // Runs from 1 because gImgPuHolder and gImgPuItem are indexed by the power-up number 1 to 4.
    for (int n = 1; n <= 4; ++n) {
        const Panel& p = kPanels[n - 1];
        gImgCharCanvas.PaintXY(p.canvasX, p.canvasY);
        gImgPuHolder[n].PaintXY(p.holderX, p.holderY);
        gImgPuItem[n].PaintXY(p.puX, p.puY);
    }
    setDrawScale(1, 1);
}

void draw_page5() {
    draw_popup_frame(2, gTexts.getValue(u"helpstonetitle"));
    page_text(u"helpstonetext", gFontText, 190);
    draw_diagrams(5, 2);
    gImgHelpStoneExpl.PaintXY(832, 280);
    gImgItem[kBombPicture].PaintXY(192, 480);
    gImgCharCanvas.PaintXY(827, 486);
    gImgPuHolder[2].PaintXY(832, 480);
}

// A page outside 1 to 5 draws nothing, though popup_help still draws the buttons.
void draw_page(int page) {
    switch (page) {
    case 1:
        return draw_page1();
    case 2:
        return draw_page2();
    case 3:
        return draw_page3();
    case 4:
        return draw_page4();
    case 5:
        return draw_page5();
    default:
        return;
    }
}

// OK also reacts to Escape and Enter. Back and Next are only offered when the help was opened from
// the menu and is not the automatic help.
void page_buttons() {
    const int ok = text_button(512, 610, kSmallButton, kLayerDialog, gTexts.getValue(u"ok"));
    if (popup_button_acts(ok, kPopupKeyEscape | kPopupKeyEnter)) {
        // During the automatic help, the first OK turns from page 1 to page 2 and a second OK
        // closes. There is no Back or Next, so this is the only way to reach page 2.
        if (gLevelTick == kAutoHelpTick && gHelpPage == 1)
            gHelpPage = 2;
        else
            gPopupDirection = kPopupClosing;
    }
    if (gLevelTick == kAutoHelpTick || gHelpFromMenu != 1) return;
    // On page 1, Back gets layer -1 instead of the dialog layer.
    const int back = text_button(312, 610, kSmallButton, gHelpPage > 1 ? kLayerDialog : -1,
                                 gTexts.getValue(u"back"));
    if (back == kButtonClicked) --gHelpPage;
    const int next = text_button(712, 610, kSmallButton, gHelpPage < kPages ? kLayerDialog : -1,
                                 gTexts.getValue(u"next"));
    if (next == kButtonClicked) ++gHelpPage;
}
} // namespace

// Draws in layers: the 3x3 board, the moss, the glows at half scale, the items, then the marks and
// arrows, and the hand last. The item and arrow numbers outside their picture ranges (1 to 29 and
// 1 to 6) are skipped. The scale is left at 1.
int draw_help_diagram(const THelpDiagram& d) {
    const float alpha = getDrawAlpha();
    gImgNiner.PaintXY(static_cast<float>(d.x), static_cast<float>(d.y));
    for (int c = 0; c < 9; ++c)
        if (d.moss[c] == 1) gImgMoss.PaintXY(cell_x(d, c), cell_y(d, c));
    setDrawScale(0.5f, 0.5f);
    for (int c = 0; c < 9; ++c)
        if (d.moss[c] > 1) draw_glow(d.moss[c], cell_x(d, c), cell_y(d, c));
    setDrawScale(1, 1);
    for (int c = 0; c < 9; ++c)
        if (d.item[c] > 0 && d.item[c] < 30)
            gImgItem[d.item[c]].PaintXY(cell_x(d, c), cell_y(d, c));
    // Marks and arrows are drawn at three quarters of the alpha in force, which is put back right
    // after.
    setDrawAlpha(alpha * 0.75f);
    for (int c = 0; c < 9; ++c)
        if (d.mark[c] == 1) gImgCellMark.PaintXY(cell_x(d, c), cell_y(d, c));
    for (int a = 0; a < 12; ++a)
        if (d.arrow[a] > 0 && d.arrow[a] < 7)
            gImgArrow[d.arrow[a]].PaintXY(static_cast<float>(d.x + kArrowDX[a]),
                                          static_cast<float>(d.y + kArrowDY[a]));
    setDrawAlpha(alpha);
    // The hand is drawn 38 pixels right of and below the centre of its 1-based cell.
    if (d.hand >= 1 && d.hand <= 9)
        gImgCursor.PaintXY(cell_x(d, d.hand - 1) + 38, cell_y(d, d.hand - 1) + 38);
    return 0;
}

// Runs every frame. A page change made by the buttons is first drawn on the next frame, because
// the page has already been drawn.
int popup_help() {
    draw_page(gHelpPage);
    page_buttons();
    return 0;
}
