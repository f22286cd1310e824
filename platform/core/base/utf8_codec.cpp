/*
 * Converts between UTF-16 Text and UTF-8 or Latin-1 bytes. appendUtf8Decoded checks each multibyte
 * sequence against the lead-byte table from leadInfo, which rejects overlong forms, surrogates and
 * code points past U+10FFFF; appendCodePoint writes each accepted code point. fromUtf8 decodes in
 * Escape mode, turning rejected bytes into units 0xDC80 to 0xDCFF, and toUtf8 turns those units
 * back into the raw bytes, so invalid bytes in a path survive the round trip. The Latin-1 pair
 * maps each byte to one unit and back, keeping only the low 8 bits.
 */
#include "platform/core/base/utf8_codec.h"

namespace {

void appendCodePoint(Text& out, uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        // Example: U+1F600 leaves 0xF600 after the subtraction, giving 0xD83D and then 0xDE00.
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Number of continuation bytes after lead byte b and the allowed range of the
// first of them; need < 0 for a byte that cannot start a sequence.
struct LeadInfo {
    int need;
    uint8_t lo, hi;
};

LeadInfo leadInfo(uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
    if (b == 0xE0) return {2, 0xA0, 0xBF};
    if (b == 0xED) return {2, 0x80, 0x9F}; // no surrogates
    if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
    if (b == 0xF0) return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
    if (b == 0xF4) return {3, 0x80, 0x8F};
    return {-1, 0, 0};
}

} // namespace

void appendUtf8Decoded(Text& out, const uint8_t* s, size_t n, BadUtf8 mode, bool* valid) {
    size_t i = 0;
    while (i < n) {
        uint8_t b0 = s[i];
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        LeadInfo li = leadInfo(b0);
        size_t used = 1; // bytes of the sequence accepted so far
        bool ok = li.need > 0;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 continuations.
        // C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        uint32_t cp = ok ? b0 & (0x3F >> li.need) : 0;
        for (int k = 1; ok && k <= li.need; ++k) {
            // Only the first continuation byte has a narrowed range; the later ones take 80 to BF.
            uint8_t lo = k == 1 ? li.lo : 0x80;
            uint8_t hi = k == 1 ? li.hi : 0xBF;
            // Input cut off at the end fails like a bad byte. `used` counts the lead and the
            // accepted continuations, so the byte that failed is read again: E2 82 41 gives one
            // bad piece E2 82, then 'A'.
            if (i + k >= n || s[i + k] < lo || s[i + k] > hi) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
            ++used;
        }
        // `valid` is only ever cleared, so the caller must set it true first.
        if (!ok && valid) *valid = false;
        if (ok) {
            appendCodePoint(out, cp);
        } else if (mode == BadUtf8::Replace) {
            out.push_back(0xFFFD);
        } else {
            // Escape mode writes one unit per byte of the rejected piece.
            for (size_t k = 0; k < used; ++k)
                out.push_back(static_cast<char16_t>(0xDC00 + s[i + k]));
        }
        i += used;
    }
}

std::string toUtf8(const Text& t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        uint32_t u = t[i];
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x1F600 and four bytes.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 &&
            t[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (t[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            // An escaped byte that was not valid UTF-8.
            out.push_back(static_cast<char>(u - 0xDC00));
            continue;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (u >> 18)));
            out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

Text fromUtf8(const std::string& s) {
    Text out;
    out.reserve(s.size());
    // Escape mode keeps undecodable bytes so toUtf8 can give them back.
    appendUtf8Decoded(out, reinterpret_cast<const uint8_t*>(s.data()), s.size(), BadUtf8::Escape);
    return out;
}

Text fromLatin1(const std::string& s) {
    Text out(s.size(), u'\0');
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<unsigned char>(s[i]);
    return out;
}

std::string toLatin1(const Text& t) {
    std::string out(t.size(), '\0');
    // Only the low byte is kept: U+20AC becomes 0xAC.
    for (size_t i = 0; i < t.size(); ++i)
        out[i] = static_cast<char>(t[i] & 0xFF);
    return out;
}
