// Checks of the built text table (data/texts/codetexts.txt) against the
// places and fonts that draw each text, and of the splash configuration.
#include "fonts_fmf.h"

#include "app/game_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using dataset::FmfFont;

const std::string kData = FRIMBEL_GAME_DIR "/data/";

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32)
        --b;
    return s.substr(a, b - a);
}

std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
        parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
}

// The game's upper-casing: a-z and the Latin-1 small letters except the
// division sign.
std::string upper(std::string s) {
    for (char& ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) ch = char(c - 32);
    }
    return s;
}

struct Entry {
    std::string key, text;
};

// Reads the table the way the game does: pieces between CRs, trimmed, "#"
// comments skipped, key and text split at the first "=". Blank pieces are
// left out here.
std::vector<Entry> tableEntries() {
    std::vector<Entry> entries;
    for (const std::string& piece : split(fileText(kData + "texts/codetexts.txt"), "\r")) {
        const std::string line = trimmed(piece);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            entries.push_back({"", line});
        } else {
            entries.push_back({trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))});
        }
    }
    return entries;
}

std::map<std::string, std::string> table() {
    std::map<std::string, std::string> t;
    for (const Entry& e : tableEntries())
        t[e.key] = e.text;
    return t;
}

// The keys the game asks for.
const std::set<std::string> kKeys = [] {
    std::set<std::string> keys;
    for (std::u16string_view key : kGameTextKeys)
        keys.emplace(key.begin(), key.end());
    return keys;
}();

// The fonts that draw texts, with the horizontal kerning the game gives them.
struct Font {
    const char* file;
    double hkf;
};
const Font kTitle{"qv_titel.fmf", 3.0}, kButton{"qv_button2.fmf", 0.0}, kText{"qv_text.fmf", 0.0},
    kDialog{"qv_dialog.fmf", 1.0}, kText24{"qv_text_24.fmf", 1.0}, kVictory{"qv_victory.fmf", 1.0},
    kLoading{"qv_dialog.fmf", 3.0};

const FmfFont& fontOf(const Font& f) {
    return dataset::readFmfOnce(kData + "fonts/" + f.file);
}

int widthIn(const Font& f, const std::string& text) {
    return fontOf(f).width(text, f.hkf);
}

// Where a text is drawn: its font, the widest a line may be, whether it is
// upper-cased first, and for texts drawn as centred blocks ("%n" breaks the
// lines) the first line's y and the lowest y the block may reach.
struct Place {
    const char* key;
    Font font;
    int maxWidth;
    bool upperCased = false;
    int blockTop = -1; // -1: a single line, "%n" is not honoured
    int blockBottom = 0;
};

// Caption room on a button: its picture's width less the face's inset (4 on
// the small, 5 on the large button) and 8 pixels each side, less twice the 2
// pixels by which captions stand left of the button's centre.
constexpr int kSmallButton = 156 - 2 * 4 - 2 * 8 - 2 * 2;
constexpr int kLargeButton = 320 - 2 * 5 - 2 * 8 - 2 * 2;
constexpr int kSmallFrame = 400;  // text room in the small frame
constexpr int kExitFrame = 520;   // the small frame drawn 1.3 times as wide
constexpr int kMediumFrame = 560; // text room in the medium frame
constexpr int kBigFrame = 840;    // text room in the big frame
constexpr int kScreen = 1000;

