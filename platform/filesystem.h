// FileSystem: paths use "/" or "\" and are matched without regard to ASCII
// case, relative to the working folder.
#pragma once

#include "platform/stream.h"
#include "platform/text.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 0 missing, 1 file, 2 folder.
int pathKind(const Text& path);
// Creates the folder (flag 1: with every missing parent); true when it exists
// afterwards.
bool makeFolder(const Text& path, int flags);

struct FolderListingObj;
using FolderListing = std::shared_ptr<FolderListingObj>;
// Nothing when the path is not a readable folder.
FolderListing openFolderListing(const Text& path);

// Nothing for a missing file, and for anything that is not a regular file
// (a pipe or device is never waited on).
ByteStream openFileForRead(const Text& path);
// The same file read whole at once into a read-only memory stream that
// carries the path as openFileForRead's stream does; nothing when the file
// cannot be opened for reading.
ByteStream openFileInMemory(const Text& path);
// Creates or replaces (truncates); nothing when it cannot be created.
ByteStream openFileForWrite(const Text& path);
// Creates a file that does not exist yet, never through a link; nothing
// when something is in its place. Closing it syncs its content to the disk.
ByteStream openNewFileForWrite(const Text& path);
// Replaces `target` by `source` in one step (rename) and syncs the folder
// that holds them; true when the rename succeeded.
bool replaceFile(const Text& source, const Text& target);
// Removes a file or a link (never a folder).
bool deleteFile(const Text& path);
// Removes the regular files directly in `folder` whose names begin with
// `prefix` and end with `suffix` (compared byte for byte). Links (whatever
// they point to), folders and anything else stay; no link is followed.
// Returns how many were removed.
int deleteRegularFilesNamed(const Text& folder, const std::string& prefix,
                            const std::string& suffix);

// What writeWholeFile adds to a path for the file it writes before the rename.
inline constexpr char16_t kWholeFileTempSuffix[] = u".tmp";

// How writeWholeFile ended.
enum class WholeFileWrite {
    Written,     // `path` holds the new content
    NotCreated,  // the temporary file could not be made
    Incomplete,  // `fill` or the close (and sync) failed
    NotReplaced, // the rename onto `path` failed
};
// Writes `path` as a whole or not at all: `fill` writes the content into
// path + ".tmp", made afresh (a stale file or a link of that name is removed
// first, and no link is ever written through) and returns false when it could
// not write everything; only a complete, synced file then replaces `path` in
// one rename, so a link at `path` is replaced, never its target. On failure
// the temporary file is removed and `path` keeps what it held.
WholeFileWrite writeWholeFile(const Text& path, const std::function<bool(const ByteStream&)>& fill);

// The file's bytes; empty for a missing file; `ok` (optional) tells whether
// it could be read to its end.
std::vector<uint8_t> loadWholeFile(const Text& path, bool* ok = nullptr);
// Whole file as text: FE FF UTF-16BE, FF FE UTF-16LE, EF BB BF UTF-8 (marks
// removed), anything else one character per byte. Empty for a missing file;
// `ok` (optional) tells whether it could be read, `clean` (optional) whether
// its bytes were a text of their encoding (no odd byte after a UTF-16 mark,
// no invalid sequence after a UTF-8 mark, no NUL character).
Text loadWholeText(const Text& path, bool* ok = nullptr, bool* clean = nullptr);

// The path the resolver finds on disk (existing components matched without
// regard to case, missing ones kept as given), as a native UTF-8 path.
std::string resolvePath(const Text& path);
// From now on a path that begins with `folder` (a native path; its trailing
// "/" does not count) and then "/", "\" or nothing keeps that beginning
// byte for byte: a "\" in it is a character of a name, and no name of it is
// matched without regard to case. Only what follows is resolved as above.
// The last folder given counts; "" gives none.
void keepFolderSpelling(const Text& folder);
