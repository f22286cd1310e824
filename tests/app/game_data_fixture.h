// A state fixture that runs in the game's own data folder: a 1024x768
// display, a save folder in the temporary folder, the data folder as the
// working folder until the test ends, and the game's text table.
#pragma once

#include "app/program_state.h"
#include "framework/language_file.h"
#include "platform/display.h"
#include "tests/app/state_fixture.h"

class GameDataFixture : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
        use_save_folder();
        enter_folder(FRIMBEL_GAME_DIR);
        gTexts = vurkTLanguageFile();
        gTexts.loadFromDisk(u"data/texts/codetexts.txt", u"=");
    }
};
