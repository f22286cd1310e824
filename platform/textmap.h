// TextMap: an ordered map from text keys to texts (code-unit order).
#pragma once

#include "platform/text.h"

#include <map>
#include <memory>

struct TextMapObj {
    std::map<Text, Text> entries;
};
using TextMap = std::shared_ptr<TextMapObj>;

TextMap newTextMap();
// Replaces the value of an existing key.
void textMapPut(const TextMap& m, const Text& key, const Text& value);
// The empty text for a missing key.
Text textMapGet(const TextMap& m, const Text& key);
bool textMapHas(const TextMap& m, const Text& key);
void textMapClear(const TextMap& m);
