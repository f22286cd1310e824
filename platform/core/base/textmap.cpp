/*
 * Thin helpers over a shared TextMapObj: a null map reads as empty and ignores writes, and putting
 * an existing key replaces its value.
 */
#include "platform/textmap.h"

TextMap newTextMap() {
    return std::make_shared<TextMapObj>();
}

void textMapPut(const TextMap& m, const Text& key, const Text& value) {
    if (m) m->entries[key] = value;
}

Text textMapGet(const TextMap& m, const Text& key) {
    if (!m) return Text();
    auto it = m->entries.find(key);
    return it == m->entries.end() ? Text() : it->second;
}

bool textMapHas(const TextMap& m, const Text& key) {
    return m && m->entries.count(key) != 0;
}

void textMapClear(const TextMap& m) {
    if (m) m->entries.clear();
}
