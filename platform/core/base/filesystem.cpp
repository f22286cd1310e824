// FileSystem on POSIX; every path goes through resolvePath.
#include "platform/filesystem.h"

#include "platform/core/base/byte_stream_obj.h"
#include "platform/core/base/utf8_codec.h"

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

// Owns one open directory handle and closes it when destroyed; copying is deleted so each handle
// is closed exactly once.
struct FolderListingObj {
    explicit FolderListingObj(DIR* d) : dir(d) {}
    ~FolderListingObj() { closedir(dir); }
    FolderListingObj(const FolderListingObj&) = delete;
    FolderListingObj& operator=(const FolderListingObj&) = delete;
    DIR* dir;
};

namespace {

// Returns 0 when the path is empty or stat fails, 2 for a directory and 1 for anything else that
// exists; stat follows symbolic links, so a link to a folder gives 2.
int nativeKind(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return 0;
    return S_ISDIR(st.st_mode) ? 2 : 1;
}

// `clean` tells whether the bytes were a text of their encoding: a whole
// number of UTF-16 units, valid UTF-8, and no NUL character.
Text decodeWholeText(const std::vector<uint8_t>& b, bool& clean) {
    Text out;
    size_t n = b.size();
    clean = true;
    // A byte-order mark FE FF selects big-endian UTF-16 and FF FE little-endian; the two mark
    // bytes are skipped.
    if (n >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE))) {
        bool bigEndian = b[0] == 0xFE;
        out.reserve(n / 2);
        // For example, the 5 bytes FF FE 41 00 42 give only the unit 0x0041, and clean becomes
        // false because 5 is odd.
        for (size_t i = 2; i + 1 < n; i += 2) // an odd last byte is dropped
            out.push_back(bigEndian ? char16_t(b[i] << 8 | b[i + 1])
                                    : char16_t(b[i + 1] << 8 | b[i]));
        clean = n % 2 == 0;
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        // The UTF-8 mark is skipped; each invalid piece becomes U+FFFD and clears `clean`.
        appendUtf8Decoded(out, b.data() + 3, n - 3, BadUtf8::Replace, &clean);
    } else {
        // Without a mark each byte becomes one unit of the same value, so only the NUL check below
        // can clear `clean` here.
        out.assign(b.begin(), b.end());
    }
    if (out.find(u'\0') != Text::npos) clean = false;
    return out;
}

} // namespace

// Gives 0, 1 or 2, as nativeKind does, for the resolved path.
int pathKind(const Text& path) {
    return nativeKind(resolvePath(path));
}

bool makeFolder(const Text& path, int flags) {
    std::string p = resolvePath(path);
    // Trailing slashes are dropped but a lone "/" is kept, so "a/b//" becomes "a/b".
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p.empty()) return false;
    // Flag bit 1 creates every missing parent. The scan starts at index 1 so a leading "/" is
    // never a parent: "/x/y/z" tries "/x", then "/x/y". mkdir failures are not checked; only the
    // final test decides the result.
    if (flags & 1) {
        for (size_t slash = p.find('/', 1); slash != std::string::npos;
             slash = p.find('/', slash + 1)) {
            std::string parent = p.substr(0, slash);
            if (nativeKind(parent) == 0) mkdir(parent.c_str(), 0777);
        }
    }
    if (nativeKind(p) == 0) mkdir(p.c_str(), 0777);
    // True whenever the path is a folder afterwards, also when it already existed.
    return nativeKind(p) == 2;
}

FolderListing openFolderListing(const Text& path) {
    std::string p = resolvePath(path);
    // An empty resolved path gives null without calling opendir; the shared object closes the
    // handle when its last holder lets go.
    DIR* d = p.empty() ? nullptr : opendir(p.c_str());
    if (!d) return nullptr;
    return std::make_shared<FolderListingObj>(d);
}

ByteStream openFileForRead(const Text& path) {
    return openByteStream(path, true, false);
}

ByteStream openFileForWrite(const Text& path) {
    return openByteStream(path, false, true);
}

ByteStream openNewFileForWrite(const Text& path) {
    return createNativeFile(resolvePath(path));
}

