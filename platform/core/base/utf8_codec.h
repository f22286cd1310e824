// UTF-8 decoding shared by the path conversions and the whole-text loader.
#pragma once

#include "platform/text.h"

#include <cstddef>
#include <cstdint>

// What a byte sequence that is not valid UTF-8 becomes.
enum class BadUtf8 {
    Escape,  // every such byte b becomes U+DC00+b (reversible, for paths)
    Replace, // every maximal invalid piece becomes one U+FFFD
};

// Appends the UTF-16 form of bytes [s, s+n) to out; code points above U+FFFF
// become surrogate pairs. `valid` (optional) is set false when a sequence
// was not valid UTF-8.
void appendUtf8Decoded(Text& out, const uint8_t* s, size_t n, BadUtf8 mode, bool* valid = nullptr);
