// Numbers to texts and back.
#include "platform/text.h"

#include <cstdio>

namespace {

// Digits give 0 to 9 and letters of either case give 10 to 35; anything else gives 99, which is at
// least every base used, so it ends the digit loop.
int digitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

Text formatted(const char* format, double v) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, format, v);
    // A negative snprintf result gives an empty text.
    return fromLatin1(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0));
}

} // namespace

int32_t textToInt(const Text& t) {
    size_t i = 0;
    // Skips every leading unit up to 32, that is spaces and control characters.
    while (i < t.size() && t[i] <= 32)
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    unsigned base = 10;
    // After the sign, "%" selects binary and "$" hexadecimal: "-$1F" gives -31.
    if (i < t.size() && t[i] == u'%') {
        base = 2;
        ++i;
    } else if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    }
    // Wraps around at 32 bits.
    uint32_t value = 0;
    for (; i < t.size(); ++i) {
        unsigned d = static_cast<unsigned>(digitValue(t[i]));
        if (d >= base) break;
        value = value * base + d;
    }
    // The negation is done on the unsigned value, so wrapping is defined: "4294967295" gives -1.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

Text intToText(int64_t v) {
    return fromLatin1(std::to_string(v));
}

Text floatToText(float f) {
    // "#" keeps the decimal point and trailing zeros; 9 and 17 significant digits are enough for
    // float and double to read back exactly.
    return formatted("%#.9g", static_cast<double>(f));
}

Text doubleToText(double d) {
    return formatted("%#.17g", d);
}
