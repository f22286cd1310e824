// Writing save files safely, and the fixed-width name fields they hold.
#pragma once

#include "platform/stream.h"
#include "platform/text.h"

#include <functional>

// Width of a name field in "besttimes.psv" and "adchampions.psv".
constexpr int kNameFieldBytes = 12;

// Writes the file at `path` through a temporary file beside it: `fill` writes
// the content, and the file is replaced only after the whole content was
// written and synced. A stale temporary file (or a link in its place) is
// removed first and never written through. On failure the old file stays,
// the temporary file is removed and a trace line names the file. True on
// success.
bool write_save_file(const Text& path, const std::function<void(const ByteStream&)>& fill);

// What opening a save file for reading found.
enum class SaveFileState {
    Open,    // a regular file, open for reading
    Missing, // nothing of that name: the caller may reset and write it
    Damaged, // something is there but cannot be read: keep it, use defaults
};
// Opens the save file at `path` for reading; the stream is set only when the
// state is Open.
SaveFileState open_save_file(const Text& path, ByteStream& stream);

// The name as a field of exactly 12 characters: padded with blanks, or cut.
Text name_field(const Text& name);
// Reads a 12-byte name field and trims it.
Text read_name_field(const ByteStream& s);
