// ByteStream: a buffered byte stream on a file, on memory, or a view on
// another stream. Streams are shared by reference; "nothing" is a null handle
// and every call accepts it and does nothing.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class ByteStreamObj;
using ByteStream = std::shared_ptr<ByteStreamObj>;

// Raised by readInt32 with fewer than 4 bytes left (the platform's
// stream-read failure).
class StreamReadFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// src is a path; readable/writeable choose the mode (write truncates).
ByteStream openByteStream(const Text& path, bool readable, bool writeable);
// A view that reads and writes through at the underlying stream's position;
// closing it leaves the underlying stream open.
ByteStream openByteStreamView(const ByteStream& src, bool readable, bool writeable);
// A read-only stream over bytes in memory (tests, decoders).
ByteStream openMemoryStream(std::vector<uint8_t> bytes);
// Flushes and closes; true when every write and the flush succeeded.
bool closeByteStream(const ByteStream& s);
bool streamAtEnd(const ByteStream& s);
int64_t streamPosition(const ByteStream& s);
bool streamSeek(const ByteStream& s, int64_t pos);
int64_t streamSize(const ByteStream& s);
// Up to n bytes; returns the number read.
size_t readBytes(const ByteStream& s, void* dst, size_t n);
// True when all n bytes were written.
bool writeBytes(const ByteStream& s, const void* src, size_t n);

int32_t readInt32(const ByteStream& s);
void writeInt32(const ByteStream& s, int32_t v);
// n bytes, each byte b becoming character b (fewer at the end).
Text readByteText(const ByteStream& s, int n);
// The low 8 bits of each character.
void writeByteText(const ByteStream& s, const Text& t);
// Bytes up to LF, NUL or the end; the terminator is consumed, CR dropped.
// At the end of the stream: the empty text.
Text readTextLine(const ByteStream& s);
// The bytes of t followed by CR LF.
void writeTextLine(const ByteStream& s, const Text& t);
