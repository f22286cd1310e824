// "data/texts/codetexts.txt": every key and text is trimmed and free of CR,
// no key holds the delimiter or starts a comment, every lookup answers a
// text, a reload reads the same table, and the file is not written.
#include "framework/language_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("data/texts/codetexts.txt", data, size);
    vurkTLanguageFile table;
    FUZZ_CHECK(table.loadFromDisk(u"data/texts/codetexts.txt", u"=") == 1);

    const std::map<Text, Text> first = table.lang->entries;
    for (const auto& [key, text] : first) {
        FUZZ_CHECK(key == trimBlanks(key) && text == trimBlanks(text));
        FUZZ_CHECK(key.find(u'\r') == Text::npos && text.find(u'\r') == Text::npos);
        FUZZ_CHECK(key.find(u'=') == Text::npos);
        FUZZ_CHECK(key.empty() || key[0] != u'#');
        FUZZ_CHECK(!table.getValue(key).empty());
    }
    for (const Text key : {u"ok", u"back", u"welcome", u""})
        FUZZ_CHECK(!table.getValue(key).empty());
    FUZZ_CHECK(table.reload() == 1);
    FUZZ_CHECK(table.lang->entries == first);
    checkOnlyInputThere("data/texts/codetexts.txt", data, size);
    return 0;
}
