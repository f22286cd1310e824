// The start-up's reading of the text table: a table that leaves keys the
// game asks for without a text is traced once with its file and their
// number; the table answers as it always does.
#include "tests/app/state_fixture.h"

#include "app/game_texts.h"
#include "app/program_state.h"

#include <set>

namespace {

// A table with every key the game asks for, but for those in `without`,
// which have no entry, and those in `empty`, which have an empty text.
std::string table_of(const std::set<std::u16string_view>& without,
                     const std::set<std::u16string_view>& empty) {
    std::string text = "# every key\r\n";
    for (std::u16string_view key : kGameTextKeys) {
        if (without.count(key)) continue;
        text += toUtf8(Text(key)) + (empty.count(key) ? "=" : "=some text") + "\r\n";
    }
    return text;
}

struct TableCase {
    const char* name;
    bool present; // false: no file at all
    std::set<std::u16string_view> without, empty;
    int missing; // 0: no trace line
};

const TableCase kTableCases[] = {
    {"WholeTable", true, {}, {}, 0},
    {"OneKeyWithoutEntry", true, {u"yes"}, {}, 1},
    {"KeysWithoutEntry", true, {u"startgame", u"yes", u"alllevelsdone"}, {}, 3},
    {"EmptyTextsCountAsMissing", true, {u"options"}, {u"player", u"welcome"}, 3},
    {"NoFile", false, {}, {}, static_cast<int>(kGameTextKeys.size())},
};

class GameTexts : public StateFixture, public ::testing::WithParamInterface<TableCase> {};

TEST_P(GameTexts, TracesTheKeysLeftWithoutTextOnce) {
    const TableCase& c = GetParam();
    enter_temp_folder();
    temp.makeDirs("data/texts");
    if (c.present) temp.writeFile("data/texts/codetexts.txt", table_of(c.without, c.empty));
    gTexts = vurkTLanguageFile();
    load_game_texts();

    // Undefined texts answer as ever; the others keep their text.
    for (std::u16string_view key : kGameTextKeys) {
        const bool defined = c.present && !c.without.count(key) && !c.empty.count(key);
        EXPECT_EQ(gTexts.getValue(Text(key)), defined ? u"some text" : u"_UNDEF_" + Text(key))
            << toUtf8(Text(key));
    }
    std::vector<std::string> lines;
    std::istringstream in(log("trace.log"));
    for (std::string row; std::getline(in, row);)
        if (row.find("Texttabelle") != std::string::npos)
            lines.push_back(row.substr(row.find(": ") + 2));
    if (c.missing == 0) {
        EXPECT_EQ(lines, std::vector<std::string>{});
    } else {
        EXPECT_EQ(lines, std::vector<std::string>{"Texttabelle unvollstaendig, " +
                                                  std::to_string(c.missing) +
                                                  " Schluessel fehlen: data/texts/codetexts.txt"});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameTexts, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
