/*
 * Loads the text table from its file, then counts the listed game text keys that are empty in the
 * current language, and traces that count when it is above 0.
 */
#include "app/game_texts.h"

#include "app/program_state.h"
#include "app/trace.h"

namespace {
const Text kTextsPath = u"data/texts/codetexts.txt";
} // namespace

int load_game_texts() {
    gTexts.loadFromDisk(kTextsPath, u"=");
    int missing = 0;
    for (std::u16string_view key : kGameTextKeys)
        if (textMapGet(gTexts.lang, Text(key)).empty()) ++missing;
    if (missing > 0)
        trace(u"Texttabelle unvollstaendig, " + intToText(missing) + u" Schluessel fehlen: " +
              kTextsPath);
    return 0;
}
