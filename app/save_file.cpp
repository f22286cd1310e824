/*
 * Glue between the save format and the platform file layer. write_save_file passes the content
 * writer to writeWholeFile and turns each failed outcome into one trace line and false.
 * open_save_file tells a path with nothing at it apart from one that exists but cannot be read.
 * The name helpers keep names at the fixed field width.
 */
#include "app/save_file.h"

#include "app/trace.h"
#include "platform/filesystem.h"

bool write_save_file(const Text& path, const std::function<void(const ByteStream&)>& fill) {
    switch (writeWholeFile(path, [&](const ByteStream& s) {
        fill(s);
        return true; // a short write shows when the file is closed
    })) {
    case WholeFileWrite::Written:
        return true;
    case WholeFileWrite::NotCreated:
        trace(u"Speichern fehlgeschlagen (nicht anlegbar): " + path);
        return false;
    case WholeFileWrite::Incomplete:
        trace(u"Speichern fehlgeschlagen (unvollstaendig): " + path);
        return false;
    case WholeFileWrite::NotReplaced:
        trace(u"Speichern fehlgeschlagen (nicht ersetzbar): " + path);
        return false;
    }
    // Reached only when writeWholeFile returns none of the four handled outcomes.
    return false;
}

SaveFileState open_save_file(const Text& path, ByteStream& stream) {
    stream = openFileForRead(path);
    if (stream) return SaveFileState::Open;
    // A path kind of 0 is reported as Missing; anything else that would not open counts as
    // Damaged, so the caller keeps it.
    return pathKind(path) == 0 ? SaveFileState::Missing : SaveFileState::Damaged;
}

Text name_field(const Text& name) {
    Text field = leftPart(name, kNameFieldBytes);
    // For example, "Bob" becomes "Bob" followed by nine blanks, and a 15-character name is cut to
    // its first 12.
    field.resize(kNameFieldBytes, u' ');
    return field;
}

Text read_name_field(const ByteStream& s) {
    return trimBlanks(readByteText(s, kNameFieldBytes));
}
