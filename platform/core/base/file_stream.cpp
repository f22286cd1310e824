// Buffered file streams on stdio.
#include "platform/core/base/byte_stream_obj.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileStream final : public ByteStreamObj {
  public:
    FileStream(FILE* f, bool readable, bool writeable, bool durable)
        : ByteStreamObj(readable, writeable), file_(f), durable_(durable) {}
    ~FileStream() override {
        if (file_) std::fclose(file_);
    }

    size_t read(void* dst, size_t n) override {
        switchTo(Op::Read);
        size_t got = std::fread(dst, 1, n, file_);
        if (got < n) std::clearerr(file_);
        return got;
    }
    int readByte() override {
        switchTo(Op::Read);
        int c = std::getc(file_);
        if (c == EOF) {
            std::clearerr(file_);
            return -1;
        }
        return c;
    }
    bool write(const void* src, size_t n) override {
        switchTo(Op::Write);
        bool ok = std::fwrite(src, 1, n, file_) == n;
        if (!ok) writeFailed_ = true;
        return ok;
    }
    int64_t position() override { return ftello(file_); }
    bool seek(int64_t pos) override {
        if (pos < 0 || pos > size()) return false;
        last_ = Op::None;
        return fseeko(file_, pos, SEEK_SET) == 0;
    }
    int64_t size() override {
        if (last_ == Op::Write && std::fflush(file_) != 0) writeFailed_ = true;
        struct stat st;
        if (fstat(fileno(file_), &st) != 0) return 0;
        // Buffered writes past the end are not on disk yet.
        int64_t pos = position();
        return pos > st.st_size ? pos : static_cast<int64_t>(st.st_size);
    }
    bool atEnd() override {
        if (!readable()) return position() >= size();
        int c = readByte();
        if (c < 0) return true;
        std::ungetc(c, file_);
        return false;
    }

  protected:
    bool release() override {
        bool ok = !writeFailed_;
        if (std::fflush(file_) != 0) ok = false;
        if (durable_ && fsync(fileno(file_)) != 0) ok = false;
        if (std::fclose(file_) != 0) ok = false;
        file_ = nullptr;
        return ok;
    }

  private:
    enum class Op { None, Read, Write };
    // stdio needs a positioning call between a read and a write.
    void switchTo(Op op) {
        if (last_ != Op::None && last_ != op) fseeko(file_, 0, SEEK_CUR);
        last_ = op;
    }

    FILE* file_;
    bool durable_;
    Op last_ = Op::None;
    bool writeFailed_ = false;
};

// Wraps an open descriptor in a stream; nothing (and the descriptor closed)
// when it names a folder, or anything but a regular file for reading. The
// descriptor was opened without blocking, so a pipe or device never holds
// the caller up; the stream itself blocks as usual.
ByteStream streamOnDescriptor(int fd, bool readable, bool writeable, bool durable) {
    struct stat st;
    const bool usable = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) &&
                        (writeable || S_ISREG(st.st_mode)) &&
                        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    const char* mode = !writeable ? "rb" : readable ? "w+b" : "wb";
    FILE* f = usable ? fdopen(fd, mode) : nullptr;
    if (!f) {
        close(fd);
        return nullptr;
    }
    return std::make_shared<FileStream>(f, readable, writeable, durable);
}

} // namespace

ByteStream openNativeFileStream(const std::string& path, bool readable, bool writeable) {
    if (path.empty() || (!readable && !writeable)) return nullptr;
    int flags = O_NONBLOCK | O_CLOEXEC;
    if (!writeable)
        flags |= O_RDONLY;
    else
        flags |= (readable ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) return nullptr;
    return streamOnDescriptor(fd, readable, writeable, false);
}

ByteStream createNativeFile(const std::string& path) {
    if (path.empty()) return nullptr;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    return streamOnDescriptor(fd, false, true, true);
}
