// These holders are defined with the menu's pictures (app/menu_pictures.cpp).
#include "app/dialogs_info.h"

#include "app/champions.h"
#include "app/display_setup.h"
#include "app/menu_pictures.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/widgets.h"
#include "platform/render2d.h"

namespace {
constexpr int kSmallButton = 3;
// Only the first seven ranks of the list are shown.
constexpr int kRanks = 7;

// The "ok" button that closes the dialog, also on Escape or Enter.
void ok_button(float y) {
    const int ok = text_button(512, y, kSmallButton, kLayerDialog, gTexts.getValue(u"ok"));
    if (popup_button_acts(ok, kPopupKeyEscape | kPopupKeyEnter)) gPopupDirection = kPopupClosing;
}

// The text drawn left-aligned at x minus half its width.
void draw_centred(TBitmapFont& font, const Text& text, int x, float y, int applyBlend) {
    // Integer halving truncates, so a text 101 wide starts at x minus 50.
    font.DrawText(text, static_cast<float>(x - font.GetTxtWidth(text) / 2), y, applyBlend, 0);
}
} // namespace

int popup_credits() {
    draw_popup_frame(1, gTexts.getValue(u"creditstitle"));
    draw_text_centered_lines(gTexts.getValue(u"creditstext"), gFontText, 512, 214);
    ok_button(610);
    return 0;
}

int popup_helproadmap() {
    setDrawScale(1, 1);
    draw_popup_frame(1, gTexts.getValue(u"helproadmaptitle"));
    draw_text_centered_lines(gTexts.getValue(u"helproadmaptext"), gFontText, 512, 226);
    ok_button(586);
    return 0;
}

int popup_champions() {
    // The ranking is rebuilt from the player slots in every frame the dialog is drawn.
    build_champion_list();
    setDrawScale(1, 1);
    draw_popup_frame(1, gTexts.getValue(u"champions"));
    draw_centred(gFontDialog, gTexts.getValue(u"rank"), 324, 193, 0);
    draw_centred(gFontDialog, gTexts.getValue(u"name"), 458, 193, 0);
    draw_centred(gFontDialog, gTexts.getValue(u"points"), 611, 193, 0);
    draw_centred(gFontDialog, gTexts.getValue(u"level"), 699, 193, 0);
    gImgScores.PaintXY(512, 392);
    for (int k = 1; k <= kRanks; ++k) {
        // Rows start at y 238 and are 46 apart, so rank 7 sits at 514.
        const float y = static_cast<float>(238 + 46 * (k - 1));
        draw_centred(gFontText, intToText(k), 323, y, 1);
        // A rank whose level is 0 or -1 shows dashes in all three columns.
        if (gRankLevel[k] > 0) {
            gFontText.DrawText(gRankName[k], 368, y, 1, 0);
            gFontText.DrawText(intToText(gRankPoints[k]), 654, y, 1, 2);
            draw_centred(gFontText, intToText(gRankLevel[k]), 697, y, 1);
        } else {
            for (int x : {368, 654, 697})
                draw_centred(gFontText, u"---", x, y, 1);
        }
    }
    ok_button(586);
    return 0;
}
