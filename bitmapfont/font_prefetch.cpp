#include "bitmapfont/font_prefetch.h"

#include "platform/filesystem.h"
#include "platform/picture_prefetch.h"

#include <cstring>

namespace {

// A cursor over the file's bytes that reads the record fields the way the
// font reader does; `ok` turns false at the first field the bytes cannot
// hold.
struct Cursor {
    const std::vector<uint8_t>& b;
    size_t at = 0;
    bool ok = true;

    void skip(size_t n) {
        if (b.size() - at < n)
            ok = false;
        else
            at += n;
    }
    // A text line ends at a line feed or a zero byte, which it takes along,
    // or at the end of the file.
    std::string line() {
        std::string s;
        while (at < b.size()) {
            const uint8_t c = b[at++];
            if (c == 0 || c == '\n') break;
            if (c != '\r') s.push_back(static_cast<char>(c));
        }
        return s;
    }
};

} // namespace

std::vector<int64_t> fontPictureOffsets(const std::vector<uint8_t>& bytes) {
    std::vector<int64_t> offsets;
    Cursor c{bytes};
    while (c.at < bytes.size()) {
        c.skip(4); // code
        const std::string tag = c.line();
        if (!c.ok || (tag != "SHADOW" && tag != "BORDER" && tag != "FACE")) break;
        c.skip(4);
        if (!c.ok) break;
        const int64_t length = pngByteLength(bytes.data() + c.at, bytes.size() - c.at);
        if (length < 0) break;
        offsets.push_back(static_cast<int64_t>(c.at));
        c.at += static_cast<size_t>(length);
        c.line();
        c.skip(4 + 5 * 4);
        c.line();
        if (!c.ok) break;
    }
    return offsets;
}

void prefetchFontPictures(const Text& url) {
    const std::vector<uint8_t> bytes = loadWholeFile(url);
    const std::vector<int64_t> offsets = fontPictureOffsets(bytes);
    if (!offsets.empty()) prefetchEmbeddedPictures(url, bytes, offsets);
}
