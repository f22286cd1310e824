// Text operations on UTF-16 code units with 1-based positions.
#include "platform/text.h"

#include <algorithm>

namespace {

// The part of [from, from+count) (1-based) that lies inside t, as 0-based
// start and length.
Text cutRange(const Text& t, int64_t from, int64_t count) {
    // Example: t = "hello", from = 0, count = 3 gives start 1 and end 3, so "he". A negative count
    // or a start past the end gives an empty text.
    int64_t start = std::max<int64_t>(from, 1);
    int64_t end = std::min<int64_t>(from + count, static_cast<int64_t>(t.size()) + 1);
    if (end <= start) return Text();
    return t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start));
}

} // namespace

Text substringAt(const Text& t, int from, int count) {
    return cutRange(t, from, count);
}

Text substringFrom(const Text& t, int from) {
    // The count reaches one past the last unit: from 2 on "abc" gives count 2, so "bc".
    return cutRange(t, from, static_cast<int64_t>(t.size()) + 1 - int64_t(from));
}

Text leftPart(const Text& t, int n) {
    return cutRange(t, 1, n);
}

int findTextFrom(const Text& t, const Text& sub, int from) {
    // A start below 1 searches from the beginning. Position size+1 is still searched, so an empty
    // `sub` is found there: ("abc", "", 4) gives 4. A later start gives 0, as does no match.
    size_t start = from < 1 ? 0 : static_cast<size_t>(from - 1);
    if (start > t.size()) return 0;
    size_t at = t.find(sub, start);
    return at == Text::npos ? 0 : static_cast<int>(at) + 1;
}

Text trimBlanks(const Text& t) {
    size_t b = 0, e = t.size();
    // Every unit up to 32 counts as blank at either end.
    while (b < e && t[b] <= 32)
        ++b;
    while (e > b && t[e - 1] <= 32)
        --e;
    return t.substr(b, e - b);
}

Text upperCased(const Text& t) {
    Text out = t;
    for (char16_t& c : out)
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 32;
    return out;
}

int compareText(const Text& a, const Text& b) {
    // Compares code unit values with no regard to locale, then folds the result to -1, 0 or 1.
    int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

std::vector<Text> splitText(const Text& t, const Text& sep) {
    std::vector<Text> pieces;
    // An empty separator gives the whole text as one piece; otherwise n separators give n+1
    // pieces: "a,,b" split on "," gives "a", "" and "b".
    if (sep.empty()) return {t};
    size_t start = 0;
    for (size_t at = t.find(sep); at != Text::npos; at = t.find(sep, start)) {
        pieces.push_back(t.substr(start, at - start));
        start = at + sep.size();
    }
    pieces.push_back(t.substr(start));
    return pieces;
}

Text charFromCode(int code) {
    // The code is cut to 16 bits.
    return Text(1, static_cast<char16_t>(code));
}

int firstCharCode(const Text& t) {
    return t.empty() ? 0 : t[0];
}