// rename replaces an existing target in one step on POSIX, but fails across file systems; both
// paths must resolve to something non-empty.
bool replaceFile(const Text& source, const Text& target) {
    std::string from = resolvePath(source), to = resolvePath(target);
    if (from.empty() || to.empty() || std::rename(from.c_str(), to.c_str()) != 0) return false;
    // The rename itself reaches the disk only with its folder.
    const size_t slash = to.rfind('/');
    // The folder to sync: "name" gives ".", "/name" gives "/", "a/b/name" gives "a/b".
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : to.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder does not change the result, since the rename has already
    // happened.
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

// lstat makes a symbolic link be removed itself rather than its target; folders and missing paths
// give false.
bool deleteFile(const Text& path) {
    std::string p = resolvePath(path);
    struct stat st;
    return !p.empty() && lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
           unlink(p.c_str()) == 0;
}

// Returns how many files were removed. Prefix and suffix are compared byte for byte with the names
// on disk, not through the case-insensitive resolver.
int deleteRegularFilesNamed(const Text& folder, const std::string& prefix,
                            const std::string& suffix) {
    const std::string p = resolvePath(folder);
    DIR* d = p.empty() ? nullptr : opendir(p.c_str());
    if (!d) return 0;
    const int fd = dirfd(d);
    int removed = 0;
    while (const dirent* e = readdir(d)) {
        const std::string_view name(e->d_name);
        // A name shorter than prefix plus suffix is skipped so the two cannot overlap: with prefix
        // "ab" and suffix "bc", "abc" is not removed.
        if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        struct stat st;
        // Checked relative to the folder's descriptor without following links, so only regular
        // files go; links and subfolders stay.
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            unlinkat(fd, e->d_name, 0) == 0)
            ++removed;
    }
    closedir(d);
    return removed;
}

WholeFileWrite writeWholeFile(const Text& path,
                              const std::function<bool(const ByteStream&)>& fill) {
    // The content goes to a temporary file that is then renamed over `path`, so the target holds
    // either its old content or the whole new one.
    const Text temp = path + kWholeFileTempSuffix;
    // A temporary file left by an earlier failed write is removed first.
    deleteFile(temp);
    ByteStream s = openNewFileForWrite(temp);
    if (!s) return WholeFileWrite::NotCreated;
    const bool filled = fill(s);
    // The stream is closed before `filled` is tested so the handle is released on every path;
    // either failure removes the partial file.
    if (!closeByteStream(s) || !filled) {
        deleteFile(temp);
        return WholeFileWrite::Incomplete;
    }
    if (!replaceFile(temp, path)) {
        deleteFile(temp);
        return WholeFileWrite::NotReplaced;
    }
    return WholeFileWrite::Written;
}

namespace {

// What is left of the stream, read at once; `complete` tells whether that
// reached its end.
std::vector<uint8_t> readToEnd(const ByteStream& s, bool& complete) {
    // The buffer is sized by streamSize; a shorter read shrinks it to the bytes that arrived, and
    // `complete` comes from the stream's end state, not from the byte count.
    std::vector<uint8_t> bytes(static_cast<size_t>(streamSize(s)));
    bytes.resize(readBytes(s, bytes.data(), bytes.size()));
    complete = streamAtEnd(s);
    return bytes;
}

} // namespace

// `ok` is false when the file could not be opened or was not read to its end; the bytes read so
// far are returned either way, and `ok` may be null.
std::vector<uint8_t> loadWholeFile(const Text& path, bool* ok) {
    ByteStream s = openFileForRead(path);
    std::vector<uint8_t> bytes;
    bool complete = false;
    if (s) {
        bytes = readToEnd(s, complete);
        closeByteStream(s);
    }
    if (ok) *ok = complete;
    return bytes;
}

ByteStream openFileInMemory(const Text& path) {
    ByteStream file = openFileForRead(path);
    if (!file) return nullptr;
    bool complete = false;
    // Completeness is not checked here, so a short read simply gives a shorter memory stream.
    ByteStream s = openMemoryStream(readToEnd(file, complete));
    closeByteStream(file);
    // The memory stream reports the original game path.
    s->setPath(path);
    return s;
}

Text loadWholeText(const Text& path, bool* ok, bool* clean) {
    bool decodedClean = true;
    // `ok` reports the read and `clean` the decoding; either pointer may be null.
    Text text = decodeWholeText(loadWholeFile(path, ok), decodedClean);
    if (clean) *clean = decodedClean;
    return text;
}