const Place kPlaces[] = {
    {"alllevelsdone", kText, 400, false, 630, 768},
    {"back", kButton, kSmallButton},
    {"champions", kButton, kSmallButton},
    {"champions", kButton, kSmallButton, true}, // the main menu's bottom row
    {"champions", kDialog, kMediumFrame},
    {"clicktocontinue", kText, kScreen},
    {"continue", kButton, kSmallButton},
    {"credits", kButton, kSmallButton},
    {"credits", kButton, kSmallButton, true},
    {"creditstext", kText, kMediumFrame, false, 214, 582},
    {"creditstitle", kDialog, kMediumFrame},
    {"delete", kButton, kSmallButton},
    {"delete", kDialog, kSmallFrame},
    {"delplayersure", kText, kSmallFrame},
    {"delplayersure2", kText, kSmallFrame},
    {"end", kButton, kSmallButton},
    {"end", kButton, kSmallButton, true},
    {"enterplayername", kText, kSmallFrame},
    {"exitquestion", kDialog, kExitFrame},
    {"exitsave", kText, kExitFrame},
    {"exitsure", kText, kExitFrame},
    {"fullscreen", kText, 330},
    {"game", kDialog, 130},
    {"help", kButton, kSmallButton},
    {"helpbombstext", kText, 480, false, 170, 580},
    {"helpbombstitle", kDialog, kBigFrame},
    {"helpchainmode", kText24, 250, false, 440, 580},
    {"helpdirttext", kText, 860, false, 390, 580},
    {"helpdirttitle", kDialog, kBigFrame},
    {"helpgametypestext", kText24, 860, false, 190, 278},
    {"helpgametypestitle", kDialog, kBigFrame},
    {"helpgroupmode", kText24, 250, false, 440, 580},
    {"helppustext", kText24, 500, false, 190, 580},
    {"helppustitle", kDialog, kBigFrame},
    {"helproadmaptext", kText, kMediumFrame, false, 226, 556},
    {"helproadmaptitle", kDialog, kMediumFrame},
    {"helpstonetext", kText, 450, false, 190, 580},
    {"helpstonetitle", kDialog, kBigFrame},
    {"helpswapmode", kText24, 250, false, 440, 580},
    {"level", kDialog, 70},
    {"loading", kLoading, kScreen},
    {"loud", kText24, 110},
    {"menu", kButton, kSmallButton},
    {"menu", kDialog, kSmallFrame},
    {"music", kText, kMediumFrame},
    {"name", kDialog, 130},
    {"newgame", kButton, kSmallButton},
    {"newgame", kDialog, kSmallFrame},
    {"newgame2", kText, kSmallFrame},
    {"newgame3", kText, kSmallFrame},
    {"newgame4", kText, kSmallFrame},
    {"newplayer", kButton, kSmallButton},
    {"newplayer", kDialog, kSmallFrame},
    {"next", kButton, kSmallButton},
    {"no", kButton, kSmallButton},
    {"nobesttime", kText24, 420},
    {"ok", kButton, kSmallButton},
    {"options", kButton, kSmallButton},
    {"options", kButton, kLargeButton, true},
    {"options", kDialog, kMediumFrame},
    {"pause", kTitle, kScreen},
    {"play", kButton, kSmallButton},
    {"player", kButton, kSmallButton},
    {"player", kButton, kSmallButton, true},
    {"player", kDialog, 200},
    {"playermenu", kDialog, kMediumFrame},
    {"points", kDialog, 100},
    {"pointsinthisgame", kVictory, kScreen},
    {"quiet", kText24, 110},
    {"rank", kDialog, 100},
    {"resumegame", kButton, kSmallButton},
    {"resumegame", kDialog, kSmallFrame},
    {"roadmap", kButton, kSmallButton},
    {"sound", kText, kMediumFrame},
    {"startgame", kButton, kSmallButton},
    {"startgame", kButton, kLargeButton, true},
    {"wantresume", kText, kSmallFrame},
    {"wantresume2", kText, kSmallFrame},
    {"yes", kButton, kSmallButton},
};

// The lines of a text as its place draws them.
std::vector<std::string> linesAt(const Place& p, const std::string& text) {
    const std::string shown = p.upperCased ? upper(text) : text;
    return p.blockTop >= 0 ? split(shown, "%n") : std::vector<std::string>{shown};
}

TEST(TextTable, IsCopiedByteForByteWithCrLfLineEnds) {
    const std::string text = fileText(kData + "texts/codetexts.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text, fileText(TEXTS_ASSETS "/texts/codetexts.txt"));
    // Entries are split at CR; a file without CRs would be one entry.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        } else if (c == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        } else {
            // No byte-order mark, no control characters: one Latin-1 character per byte.
            EXPECT_TRUE(c >= 32 && (c < 127 || c >= 160)) << "byte " << int(c) << " at " << i;
        }
    }
}

TEST(TextTable, DefinesEveryKeyOfTheGameOnce) {
    std::map<std::string, int> seen;
    for (const Entry& e : tableEntries()) {
        EXPECT_FALSE(e.key.empty()) << "a line without key: " << e.text;
        EXPECT_FALSE(e.text.empty()) << "an empty text reads as undefined: " << e.key;
        EXPECT_TRUE(kKeys.count(e.key)) << "a key the game never asks for: " << e.key;
        ++seen[e.key];
    }
    for (const std::string& key : kKeys)
        EXPECT_EQ(seen[key], 1) << key;
}

TEST(TextTable, TextsFitTheirPlaces) {
    const auto t = table();
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(std::string(p.key) + " in " + p.font.file);
        ASSERT_EQ(fontOf(p.font).error, "");
        ASSERT_TRUE(t.count(p.key));
        const std::string& text = t.at(p.key);
        const std::vector<std::string> lines = linesAt(p, text);
        if (p.blockTop < 0) {
            EXPECT_EQ(text.find("%n"), std::string::npos) << "drawn literally here";
        } else {
            EXPECT_LE(p.blockTop + int(lines.size()) * fontOf(p.font).height(), p.blockBottom);
        }
        for (const std::string& line : lines) {
            EXPECT_LE(widthIn(p.font, trimmed(line)), p.maxWidth) << line;
        }
    }
}

