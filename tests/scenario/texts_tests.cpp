// The text table from a cold start: a table cut short is traced once with
// its file and the number of keys it leaves without a text, and the main
// menu still draws what the table answers for each of its keys.
#include "app/game_texts.h"
#include "tests/scenario/game_with_file.h"
#include "tests/scenario/headless_run.h"
#include "tests/support/draw_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr int kWatchdogExit = 3;
const std::string kTable = "data/texts/codetexts.txt";
const std::string kIncomplete = "Texttabelle unvollstaendig";

std::string table_bytes() {
    std::ifstream in(std::string(FRIMBEL_GAME_DIR) + "/" + kTable, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How many of the game's keys have no "key=" entry at the start of a line.
int keys_without_entry(const std::string& table) {
    int missing = 0;
    for (std::u16string_view key : kGameTextKeys) {
        const std::string entry = "\n" + std::string(key.begin(), key.end()) + "=";
        if (table.find(entry) == std::string::npos) ++missing;
    }
    return missing;
}

// The trace lines (without frame and number) that speak of an incomplete
// text table.
std::vector<std::string> incomplete_lines(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(": " + kIncomplete);
        if (at != std::string::npos) lines.push_back(line.substr(at + 2));
    }
    return lines;
}

// Runs from a cold start with this text table, the splash pages skipped by
// a held Escape, to the main menu, and captures it.
struct MenuRun {
    HeadlessRun run;
    std::string trace;
    DrawList menu;

    explicit MenuRun(const std::string& table) {
        const GameWithFile game(kTable, table);
        const std::string script = "at 10: keydown 27\nat 12: keyup 27\n"
                                   "at 20: keydown 27\nat 22: keyup 27\n"
                                   "at 500: capture menu\n";
        EXPECT_EQ(run.run({"--data", game.dir(), "--script", run.script(script), "--render",
                           "captures", "--drawlog", "--max-frames", "510"}),
                  kWatchdogExit);
        trace = run.log("trace.log");
        menu = readDrawList(run.out() + "/menu.draws");
    }
};

TEST(TextsScenario, TableCutShortIsTracedOnceWithItsFileAndMissingKeys) {
    const std::string cut = table_bytes().substr(0, 708);
    const int missing = keys_without_entry(cut);
    ASSERT_GT(missing, 0);
    ASSERT_LT(missing, static_cast<int>(kGameTextKeys.size()));
    MenuRun r(cut);
    EXPECT_EQ(incomplete_lines(r.trace),
              std::vector<std::string>{kIncomplete + ", " + std::to_string(missing) +
                                       " Schluessel fehlen: " + kTable})
        << r.trace;

    // The menu goes on with what the table answers: its keys' undefined
    // texts, upper-cased on the large buttons, beside the texts it still has.
    ASSERT_FALSE(r.menu.empty());
    EXPECT_EQ(r.menu[0].fileName(), "menubgalt.jpg");
    EXPECT_TRUE(buttonWithCaption(r.menu, "buttonlarge.png", 517, 573, "_UNDEF_STARTGAME"));
    EXPECT_TRUE(buttonWithCaption(r.menu, "buttonlarge.png", 517, 668, "_UNDEF_OPTIONS"));
    EXPECT_TRUE(buttonWithCaption(r.menu, "buttonsmall.png", 95, 740, "_UNDEF_player"));
    EXPECT_TRUE(buttonWithCaption(r.menu, "buttonsmall.png", 755, 740, "Credits"));
}

TEST(TextsScenario, WholeTableLeavesNoSuchTrace) {
    MenuRun r(table_bytes());
    EXPECT_EQ(incomplete_lines(r.trace), std::vector<std::string>{}) << r.trace;
    ASSERT_FALSE(r.menu.empty());
    EXPECT_EQ(r.menu[0].fileName(), "menubgalt.jpg");
    EXPECT_TRUE(buttonWithCaption(r.menu, "buttonlarge.png", 517, 573, "START GAME"));
    EXPECT_TRUE(buttonWithCaption(r.menu, "buttonsmall.png", 95, 740, "Player"));
}

} // namespace
