// The inside of a ByteStream: one implementation per kind of stream.
#pragma once

#include "platform/stream.h"

#include <cstddef>
#include <cstdint>
#include <utility>

class ByteStreamObj {
  public:
    ByteStreamObj(bool readable, bool writeable) : readable_(readable), writeable_(writeable) {}
    virtual ~ByteStreamObj() = default;
    ByteStreamObj(const ByteStreamObj&) = delete;
    ByteStreamObj& operator=(const ByteStreamObj&) = delete;

    bool readable() const { return readable_ && !closed_; }
    bool writeable() const { return writeable_ && !closed_; }
    bool closed() const { return closed_; }
    // The path the stream was opened with as the caller gave it; empty for
    // memory streams.
    const Text& path() const { return path_; }
    void setPath(Text path) { path_ = std::move(path); }
    // Marks the stream closed and releases what it holds; true when every
    // write and the final flush succeeded.
    bool close() {
        if (closed_) return false;
        closed_ = true;
        return release();
    }

    virtual size_t read(void* dst, size_t n) = 0;
    // One byte, or -1 at the end.
    virtual int readByte() {
        unsigned char b;
        return read(&b, 1) == 1 ? b : -1;
    }
    virtual bool write(const void* src, size_t n) = 0;
    virtual int64_t position() = 0;
    virtual bool seek(int64_t pos) = 0;
    virtual int64_t size() = 0;
    virtual bool atEnd() { return position() >= size(); }

  protected:
    virtual bool release() = 0;

  private:
    bool readable_;
    bool writeable_;
    bool closed_ = false;
    Text path_;
};

// A buffered stream on the file at a native path; nothing when it cannot be
// opened or names a folder, and for reading anything but a regular file.
// Read and write together truncate.
ByteStream openNativeFileStream(const std::string& path, bool readable, bool writeable);
// A write stream on a new regular file at a native path; nothing when
// anything exists there, a link included. Closing it syncs it to the disk.
ByteStream createNativeFile(const std::string& path);
