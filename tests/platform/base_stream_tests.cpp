/*
 * Checks the byte stream layer over memory buffers, files and views: line, int32 and byte-text
 * reads and writes, position, seek and size, and how every call behaves on a null or closed
 * stream. Memory streams are read-only. Views read and write at their underlying stream's position
 * but have their own mode and close on their own. File tests run inside a TempFolder and compare
 * the bytes on disk.
 */
#include "platform/filesystem.h"
#include "platform/stream.h"

#include "base_temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Copies the string's bytes into a read-only memory stream. An embedded NUL counts only if the
// string was built with an explicit length.
ByteStream memoryOf(const std::string& bytes) {
    return openMemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TEST(ByteStreamRead, LinesEndAtLfOrNulAndDropEveryCr) {
    // The length 15 includes the literal's terminating NUL, which ends the last line "gh". The CR
    // inside "c\rd" is dropped and does not end a line.
    ByteStream s = memoryOf(std::string("ab\r\nc\rd\0ef\n\ngh", 15));
    EXPECT_EQ(readTextLine(s), u"ab");
    EXPECT_EQ(readTextLine(s), u"cd");
    EXPECT_EQ(readTextLine(s), u"ef");
    EXPECT_EQ(readTextLine(s), u"");
    // After the empty line the bytes "gh" remain, so the stream is not yet at its end.
    EXPECT_FALSE(streamAtEnd(s));
    EXPECT_EQ(readTextLine(s), u"gh");
    EXPECT_TRUE(streamAtEnd(s));
    // Reading past the end keeps returning an empty line and does not throw.
    EXPECT_EQ(readTextLine(s), u"");
    EXPECT_EQ(readTextLine(s), u"");
}

TEST(ByteStreamRead, LineBytesBecomeCharactersOneToOne) {
    // Each byte maps to the code unit with the same value, as in Latin-1.
    ByteStream s = memoryOf("\xE9\xFF\x7F\n");
    EXPECT_EQ(readTextLine(s), Text(u"\u00E9\u00FF\u007F"));
}

TEST(ByteStreamRead, Int32IsLittleEndianSignedAndShortReadThrows) {
    ByteStream s =
        memoryOf(std::string("\x01\x02\x03\x04\xFF\xFF\xFF\xFF\x00\x00\x00\x80\xAA\xBB", 14));
    EXPECT_EQ(readInt32(s), 0x04030201);
    EXPECT_EQ(readInt32(s), -1);
    EXPECT_EQ(readInt32(s), INT32_MIN);
    // Only two bytes are left. The failed read still consumes them, which leaves the stream at its
    // end.
    EXPECT_THROW(readInt32(s), StreamReadFailure);
    EXPECT_TRUE(streamAtEnd(s));
    // An empty memory stream throws, whereas the null stream in ByteStreamNothing gives 0.
    EXPECT_THROW(readInt32(memoryOf("")), StreamReadFailure);
}

TEST(ByteStreamRead, ByteTextsTakeOneCharacterPerByteAndStopAtTheEnd) {
    ByteStream s = memoryOf(std::string("Ab\0\xE4 xyz", 8));
    // A zero or negative count returns empty without consuming anything, so the 5-byte read that
    // follows still starts at 'A'.
    EXPECT_EQ(readByteText(s, 0), u"");
    EXPECT_EQ(readByteText(s, -3), u"");
    // The NUL byte is kept as a character and does not stop a byte-text read.
    EXPECT_EQ(readByteText(s, 5), Text(u"Ab\0\u00E4 ", 5));
    // Asking for 12 characters with 3 bytes left returns the 3 and does not fail.
    EXPECT_EQ(readByteText(s, 12), u"xyz");
    EXPECT_EQ(readByteText(s, 4), u"");
}

TEST(ByteStreamRead, PositionSeekAndSizeOnMemory) {
    ByteStream s = memoryOf("0123456789");
    EXPECT_EQ(streamSize(s), 10);
    char buf[4];
    EXPECT_EQ(readBytes(s, buf, 4), 4u);
    EXPECT_EQ(streamPosition(s), 4);
    EXPECT_TRUE(streamSeek(s, 8));
    // Only bytes 8 and 9 remain, so the read is short, and it moves the position to 10.
    EXPECT_EQ(readBytes(s, buf, 4), 2u);
    EXPECT_EQ(std::string(buf, 2), "89");
    // Seeking past the size or before 0 fails and leaves the position where it was, at 10.
    EXPECT_FALSE(streamSeek(s, 11));
    EXPECT_FALSE(streamSeek(s, -1));
    EXPECT_EQ(streamPosition(s), 10);
    // Seeking to exactly the size is allowed.
    EXPECT_TRUE(streamSeek(s, 10));
    EXPECT_FALSE(writeBytes(s, "x", 1)) << "memory streams are read-only";
}

TEST(ByteStreamNothing, EveryCallAcceptsNothingAndClosedStreams) {
    ByteStream closed = memoryOf("abcdef");
    EXPECT_TRUE(closeByteStream(closed));
    EXPECT_FALSE(closeByteStream(closed)) << "a second close";
    // A default-constructed stream and a closed one must behave the same way: every call returns a
    // neutral value and no call throws.
    for (const ByteStream& s : {ByteStream(), closed}) {
        char buf[2];
        EXPECT_FALSE(closeByteStream(s) && s == nullptr);
        EXPECT_TRUE(streamAtEnd(s));
        EXPECT_EQ(streamPosition(s), 0);
        EXPECT_EQ(streamSize(s), 0);
        EXPECT_FALSE(streamSeek(s, 0));
        EXPECT_EQ(readBytes(s, buf, 2), 0u);
        EXPECT_FALSE(writeBytes(s, "ab", 2));
        // Unlike a short read on an open stream, a read on nothing returns 0.
        EXPECT_EQ(readInt32(s), 0);
        writeInt32(s, 5);
        EXPECT_EQ(readByteText(s, 3), u"");
        writeByteText(s, u"abc");
        EXPECT_EQ(readTextLine(s), u"");
        writeTextLine(s, u"abc");
        EXPECT_EQ(openByteStreamView(s, true, false), nullptr);
    }
}

TEST(ByteStreamView, ReadsAtTheUnderlyingPositionAndClosingLeavesItOpen) {
    ByteStream base = memoryOf("line1\nline2\nline3\n");
    readTextLine(base);
    // The view shares the base stream's position, so it starts at 6, just after "line1\n".
    ByteStream view = openByteStreamView(base, true, false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(streamPosition(view), 6);
    EXPECT_EQ(readTextLine(view), u"line2");
    EXPECT_EQ(streamPosition(base), 12);
    // Closing the view leaves the base open. The base then continues from 12 with "line3".
    EXPECT_TRUE(closeByteStream(view));
    EXPECT_EQ(readTextLine(view), u"");
    EXPECT_EQ(readTextLine(base), u"line3");

    // The view is write-only, so reads through it fail even though the memory stream underneath is
    // readable.
    ByteStream writeOnly = openByteStreamView(memoryOf("abc"), false, true);
    char c;
    EXPECT_EQ(readBytes(writeOnly, &c, 1), 0u) << "the view's own mode applies";
}

TEST(ByteStreamFile, WritesEveryKindAndReadsItBack) {
    TempFolder tmp;
    ByteStream out = openFileForWrite(tmp.text("f.bin"));
    ASSERT_NE(out, nullptr);
    writeInt32(out, -2);
    writeInt32(out, 0x12345678);
    // Each character is written as the low byte of its code unit, so U+00E9 becomes 0xE9 and
    // U+0141 becomes 0x41 ('A').
    writeByteText(out, Text(u"N\u00E9\u0141", 3)); // U+0141 keeps its low byte 0x41
    writeTextLine(out, u"Hi");
    // The total is 4 + 4 bytes of int32, 3 bytes of text and "Hi\r\n", so 15. writeTextLine ends
    // each line with CR LF.
    EXPECT_EQ(streamPosition(out), 15);
    EXPECT_EQ(streamSize(out), 15);
    EXPECT_TRUE(closeByteStream(out));
    EXPECT_EQ(tmp.readFile("f.bin"),
              std::string("\xFE\xFF\xFF\xFF\x78\x56\x34\x12N\xE9\x41Hi\r\n", 15));

    ByteStream in = openFileForRead(tmp.text("f.bin"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(streamSize(in), 15);
    EXPECT_EQ(readInt32(in), -2);
    EXPECT_EQ(readInt32(in), 0x12345678);
    EXPECT_EQ(readByteText(in, 3), Text(u"N\u00E9A"));
    EXPECT_EQ(readTextLine(in), u"Hi");
    EXPECT_TRUE(streamAtEnd(in));
    EXPECT_THROW(readInt32(in), StreamReadFailure);
    EXPECT_FALSE(writeBytes(in, "x", 1)) << "opened for reading only";
    EXPECT_TRUE(closeByteStream(in));
}

TEST(ByteStreamFile, ReadAndWriteTruncatesAndMixesReadsWithWrites) {
    TempFolder tmp;
    tmp.writeFile("rw.bin", "old content that is longer");
    // Opening for both reading and writing truncates the old content, so the size starts at 0.
    ByteStream s = openByteStream(tmp.text("rw.bin"), true, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(streamSize(s), 0);
    writeTextLine(s, u"one");
    writeTextLine(s, u"two");
    // The file holds "one\r\ntwo\r\n", 10 bytes. Reading "one" leaves the position at 5, so the
    // next write overwrites "two".
    EXPECT_TRUE(streamSeek(s, 0));
    EXPECT_EQ(readTextLine(s), u"one");
    writeTextLine(s, u"TWO");
    EXPECT_TRUE(streamSeek(s, 5));
    EXPECT_EQ(readTextLine(s), u"TWO");
    EXPECT_TRUE(streamAtEnd(s));
    // The file is 10 bytes long, so seeking to 11 fails.
    EXPECT_FALSE(streamSeek(s, 11));
    EXPECT_TRUE(closeByteStream(s));
    EXPECT_EQ(tmp.readFile("rw.bin"), "one\r\nTWO\r\n");
}

TEST(ByteStreamFile, LongFilesReadLineByLine) {
    TempFolder tmp;
    std::string content;
    for (int i = 0; i < 3000; ++i)
        content += "line " + std::to_string(i) + "\r\n";
    tmp.writeFile("long.txt", content);
    ByteStream s = openFileForRead(tmp.text("long.txt"));
    int lines = 0;
    // Each line's CR LF is dropped. The loop ends only through streamAtEnd, so the last line must
    // also set the end.
    while (!streamAtEnd(s))
        EXPECT_EQ(readTextLine(s), fromUtf8("line " + std::to_string(lines++)));
    EXPECT_EQ(lines, 3000);
}

TEST(ByteStreamFile, OpeningFailsForMissingFilesParentsAndFolders) {
    TempFolder tmp;
    tmp.makeDirs("dir");
    EXPECT_EQ(openFileForRead(tmp.text("absent.txt")), nullptr);
    EXPECT_EQ(openFileForRead(tmp.text("dir")), nullptr);
    EXPECT_EQ(openFileForRead(u""), nullptr);
    EXPECT_EQ(openFileForWrite(tmp.text("no/such/parent.txt")), nullptr);
    EXPECT_EQ(openFileForWrite(tmp.text("dir")), nullptr);
    // The failed write open creates no folders along the path.
    EXPECT_EQ(pathKind(tmp.text("no")), 0) << "no parent is created";
    // A stream opened neither for reading nor for writing is refused.
    EXPECT_EQ(openByteStream(tmp.text("x"), false, false), nullptr);
}

TEST(ByteStreamFile, CloseReportsAWriteThatDidNotReachTheDisk) {
    // Writes to /dev/full fail with no space left, so the written line can only fail when the data
    // is flushed at close, and close must report that.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    ByteStream s = openByteStream(u"/dev/full", false, true);
    ASSERT_NE(s, nullptr);
    writeTextLine(s, u"lost");
    EXPECT_FALSE(closeByteStream(s));
}

} // namespace
