// Buffered file streams on stdio.
#include "platform/core/base/byte_stream_obj.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

class FileStream final : public ByteStreamObj {
  public:
    FileStream(FILE* f, bool readable, bool writeable)
        : ByteStreamObj(readable, writeable), file_(f) {}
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
    Op last_ = Op::None;
    bool writeFailed_ = false;
};

} // namespace

ByteStream openNativeFileStream(const std::string& path, bool readable, bool writeable) {
    if (path.empty() || (!readable && !writeable)) return nullptr;
    const char* mode = !writeable ? "rb" : readable ? "w+b" : "wb";
    FILE* f = std::fopen(path.c_str(), mode);
    if (!f) return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return std::make_shared<FileStream>(f, readable, writeable);
}
