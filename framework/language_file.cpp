#include "framework/language_file.h"

vurkTLanguageFile::vurkTLanguageFile() = default;

int vurkTLanguageFile::loadFromDisk(const Text& path, const Text& delimiter) { return 0; }

int vurkTLanguageFile::reload() { return 0; }

Text vurkTLanguageFile::getValue(const Text& key) { return u"_UNDEF_" + key; }
