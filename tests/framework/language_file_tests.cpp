// The text table: reading entries, encodings, lookups and reloading.
#include "framework/language_file.h"
#include "tests/platform/backend_fixture.h"
#include "tests/platform/base_temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Wraps the table under test and a temporary folder shared by each test's loads.
class LanguageFileTest : public ::testing::Test {
  protected:
    // Writes the bytes as texts.txt and loads them with "=".
    int load(const std::string& bytes, const std::string& name = "texts.txt") {
        temp.writeFile(name, bytes);
        // Loads with "=" as the delimiter and returns loadFromDisk's result (1 read, 0
        // unreadable).
        return table.loadFromDisk(temp.text(name), u"=");
    }
    std::string utf16(const std::u16string& t, bool bigEndian) {
        // Prepends the byte-order mark, then splits each UTF-16 unit into high and low bytes in
        // the chosen order.
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : t) {
            const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    }

    TempFolder temp;
    vurkTLanguageFile table;
};

} // namespace

TEST_F(LanguageFileTest, EntriesReadAlikeWithCrLfAndCrLineEnds) {
    // Covers trimming of keys and texts, splitting at the first "=", comment lines, an empty key,
    // an empty text, a repeated key and upper-case letters.
    const std::vector<std::string> lines = {
        "  title =  Frimbel  ",
        "formula = a=b",
        "  # comment = ignored",
        "hash = #1",
        "= under the empty key",
        "emptytext =",
        "twice = first",
        "twice = second",
        "CAPS = big",
    };
    for (const char* end : {"\r\n", "\r"}) {
        SCOPED_TRACE(end == std::string("\r") ? "CR" : "CR LF");
        vurkTLanguageFile fresh;
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + end;
        temp.writeFile("texts.txt", bytes);
        ASSERT_EQ(fresh.loadFromDisk(temp.text("texts.txt"), u"="), 1);
        // Comment lines and empty texts both read as undefined: "_UNDEF_" plus the key. The later
        // "twice" wins, and keys are case-sensitive.
        const std::pair<Text, Text> answers[] = {
            {u"title", u"Frimbel"},
            {u"formula", u"a=b"},
            {u"hash", u"#1"},
            {u"# comment", u"_UNDEF_# comment"},
            {u"emptytext", u"_UNDEF_emptytext"},
            {u"twice", u"second"},
            {u"caps", u"_UNDEF_caps"},
            {u"CAPS", u"big"},
            {u"missing", u"_UNDEF_missing"},
        };
        for (const auto& [key, text] : answers)
            EXPECT_EQ(fresh.getValue(key), text) << toUtf8(key);
        // The last piece after the final line end is empty: the empty key
        // ends up with the empty text.
        EXPECT_EQ(textMapGet(fresh.lang, u""), u"");
        EXPECT_TRUE(textMapHas(fresh.lang, u""));
    }
}

// Pieces without a delimiter, and pieces with an empty key, are stored under the empty key. Later
// pieces overwrite earlier ones, so the last such piece decides the text.
TEST_F(LanguageFileTest, LinesWithoutAKeyGoUnderTheEmptyKey) {
    struct Case {
        const char* bytes;
        Text want;
    } cases[] = {
        {"= first", u"first"},
        {"x = 1\rjust words", u"just words"},
        {"just words\r", u""}, // the empty piece after the last CR comes last
    };
    for (const Case& c : cases) {
        vurkTLanguageFile fresh;
        temp.writeFile("e.txt", c.bytes);
        fresh.loadFromDisk(temp.text("e.txt"), u"=");
        EXPECT_TRUE(textMapHas(fresh.lang, u"")) << c.bytes;
        EXPECT_EQ(textMapGet(fresh.lang, u""), c.want) << c.bytes;
    }
}

TEST_F(LanguageFileTest, AnLfOnlyFileIsOneEntry) {
    load("a = 1\nb = 2\n");
    // Only CR ends an entry: the LF stays inside the text of "a", and the trailing LF is trimmed.
    EXPECT_EQ(table.getValue(u"a"), u"1\nb = 2");
    EXPECT_EQ(table.getValue(u"b"), u"_UNDEF_b");

    vurkTLanguageFile comment;
    temp.writeFile("c.txt", "  # all comment\na = 1\n");
    comment.loadFromDisk(temp.text("c.txt"), u"=");
    // After trimming, the single piece starts with "#", so the whole file is one comment.
    EXPECT_TRUE(comment.lang->entries.empty());
}

TEST_F(LanguageFileTest, ByteOrderMarksChooseTheEncoding) {
    const Text text = u"gr\u00FC\u00DFe \u20AC";
    const std::string utf8 = "gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC";
    struct Case {
        const char* name;
        std::string bytes;
        Text want;
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBFk=" + utf8, text},
        {"UTF-16LE", utf16(u"k=" + text, false), text},
        {"UTF-16BE", utf16(u"k=" + text, true), text},
        {"no mark", "k=" + utf8, fromLatin1(utf8)},
    };
    for (const Case& c : cases) {
        vurkTLanguageFile fresh;
        temp.writeFile("enc.txt", c.bytes);
        ASSERT_EQ(fresh.loadFromDisk(temp.text("enc.txt"), u"="), 1) << c.name;
        EXPECT_EQ(fresh.getValue(u"k"), c.want) << c.name;
    }
}

