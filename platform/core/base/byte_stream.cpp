// ByteStream calls, memory streams and views.
#include "platform/core/base/byte_stream_obj.h"
#include "platform/filesystem.h"

#include <algorithm>
#include <cstring>

namespace {

// A read-only stream over a byte vector it owns; every write fails.
class MemoryStream final : public ByteStreamObj {
  public:
    explicit MemoryStream(std::vector<uint8_t> bytes)
        : ByteStreamObj(true, false), bytes_(std::move(bytes)) {}

    size_t read(void* dst, size_t n) override {
        // seek keeps pos_ within the size, so this subtraction cannot wrap, and at the end it
        // gives 0.
        size_t got = std::min(n, bytes_.size() - pos_);
        if (got) std::memcpy(dst, bytes_.data() + pos_, got);
        pos_ += got;
        return got;
    }
    // Gives a byte from 0 to 255, or -1 at the end.
    int readByte() override { return pos_ < bytes_.size() ? bytes_[pos_++] : -1; }
    bool write(const void*, size_t) override { return false; }
    int64_t position() override { return static_cast<int64_t>(pos_); }
    bool seek(int64_t pos) override {
        // Seeking to exactly the size, the end, is allowed; anything beyond it is refused.
        if (pos < 0 || pos > size()) return false;
        pos_ = static_cast<size_t>(pos);
        return true;
    }
    int64_t size() override { return static_cast<int64_t>(bytes_.size()); }

  protected:
    // Closing frees the buffer; after that, readBytes sees the stream as unreadable.
    bool release() override {
        bytes_.clear();
        bytes_.shrink_to_fit();
        pos_ = 0;
        return true;
    }

  private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

// Works through the calls of the underlying stream, at its position.
class StreamView final : public ByteStreamObj {
  public:
    StreamView(ByteStream base, bool readable, bool writeable)
        : ByteStreamObj(readable, writeable), base_(std::move(base)) {
        // The view reports its base's path.
        setPath(base_->path());
    }

    // readBytes has already checked this view's own flags, and it checks the base's flags again
    // here. A view can therefore narrow what a stream allows but never widen it, and it reads and
    // moves the base's own position.
    size_t read(void* dst, size_t n) override { return readBytes(base_, dst, n); }
    bool write(const void* src, size_t n) override { return writeBytes(base_, src, n); }
    int64_t position() override { return streamPosition(base_); }
    bool seek(int64_t pos) override { return streamSeek(base_, pos); }
    int64_t size() override { return streamSize(base_); }
    bool atEnd() override { return streamAtEnd(base_); }

  protected:
    // Closing a view only drops its share of the base, which stays open.
    bool release() override {
        base_.reset();
        return true;
    }

  private:
    ByteStream base_;
};

// A null stream and a closed stream both count as not open.
bool isOpen(const ByteStream& s) {
    return s && !s->closed();
}

} // namespace

ByteStream openByteStream(const Text& path, bool readable, bool writeable) {
    // The native stream is opened at the resolved path but keeps the path the caller gave.
    ByteStream s = openNativeFileStream(resolvePath(path), readable, writeable);
    if (s) s->setPath(path);
    return s;
}

ByteStream openByteStreamView(const ByteStream& src, bool readable, bool writeable) {
    // A view of a null or closed stream is null.
    if (!isOpen(src)) return nullptr;
    return std::make_shared<StreamView>(src, readable, writeable);
}

ByteStream openMemoryStream(std::vector<uint8_t> bytes) {
    return std::make_shared<MemoryStream>(std::move(bytes));
}

// A second close returns false, because ByteStreamObj::close refuses a stream that is already
// closed.
bool closeByteStream(const ByteStream& s) {
    return s && s->close();
}

// A null or closed stream counts as being at its end.
bool streamAtEnd(const ByteStream& s) {
    return !isOpen(s) || s->atEnd();
}

int64_t streamPosition(const ByteStream& s) {
    return isOpen(s) ? s->position() : 0;
}

bool streamSeek(const ByteStream& s, int64_t pos) {
    return isOpen(s) && s->seek(pos);
}

int64_t streamSize(const ByteStream& s) {
    return isOpen(s) ? s->size() : 0;
}

size_t readBytes(const ByteStream& s, void* dst, size_t n) {
    // A zero-length read returns 0 without calling the stream.
    if (!s || !s->readable() || n == 0) return 0;
    return s->read(dst, n);
}

bool writeBytes(const ByteStream& s, const void* src, size_t n) {
    if (!s || !s->writeable()) return false;
    // A zero-length write succeeds on any writeable stream without calling it.
    return n == 0 || s->write(src, n);
}

int32_t readInt32(const ByteStream& s) {
    // A null or closed stream gives 0 without throwing; a short read throws. Bytes are read
    // little-endian.
    if (!isOpen(s)) return 0;
    uint8_t b[4];
    if (readBytes(s, b, 4) != 4) throw StreamReadFailure("Error reading from stream");
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

void writeInt32(const ByteStream& s, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    writeBytes(s, b, 4);
}

Text readByteText(const ByteStream& s, int n) {
    if (n <= 0) return Text();
    std::string bytes(static_cast<size_t>(n), '\0');
    // A short read gives shorter text, with one character for each Latin-1 byte.
    bytes.resize(readBytes(s, bytes.data(), bytes.size()));
    return fromLatin1(bytes);
}

void writeByteText(const ByteStream& s, const Text& t) {
    std::string bytes = toLatin1(t);
    writeBytes(s, bytes.data(), bytes.size());
}

Text readTextLine(const ByteStream& s) {
    Text line;
    if (!s || !s->readable()) return line;
    // Reading stops at a newline, at the end (-1) or at a zero byte. Carriage returns are dropped,
    // so "ab\r\ncd" gives "ab" and a bare "\n" ends a line too.
    for (int c = s->readByte(); c > 0 && c != '\n'; c = s->readByte())
        if (c != '\r') line.push_back(static_cast<char16_t>(c));
    return line;
}

void writeTextLine(const ByteStream& s, const Text& t) {
    std::string bytes = toLatin1(t);
    // Lines are written with a CR LF ending.
    bytes += "\r\n";
    writeBytes(s, bytes.data(), bytes.size());
}
