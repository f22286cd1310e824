// The text table: every on-screen text by its key.
#pragma once

#include "platform/text.h"

class vurkTLanguageFile {
  public:
    vurkTLanguageFile();
    int loadFromDisk(const Text& path, const Text& delimiter);
    int reload();
    Text getValue(const Text& key);
};