TEST_F(LanguageFileTest, LoadingAddsToTheTableAndReloadStartsAfresh) {
    load("a = 1\rb = 2\r", "one.txt");
    // A second load adds to the table: "a" stays, "b" is overwritten, and url follows the last
    // file loaded.
    load("b = 3\r", "two.txt");
    EXPECT_EQ(table.getValue(u"a"), u"1");
    EXPECT_EQ(table.getValue(u"b"), u"3");
    EXPECT_EQ(table.url, temp.text("two.txt"));

    temp.writeFile("two.txt", "c = 4\r");
    // reload clears the table before it reads url again. On a missing file it returns 0 and leaves
    // the table empty.
    EXPECT_EQ(table.reload(), 1);
    EXPECT_EQ(table.getValue(u"a"), u"_UNDEF_a");
    EXPECT_EQ(table.getValue(u"c"), u"4");

    std::filesystem::remove(temp.native("two.txt"));
    EXPECT_EQ(table.reload(), 0);
    EXPECT_TRUE(table.lang->entries.empty());
    EXPECT_EQ(table.getValue(u"c"), u"_UNDEF_c");
}

TEST_F(LanguageFileTest, AMissingFileStillSetsTheDelimiterForTheNextReload) {
    load("a : 1 = 2\r");
    // The failed load keeps url and the entries but takes the new delimiter, so the reload below
    // splits "a : 1 = 2" at the ":".
    EXPECT_EQ(table.loadFromDisk(temp.text("missing.txt"), u":"), 0);
    EXPECT_EQ(table.delimiter, u":");
    EXPECT_EQ(table.url, temp.text("texts.txt"));
    EXPECT_EQ(table.getValue(u"a : 1"), u"2");
    EXPECT_EQ(table.reload(), 1);
    EXPECT_EQ(table.getValue(u"a"), u"1 = 2");
}

TEST_F(LanguageFileTest, AFolderPathReadsAsUnreadable) {
    load("a = 1\r");
    temp.makeDirs("folder");
    EXPECT_EQ(fileExists(temp.text("folder")), 1);
    EXPECT_EQ(fileExists(temp.text("nothing")), 0);
    // fileExists reports the folder, but loading it fails and leaves the table and url as they
    // were.
    EXPECT_EQ(table.loadFromDisk(temp.text("folder"), u"="), 0);
    EXPECT_EQ(table.getValue(u"a"), u"1");
    EXPECT_EQ(table.url, temp.text("texts.txt"));
}

namespace {
using TextTableTraceTest = HeadlessFixture;
} // namespace

// A damaged text table was read without a word: a file that is there but
// cannot be read, or whose bytes are no text of their encoding, leaves one
// line in the debug log; its entries are read all the same.
TEST_F(TextTableTraceTest, ADamagedTableLeavesOneTraceLine) {
    install();
    struct TraceCase {
        const char* what;
        std::string bytes;
        bool damaged;
    };
    // Only the UTF-16 text with an odd byte count, the cut UTF-8 sequence and the NUL byte count
    // as damaged; every case still loads "a" as "1".
    const TraceCase cases[] = {
        {"plain bytes", "a = 1\r\nb = \xE4\r\n", false},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "a = 1\r\nb = \xC3\xA4\r\n",
         false},
        {"UTF-16 with its mark",
         std::string("\xFF\xFE"
                     "a\0=\0"
                     "1\0",
                     8),
         false},
        {"UTF-16 cut inside a unit",
         std::string("\xFF\xFE"
                     "a\0=\0"
                     "1\0\r",
                     9),
         true},
        {"UTF-8 with a cut sequence",
         "\xEF\xBB\xBF"
         "a = 1\r\nb = \xC3\r\n",
         true},
        {"a NUL byte", std::string("a = 1\r\n\0\r\n", 10), true},
    };
    size_t damaged = 0;
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.what);
        damaged += c.damaged;
        temp.writeFile("texts.txt", c.bytes);
        vurkTLanguageFile table;
        EXPECT_EQ(table.loadFromDisk(temp.text("texts.txt"), u"="), 1);
        EXPECT_EQ(table.getValue(u"a"), u"1");
    }
    temp.makeDirs("folder");
    vurkTLanguageFile table;
    // The folder adds one more trace line naming its native path; the missing file adds none,
    // hence damaged + 1.
    EXPECT_EQ(table.loadFromDisk(temp.text("folder"), u"="), 0);
    EXPECT_EQ(table.loadFromDisk(temp.text("missing.txt"), u"="), 0) << "missing is no damage";
    const std::string log = readLog("trace.log");
    size_t lines = 0;
    const std::string line = "Texttabelle beschaedigt: ";
    // Each search restarts one byte past the last match, so every occurrence is counted once.
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++lines;
    EXPECT_EQ(lines, damaged + 1) << log;
    EXPECT_NE(log.find(line + temp.native("folder")), std::string::npos) << log;
}

TEST(LanguageFile, AFreshTableAnswersUndefined) {
    vurkTLanguageFile table;
    EXPECT_EQ(table.undefined, u"_UNDEF_");
    EXPECT_EQ(table.delimiter, u"");
    EXPECT_EQ(table.getValue(u"ok"), u"_UNDEF_ok");
    // Undefined answers are the prefix plus the key, so the empty key gives the bare prefix;
    // reload with no url returns 0.
    EXPECT_EQ(table.getValue(u""), u"_UNDEF_");
    EXPECT_EQ(table.reload(), 0);
}
