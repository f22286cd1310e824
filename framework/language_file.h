// The text table: every on-screen text by its key, read from a file of
// CR-separated "key<delimiter>text" entries.
#pragma once

#include "platform/text.h"
#include "platform/textmap.h"

class vurkTLanguageFile {
  public:
    TextMap lang;   // the entries read so far
    Text delimiter; // separator between key and text, set by each loadFromDisk
    Text url;       // path of the last file that was read
    Text undefined; // prefix of the answer for a key without text

    vurkTLanguageFile();
    // Adds the file's entries (a later key replaces an earlier one); 1 when
    // the file was read, 0 when it is missing or unreadable.
    int loadFromDisk(const Text& path, const Text& delimiter);
    // Empties the table and reads the last file again.
    int reload();
    // The key's text, or `undefined` + key when it has none.
    Text getValue(const Text& key);
};

// 1 when the path names a file or a folder, else 0.
int fileExists(const Text& path);
