/*
 * Draws the level-details dialog for the current player's selected level. It shows a medium frame
 * with the level's label as title and a preview of the level. Levels 1 to 100 also get their best
 * time and its holder. Two buttons close the dialog or start the level.
 */
#include "app/dialog_level_details.h"

#include "app/besttimes.h"
#include "app/display_setup.h"
#include "app/player_slots.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/roadmap_waypoints.h"
#include "app/ui_pictures.h"
#include "app/widgets.h"
#include "match3/board_drawing.h"
#include "match3/preview.h"

namespace {
constexpr int kSmallButton = 3;
constexpr float kFrameY = 391; // the frame's centre, a little below the screen's
} // namespace

int popup_leveldetails() {
    // Nothing is drawn without a valid current player and a profile in that slot.
    if (gCurPl < 0 || gCurPl > 9 || !gPlayers[gCurPl]) return 0;
    TSpieler& player = *gPlayers[gCurPl];
    const int level = player.levelSelected;
    const float halfH = gImgPopupMedium.H / 2;
    gImgPopupMedium.PaintXY(512, kFrameY);
    const Text label = level_label(level);
    // 55 below the top the frame has when centred on the screen: 48 below
    // its top as drawn, in the frame's title band
    gFontDialog.DrawText(label, static_cast<float>(512 - gFontDialog.GetTxtWidth(label) / 2),
                         384 - halfH + 55, 1, 0);
    draw_level_preview(level, item_image_for_level(level, level));
    if (level >= 1 && level <= 100) {
        if (gBestTime[level] == -1)
            draw_text_centered_lines(gTexts.getValue(u"nobesttime"), gFontText, 512,
                                     384 + halfH + 150);
        else
            draw_text_centered_lines(gTexts.getValue(u"besttime") + u" " +
                                         time_to_string(gBestTime[level]) + u" " +
                                         gTexts.getValue(u"by") + u" " + gBestName[level],
                                     gFontText, 512, 384 + halfH - 150);
    }
    if (text_button(412, 604, kSmallButton, kLayerDialog, gTexts.getValue(u"back")) ==
        kButtonClicked)
        gPopupDirection = kPopupClosing;
    // A click starts the selected level for this player through start_selected_level.
    if (text_button(612, 604, kSmallButton, kLayerDialog, gTexts.getValue(u"play")) ==
        kButtonClicked)
        start_selected_level(player);
    return 0;
}