TEST(TextTable, EveryCharacterHasAGlyphInItsFont) {
    const auto t = table();
    for (const Place& p : kPlaces) {
        const FmfFont& font = fontOf(p.font);
        ASSERT_EQ(font.error, "");
        for (const std::string& line : linesAt(p, t.at(p.key)))
            for (unsigned char c : line)
                EXPECT_NE(font.find(c, "FACE"), nullptr)
                    << p.key << ": code " << int(c) << " in " << p.font.file;
    }
}

// The widest name a player can enter: a new character is taken only while
// the name measures under 140 pixels in the text font, up to 12 characters.
std::string widestName(const Font& shownIn, bool upperCased) {
    std::string widest;
    for (int c = 33; c <= 255; ++c) {
        if (c > 126 && c < 160) continue;
        std::string name;
        while (name.size() < 12 && widthIn(kText, name) < 140)
            name.push_back(char(c));
        const std::string shown = upperCased ? upper(name) : name;
        if (widthIn(shownIn, shown) > widthIn(shownIn, widest)) widest = shown;
    }
    return widest;
}

TEST(TextTable, ComposedLinesFit) {
    const auto t = table();
    const std::string welcome = upper(t.at("welcome"));
    EXPECT_EQ(welcome.find("%N"), std::string::npos) << "upper-cased, %n cannot break";
    EXPECT_LE(widthIn(kTitle, welcome + " " + upper(t.at("defaultplayer"))), 900);
    EXPECT_LE(widthIn(kTitle, welcome + " " + widestName(kTitle, true)), 1024);

    // The map sign, as wide as the small frame.
    const std::string best =
        t.at("besttime") + " 00:59:59 " + t.at("by") + " " + widestName(kText24, false);
    EXPECT_LE(widthIn(kText24, best), 420) << best;
    const std::string label = t.at("week") + " 10 - " + t.at("game") + " 10";
    EXPECT_LE(widthIn(kDialog, label), 420) << label;
    EXPECT_LE(widthIn(kText, label), 420) << label;

    // Champion headers, each centred on its column, must not touch.
    const std::pair<const char*, int> columns[] = {
        {"rank", 324}, {"name", 458}, {"points", 611}, {"level", 699}};
    for (size_t i = 0; i + 1 < std::size(columns); ++i) {
        const int halfLeft = widthIn(kDialog, t.at(columns[i].first)) / 2;
        const int halfRight = widthIn(kDialog, t.at(columns[i + 1].first)) / 2;
        EXPECT_LE(columns[i].second + halfLeft + 8, columns[i + 1].second - halfRight)
            << columns[i].first << " / " << columns[i + 1].first;
    }
}

TEST(TextTable, NoNameFitsTheNameField) {
    const std::string noname = table().at("noname");
    // Names are kept in 12-byte fields of the best-times file.
    EXPECT_LE(noname.size(), 12u);
    EXPECT_FALSE(trimmed(noname).empty());
    EXPECT_LT(widthIn(kText, noname), 140);
}

// The splash pages as the game reads them: at most 29 lines, key in the
// first four characters, the value from the sixth, ";---" for the next page.
struct SplashPage {
    std::string file, time, skip;
};

std::vector<SplashPage> splashPages(const std::string& text) {
    std::vector<SplashPage> pages(1);
    std::vector<std::string> lines = split(text, "\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    lines.resize(std::min<size_t>(lines.size(), 29));
    for (std::string line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string key = line.substr(0, 4);
        const std::string value = line.size() > 5 ? line.substr(5) : "";
        if (key == "file") pages.back().file = value;
        if (key == "time") pages.back().time = value;
        if (key == "skip") pages.back().skip = value;
        if (key == ";---") pages.emplace_back();
    }
    return pages;
}

TEST(SplashConfig, DescribesSkippableTimedPages) {
    const std::string text = fileText(kData + "branding/splashconfig.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text, fileText(TEXTS_ASSETS "/branding/splashconfig.txt"));
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 29);
    const std::vector<SplashPage> pages = splashPages(text);
    ASSERT_GE(pages.size(), 1u);
    ASSERT_LE(pages.size(), 6u);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // A page without a file (from a ";---" at the end) would show as a blank page.
        EXPECT_FALSE(pages[i].file.empty());
        EXPECT_NE(pages[i].file, "none");
        const int frames = std::atoi(pages[i].time.c_str());
        // two seconds each at 40 frames per second, before the loading screen
        EXPECT_EQ(frames, 80);
        std::string skip = pages[i].skip;
        std::transform(skip.begin(), skip.end(), skip.begin(), ::tolower);
        EXPECT_EQ(skip, "true");
    }
}

TEST(SplashConfig, NamesPicturesThatExist) {
    const std::vector<SplashPage> pages =
        splashPages(fileText(kData + "branding/splashconfig.txt"));
    ASSERT_FALSE(pages.empty());
    for (const SplashPage& p : pages) {
        const std::string path = kData + "branding/" + p.file;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "no picture " << path;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << p.file;
    }
}

} // namespace
