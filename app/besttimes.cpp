#include "app/besttimes.h"

#include "app/save_file.h"
#include "app/system_services.h"
#include "app/trace.h"
#include "platform/filesystem.h"

int gBestTime[101];
Text gBestName[101];

namespace {
constexpr int kLevels = 100;
constexpr int64_t kRecordBytes = 4 + kNameFieldBytes;

Text besttimes_path() {
    return gSaveDir + u"besttimes.psv";
}
} // namespace

int reset_besttimes() {
    for (int n = 1; n <= kLevels; ++n) {
        gBestTime[n] = -1;
        gBestName[n] = u"";
    }
    save_besttimes();
    return 0;
}

// A missing file is reset and written; the levels a short file does not hold
// get no best time, and neither does any level of a file that is there but
// cannot be read (it stays as it is).
int load_besttimes() {
    ByteStream s;
    const SaveFileState state = open_save_file(besttimes_path(), s);
    if (state == SaveFileState::Missing) {
        trace(u"Bestzeiten fehlen, werden neu angelegt");
        reset_besttimes();
        return 0;
    }
    if (state == SaveFileState::Damaged) trace(u"Bestzeiten nicht lesbar: " + besttimes_path());
    int64_t records = s ? streamSize(s) / kRecordBytes : 0;
    if (s && records < kLevels) trace(u"Bestzeiten unvollstaendig");
    for (int n = 1; n <= kLevels; ++n, --records) {
        if (records > 0) {
            gBestTime[n] = readInt32(s);
            if (gBestTime[n] < -1) gBestTime[n] = -1;
            gBestName[n] = read_name_field(s);
        } else {
            gBestTime[n] = -1;
            gBestName[n] = u"";
        }
    }
    closeByteStream(s);
    return 0;
}

// Every name is stored as a field of 12 characters, and the field stays in
// the table.
int save_besttimes() {
    for (int n = 1; n <= kLevels; ++n)
        gBestName[n] = name_field(gBestName[n]);
    write_save_file(besttimes_path(), [](const ByteStream& s) {
        for (int n = 1; n <= kLevels; ++n) {
            writeInt32(s, gBestTime[n]);
            writeByteText(s, gBestName[n]);
        }
    });
    return 0;
}
