// TextOps: the game's texts are immutable sequences of UTF-16 code units.
// Positions are 1-based; 0 means "not found".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Text = std::u16string;

// Characters [from, from+count) (1-based); out-of-range parts are cut.
Text substringAt(const Text& t, int from, int count);
// Characters from position `from` to the end (1-based).
Text substringFrom(const Text& t, int from);
// The first n characters (all of them when n exceeds the length).
Text leftPart(const Text& t, int n);
// 1-based position of `sub` in `t` at or after `from`, or 0.
int findTextFrom(const Text& t, const Text& sub, int from);
// Removes code units <= 32 from both ends.
Text trimBlanks(const Text& t);
// ASCII a-z and Latin-1 U+00E0..U+00FE (except U+00F7) to upper case.
Text upperCased(const Text& t);
// Code unit by code unit, case-sensitive, a shorter prefix first: <0, 0, >0.
int compareText(const Text& a, const Text& b);
// Keeps empty pieces; "" gives {""}.
std::vector<Text> splitText(const Text& t, const Text& sep);
// Leading blanks, optional sign, then %binary, $hex or decimal digits.
int32_t textToInt(const Text& t);
Text intToText(int64_t v);
// "%#.9g" of the single value widened to double.
Text floatToText(float f);
Text doubleToText(double d);
Text charFromCode(int code);
// Code of the first unit, 0 for the empty text.
int firstCharCode(const Text& t);

// Conversions for the platform and for tests. Bytes that are not valid UTF-8
// map to U+DC00+byte and back, so no path is lost.
std::string toUtf8(const Text& t);
Text fromUtf8(const std::string& s);
// One character per byte / the low 8 bits of each character.
Text fromLatin1(const std::string& s);
std::string toLatin1(const Text& t);
