// The data set as the game reads it: fonts, texts and sounds load with the
// game's own readers from the built working folder.
#include "bitmapfont/bitmap_font.h"
#include "framework/language_file.h"
#include "platform/audio.h"
#include "platform/filesystem.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {
// Checks that the built data set loads through the game's own readers. The fixture moves into the
// game folder before each test, so every relative "data/..." path below resolves there. Fonts must
// report loaded with a positive width and height. The text table's keys are parsed from its source
// lines, and each must resolve through the language file to a defined value. Every effect and
// looped track must load, start playing on a channel, and stop.
class DataSet : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(chdir(FRIMBEL_GAME_DIR), 0) << FRIMBEL_GAME_DIR; }
};

// The keys of the text table, read from its source lines.
std::vector<Text> keys_of(const Text& whole) {
    // Collects the text before each "=" on a line, trimmed; blank lines and lines starting with
    // '#' give no key.
    std::vector<Text> keys;
    for (const Text& line : splitText(whole, u"\r")) {
        Text entry = trimBlanks(line);
        if (entry.empty() || entry[0] == u'#') continue;
        // The search starts at position 1, and only a positive result counts as a key line; a line
        // with no "=" is skipped.
        int eq = findTextFrom(entry, u"=", 1);
        if (eq > 0) keys.push_back(trimBlanks(leftPart(entry, eq - 1)));
    }
    return keys;
}
} // namespace

TEST_F(DataSet, EveryFontLoadsCompletely) {
    for (const char16_t* file : {u"qv_titel", u"qv_button2", u"qv_text", u"qv_dialog", u"qv_win",
                                 u"qv_text_24", u"qv_headbar", u"qv_victory"}) {
        TBitmapFont font;
        // The second argument is passed as it stands for each font.
        font.Load(Text(u"data/fonts/") + file + u".fmf", 2);
        EXPECT_EQ(font.FontLoaded(), 1) << toUtf8(file);
        // The sample mixes Latin letters, digits and non-ASCII characters, so a zero width would
        // mean an unusable glyph table.
        EXPECT_GT(font.GetTxtWidth(u"Frimbel 0123 \u00e4\u00df"), 0) << toUtf8(file);
        EXPECT_GT(font.GetFontHeight(), 0) << toUtf8(file);
    }
}

TEST_F(DataSet, EveryTextKeyIsDefined) {
    const Text path = u"data/texts/codetexts.txt";
    bool ok = false;
    std::vector<Text> keys = keys_of(loadWholeText(path, &ok));
    ASSERT_TRUE(ok);
    // The fixed count catches a key line that is dropped, added or no longer parsed.
    EXPECT_EQ(keys.size(), 71u);
    vurkTLanguageFile texts;
    texts.loadFromDisk(path, u"=");
    for (const Text& key : keys) {
        Text value = texts.getValue(key);
        EXPECT_FALSE(value.empty()) << toUtf8(key);
        // Fails the key when "_UNDEF_" is found at position 1, the search's start.
        EXPECT_NE(findTextFrom(value, u"_UNDEF_", 1), 1) << toUtf8(key);
    }
}

TEST_F(DataSet, EverySoundAndTrackDecodes) {
    const std::vector<std::pair<Text, int>> clips = {
        {u"data/sound/enterping.ogg", 0},
        {u"data/sound/button.ogg", 0},
        {u"data/sound/mark1.ogg", 0},
        {u"data/sound/mark2.ogg", 0},
        {u"data/sound/turnup.ogg", 0},
        {u"data/sound/turndown.ogg", 0},
        {u"data/sound/nomove.ogg", 0},
        {u"data/sound/hint.ogg", 0},
        {u"data/sound/match.ogg", 0},
        {u"data/sound/pucollect.ogg", 0},
        {u"data/sound/pustart.ogg", 0},
        {u"data/sound/puno.ogg", 0},
        {u"data/sound/laypart.ogg", 0},
        {u"data/sound/bomb.ogg", 0},
        {u"data/sound/bombplaced.ogg", 0},
        {u"data/sound/obstacle.ogg", 0},
        {u"data/sound/removetile.ogg", 0},
        {u"data/sound/sweep.ogg", 0},
        {u"data/sound/icecrack.ogg", 0},
        {u"data/sound/grumboappears.ogg", 0},
        {u"data/sound/grumbohit.ogg", 0},
        {u"data/sound/grumbomiss.ogg", 0},
        {u"data/music/titel.ogg", kSoundLoop},
        {u"data/music/roadmap.ogg", kSoundLoop},
        {u"data/music/introstory.ogg", kSoundLoop},
        {u"data/music/ingame1.ogg", kSoundLoop},
        {u"data/music/ingame2.ogg", kSoundLoop},
        {u"data/music/ingame3.ogg", kSoundLoop},
        {u"data/music/win.ogg", kSoundLoop},
    };
    // ASSERT ends the whole test at the first clip that fails to load; music is loaded with
    // kSoundLoop, effects with no flags.
    for (const auto& [path, flags] : clips) {
        SoundClip clip = loadSoundClip(path, flags);
        ASSERT_TRUE(clip) << toUtf8(path);
        AudioChannel ch = playSoundOnChannel(clip);
        EXPECT_TRUE(isChannelPlaying(ch)) << toUtf8(path);
        // Each channel is stopped before the next clip is tried.
        stopAudioChannel(ch);
    }
}
