#include "framework/language_file.h"

#include "platform/filesystem.h"
#include "platform/runtime.h"

vurkTLanguageFile::vurkTLanguageFile() : lang(newTextMap()), undefined(u"_UNDEF_") {}

int fileExists(const Text& path) {
    return pathKind(path) != 0 ? 1 : 0;
}

int vurkTLanguageFile::loadFromDisk(const Text& path, const Text& delim) {
    // The arguments may be this table's own fields (reload).
    const Text file = path;
    delimiter = delim;
    if (fileExists(file) == 0) return 0;
    bool readable = false;
    bool clean = false;
    const Text whole = loadWholeText(file, &readable, &clean);
    // A folder, or a file that cannot be read, leaves the table as it was; a
    // file that is no clean text is read all the same. Either is damaged.
    if (!readable || !clean) debugLogLine(u"Texttabelle beschaedigt: " + file);
    if (!readable) return 0;
    url = file;
    for (const Text& piece : splitText(whole, u"\r")) {
        const Text line = trimBlanks(piece);
        if (!line.empty() && line[0] == u'#') continue;
        const int p = findTextFrom(line, delimiter, 1);
        const Text key = p > 1 ? trimBlanks(leftPart(line, p - 1)) : Text();
        const Text value = p == 0 ? line : trimBlanks(substringFrom(line, p + 1));
        textMapPut(lang, key, value);
    }
    return 1;
}

int vurkTLanguageFile::reload() {
    textMapClear(lang);
    return loadFromDisk(url, delimiter);
}

Text vurkTLanguageFile::getValue(const Text& key) {
    Text value = textMapGet(lang, key);
    if (!value.empty()) return value;
    return undefined + key;
}
