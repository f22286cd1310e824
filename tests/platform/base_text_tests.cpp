/*
 * Checks the text helpers and TextMap. The substring and search helpers use 1-based positions and
 * clip any range outside the text instead of failing. Splitting keeps empty pieces, trimming
 * removes every code unit up to 32, case mapping and comparison work on code units, textToInt
 * reads signs, '$' hex and '%' binary and wraps at 32 bits, the number formatters give fixed digit
 * counts, and the UTF-8 and Latin-1 codecs handle invalid bytes.
 */
#include "platform/text.h"
#include "platform/textmap.h"

#include <gtest/gtest.h>

namespace {

// substringAt(t, from, count) covers positions from to from+count-1 and keeps only those between 1
// and the length. Example: {-3, 5} covers -3..1, so only "A" is left.
TEST(TextOps, SubstringsCutOutOfRangeParts) {
    const Text t = u"ABCDE";
    struct Case {
        int from, count;
        Text expected;
    } cases[] = {
        {1, 4, u"ABCD"},
        {2, 2, u"BC"},
        {4, 10, u"DE"},
        {6, 1, u""},
        {9, 2, u""},
        {0, 2, u"A"},
        {-3, 5, u"A"},
        {-3, 3, u""},
        {3, 0, u""},
        {3, -2, u""},
        {1, 5, u"ABCDE"},
        {5, 1, u"E"},
        {1, 2147483647, u"ABCDE"},
        {-2147483647 - 1, 2147483647, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(substringAt(t, c.from, c.count), c.expected) << c.from << "," << c.count;

    EXPECT_EQ(substringFrom(t, 3), u"CDE");
    EXPECT_EQ(substringFrom(t, 6), u"");
    EXPECT_EQ(substringFrom(t, 0), u"ABCDE");
    // A start at or below 1 gives the whole text, and a negative length for leftPart gives empty.
    EXPECT_EQ(substringFrom(t, -5), u"ABCDE");
    EXPECT_EQ(substringFrom(t, 2147483647), u"");
    EXPECT_EQ(leftPart(t, 2), u"AB");
    EXPECT_EQ(leftPart(t, 9), u"ABCDE");
    EXPECT_EQ(leftPart(t, 0), u"");
    EXPECT_EQ(leftPart(t, -1), u"");
    // Key and value of a "KEY1=value" line.
    EXPECT_EQ(substringAt(u"M001=Hallo", 1, 4), u"M001");
    EXPECT_EQ(substringFrom(u"M001=Hallo", 6), u"Hallo");
}

// The result is 1-based, with 0 for not found. A start below 1 searches from 1. An empty pattern
// is found at the start itself up to length+1, so "abc" gives 4 for a start of 4 and 0 for a start
// of 5.
TEST(TextOps, FindTextFromGivesOneBasedPositions) {
    struct Case {
        Text t, sub;
        int from, expected;
    } cases[] = {
        {u"a=b=c", u"=", 1, 2},  {u"a=b=c", u"=", 2, 2},   {u"a=b=c", u"=", 3, 4},
        {u"a=b=c", u"=", 5, 0},  {u"a=b=c", u"b=c", 1, 3}, {u"a=b=c", u"x", 1, 0},
        {u"a=b=c", u"=", 0, 2},  {u"a=b=c", u"=", -7, 2},  {u"", u"=", 1, 0},
        {u"abc", u"", 2, 2},     {u"abc", u"", 4, 4},      {u"abc", u"", 5, 0},
        {u"abc", u"abcd", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findTextFrom(c.t, c.sub, c.from), c.expected)
            << toUtf8(c.t) << " / " << toUtf8(c.sub) << " from " << c.from;
}

// Every code unit from 0 to 32 is removed at both ends, including NUL and other control codes.
// Code units above 32, such as the no-break space 0xA0, stay.
TEST(TextOps, TrimRemovesEveryCodeUpTo32) {
    EXPECT_EQ(trimBlanks(u" \t\r\n x y \x01\x1F"), u"x y");
    EXPECT_EQ(trimBlanks(Text(u"\0a\0", 3)), u"a");
    EXPECT_EQ(trimBlanks(u"   "), u"");
    EXPECT_EQ(trimBlanks(u""), u"");
    EXPECT_EQ(trimBlanks(u"\u00A0a\u00A0"), u"\u00A0a\u00A0") << "no-break space is kept";
    EXPECT_EQ(trimBlanks(u"!a!"), u"!a!");
}

// A text with n separators always yields n+1 pieces. Matching runs left to right, so "a%%nb"
// splits at the second '%', giving "a%" and "b". An empty separator leaves the text whole.
TEST(TextOps, SplitKeepsEmptyPieces) {
    using V = std::vector<Text>;
    EXPECT_EQ(splitText(u"", u"\r"), V{u""});
    EXPECT_EQ(splitText(u"abc", u"\r"), V{u"abc"});
    EXPECT_EQ(splitText(u"a\rb\r\rc", u"\r"), (V{u"a", u"b", u"", u"c"}));
    EXPECT_EQ(splitText(u"\ra\r", u"\r"), (V{u"", u"a", u""}));
    EXPECT_EQ(splitText(u"Neues%nSpiel%n", u"%n"), (V{u"Neues", u"Spiel", u""}));
    EXPECT_EQ(splitText(u"%n%n", u"%n"), (V{u"", u"", u""}));
    EXPECT_EQ(splitText(u"a%%nb", u"%n"), (V{u"a%", u"b"}));
    EXPECT_EQ(splitText(u"abc", u""), V{u"abc"});
}

TEST(TextOps, UpperCaseCompareAndCharacterCodes) {
    // Only a-z and the Latin-1 lowercase letters change. ÷ is not a letter, ÿ and ß have no
    // Latin-1 uppercase form, and U+0101 lies above Latin-1, so all four stay.
    EXPECT_EQ(upperCased(u"Hallo, welt! \u00E4\u00F6\u00FC\u00E0\u00FE\u00F7\u00FF\u00DF\u0101"),
              u"HALLO, WELT! \u00C4\u00D6\u00DC\u00C0\u00DE\u00F7\u00FF\u00DF\u0101");

    struct Case {
        Text a, b;
        int sign;
    } cases[] = {
        {u"abc", u"abc", 0}, {u"abc", u"abd", -1}, {u"ab", u"abc", -1},  {u"", u"a", -1},
        {u"B", u"a", -1},    {u"a", u"B", 1},      {u"\uFFFF", u"a", 1}, {u"", u"", 0},
    };
    for (const Case& c : cases) {
        int r = compareText(c.a, c.b);
        // Only the sign of the result is checked. The order is by raw code unit, so "B" (0x42)
        // sorts before "a" (0x61).
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << toUtf8(c.a) << " vs " << toUtf8(c.b);
    }

    EXPECT_EQ(charFromCode(65), u"A");
    EXPECT_EQ(charFromCode(0x20AC), u"\u20AC");
    EXPECT_EQ(charFromCode(8), Text(1, u'\b'));
    EXPECT_EQ(firstCharCode(u"\u00E9t\u00E9"), 0xE9);
    EXPECT_EQ(firstCharCode(u""), 0);
}

// Leading code units up to 32 are skipped, then one optional sign, then an optional '$' (hex) or
// '%' (binary) prefix. Digits of that base are read up to the first other character. Example:
// "%102" stops at '2' and reads binary 10, which is 2.
TEST(TextOps, TextToIntReadsSignBaseAndDigitsUpToTheFirstOther) {
    struct Case {
        Text t;
        int32_t expected;
    } cases[] = {
        {u" 42x", 42},
        {u"-$1F", -31},
        {u"%101", 5},
        {u"abc", 0},
        {u"", 0},
        {u"$", 0},
        {u"-", 0},
        {u"+", 0},
        {u"%", 0},
        {u"+17", 17},
        {u"-0", 0},
        {u"\t\r\n 7", 7},
        {u"$ff", 255},
        {u"$7FffFFff", INT32_MAX},
        {u"%102", 2},
        {u"$1g", 1},
        {u"12 34", 12},
        {u"- 5", 0},
        {u"--5", 0},
        {u"1.9", 1},
        {u"2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"2147483648", INT32_MIN}, // wraps around at 32 bits
        {u"4294967297", 1},
        {u"$100000001", 1},
        {u"\u00A05", 0},
        {u"\uFF15", 0}, // a full-width digit is not a digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(textToInt(c.t), c.expected) << toUtf8(c.t);
}

TEST(TextOps, NumbersToTexts) {
    // The expected strings keep 9 significant digits, including trailing zeros and a trailing
    // point, and switch to exponent form for very large or small values, as C's %#.9g does.
    struct FloatCase {
        float f;
        const char16_t* expected;
    } floats[] = {
        {512.0f, u"512.000000"}, {0.995f, u"0.995000005"},      {0.0f, u"0.00000000"},
        {-2.2f, u"-2.20000005"}, {123456789.0f, u"123456792."}, {1e10f, u"1.00000000e+10"},
        {1.0f, u"1.00000000"},   {-0.0f, u"-0.00000000"},       {0.0001f, u"9.99999975e-05"},
        {0.5f, u"0.500000000"},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(floatToText(c.f), c.expected) << c.f;

    EXPECT_EQ(intToText(0), u"0");
    EXPECT_EQ(intToText(-31), u"-31");
    EXPECT_EQ(intToText(INT64_MIN), u"-9223372036854775808");
    EXPECT_EQ(textToInt(intToText(INT32_MIN)), INT32_MIN);
    // A double keeps 17 significant digits, so 0.1 shows its rounding error.
    EXPECT_EQ(doubleToText(0.1), u"0.10000000000000001");
}

TEST(TextCodec, Utf8ConversionsAndTheReversibleByteEscape) {
    EXPECT_EQ(toUtf8(u"K\u00E9\u20AC\U0001F600"), "K\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(fromUtf8("K\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"K\u00E9\u20AC\U0001F600");
    // A byte that cannot start valid UTF-8 becomes the lone surrogate 0xDC00 plus the byte.
    // Example: 0xFF becomes 0xDCFF.
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b"),
              (Text{u'a', 0xDCFF, u'b'}));
    // A sequence cut short has each of its bytes escaped on its own.
    EXPECT_EQ(fromUtf8("\xE2\x82"), (Text{0xDCE2, 0xDC82}));

    // Every byte string comes back unchanged.
    const std::string odd[] = {
        "\xFF",
        "\x80\x80",
        "caf\xE9",
        "\xC0\x80",
        "\xED\xA0\x80",
        "\xED\xB2\x80",
        "\xF4\x90\x80\x80",
        "\xF0\x9F\x98",
        "\xE2\x82\xE2\x82\xAC",
        "\xC3\xA9\xC3",
        std::string("a\0b", 3),
        "\xF8\x88\x80\x80\x80",
    };
    // The cases cover overlong forms, encoded surrogates, code points above U+10FFFF, sequences
    // cut short and NUL, and each one must encode back to the same bytes.
    for (const std::string& bytes : odd)
        EXPECT_EQ(toUtf8(fromUtf8(bytes)), bytes) << "byte string of " << bytes.size();

    // Escapes exist only for bytes that can be invalid, so no text can smuggle
    // in a "/" or a NUL; lone surrogates have no UTF-8 form.
    EXPECT_EQ(toUtf8(Text{0xDC2F, 0xDC00}), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(toUtf8(Text{0xD800, u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(toUtf8(Text{u'x', 0xDBFF}), "x\xEF\xBF\xBD");

    // The const char* overload stops at the first NUL. The std::string overload with an explicit
    // length keeps the NUL and what follows it.
    EXPECT_EQ(fromLatin1("\xE9\x00z"), Text(u"\u00E9"));
    EXPECT_EQ(fromLatin1(std::string("\xE9\x00z", 3)), Text(u"\u00E9\0z", 3));
    // Each code unit keeps only its low byte, so U+0141 becomes 0x41 and U+20AC becomes 0xAC.
    EXPECT_EQ(toLatin1(u"A\u00E9\u0141\u20AC"), "A\xE9\x41\xAC");
}

// Keys are case-sensitive and ordered by code unit, so "B" comes before "a". A second put replaces
// the value. A missing key reads as an empty text.
TEST(TextMap, PutGetHasClearInCodeUnitOrder) {
    TextMap m = newTextMap();
    textMapPut(m, u"b", u"2");
    textMapPut(m, u"B", u"big");
    textMapPut(m, u"a", u"1");
    textMapPut(m, u"b", u"two");
    EXPECT_EQ(textMapGet(m, u"b"), u"two");
    EXPECT_EQ(textMapGet(m, u"B"), u"big");
    EXPECT_EQ(textMapGet(m, u"c"), u"");
    EXPECT_TRUE(textMapHas(m, u"a"));
    EXPECT_FALSE(textMapHas(m, u"A"));
    std::vector<Text> keys;
    for (const auto& [k, v] : m->entries)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<Text>{u"B", u"a", u"b"}));
    textMapClear(m);
    EXPECT_FALSE(textMapHas(m, u"b"));
    EXPECT_EQ(textMapGet(m, u"b"), u"");

    // A default TextMap holds nothing: puts are ignored, reads give empty, and clear does nothing.
    TextMap none;
    textMapPut(none, u"k", u"v");
    EXPECT_EQ(textMapGet(none, u"k"), u"");
    EXPECT_FALSE(textMapHas(none, u"k"));
    textMapClear(none);
}

} // namespace
