#include "app/save_file.h"

#include "app/trace.h"
#include "platform/filesystem.h"

bool write_save_file(const Text& path, const std::function<void(const ByteStream&)>& fill) {
    const Text temp = path + u".tmp";
    deleteFile(temp);
    ByteStream s = openNewFileForWrite(temp);
    if (!s) {
        trace(u"Speichern fehlgeschlagen (nicht anlegbar): " + path);
        return false;
    }
    fill(s);
    if (!closeByteStream(s)) {
        deleteFile(temp);
        trace(u"Speichern fehlgeschlagen (unvollstaendig): " + path);
        return false;
    }
    if (!replaceFile(temp, path)) {
        deleteFile(temp);
        trace(u"Speichern fehlgeschlagen (nicht ersetzbar): " + path);
        return false;
    }
    return true;
}

SaveFileState open_save_file(const Text& path, ByteStream& stream) {
    stream = openFileForRead(path);
    if (stream) return SaveFileState::Open;
    return pathKind(path) == 0 ? SaveFileState::Missing : SaveFileState::Damaged;
}

Text name_field(const Text& name) {
    Text field = leftPart(name, kNameFieldBytes);
    field.resize(kNameFieldBytes, u' ');
    return field;
}

Text read_name_field(const ByteStream& s) {
    return trimBlanks(readByteText(s, kNameFieldBytes));
}
