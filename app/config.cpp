#include "app/config.h"

#include "app/player_slots.h"
#include "app/save_file.h"
#include "app/trace.h"
#include "platform/filesystem.h"

#include <algorithm>
#include <vector>

TConfig gConfig;

namespace {
// Seven short lines make a settings file; a file beyond this is no settings
// file, and it is not read any further.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// The file's bytes as a stream of their own, or nothing when the file holds
// more than a settings file can.
ByteStream read_bounded(const ByteStream& s) {
    std::vector<uint8_t> bytes(kMaxSettingsBytes + 1);
    bytes.resize(readBytes(s, bytes.data(), bytes.size()));
    if (bytes.size() > kMaxSettingsBytes) return nullptr;
    return openMemoryStream(std::move(bytes));
}
} // namespace

TConfig::TConfig() = default;

int TConfig::setUrl(const Text& path) {
    url = path;
    return 0;
}

void TConfig::set_reset_values() {
    fullscreen = 1;
    musiklautsoll = 140;
    soundlaut = 210;
    gCurPl = -1;
    sprache = 0;
    aktmenubg = 5;
}

// A missing file gives the reset values and is written anew. A file that is
// there but cannot be read, or is larger than a settings file can be, gives
// the reset values and stays as it is; lines
// missing at the end keep the reset value of their field. Values that would
// select nothing sensible are brought into their range. Either kind of
// damage is traced.
int TConfig::LoadFromDisk() {
    ByteStream s;
    const SaveFileState state = open_save_file(url, s);
    if (state == SaveFileState::Missing) {
        trace(u"Konfiguration fehlt: " + url);
        Reset();
        musiklaut = musiklautsoll;
        SaveToDisk();
        return 0;
    }
    set_reset_values();
    bool damaged = state == SaveFileState::Damaged;
    const ByteStream lines = s ? read_bounded(s) : nullptr;
    closeByteStream(s);
    if (s && !lines) {
        trace(u"Konfiguration zu gross, nicht gelesen: " + url);
        musiklaut = musiklautsoll;
        return 0;
    }
    int* const fields[] = {&fullscreen, &musiklautsoll, &soundlaut, &gCurPl, &sprache, &aktmenubg};
    for (int* field : fields) {
        if (!lines || streamAtEnd(lines)) {
            damaged = true;
            break;
        }
        *field = textToInt(readTextLine(lines));
    }

    const TConfig asRead = *this;
    const int readPlayer = gCurPl;
    fullscreen = fullscreen == 1 ? 1 : 0;
    musiklautsoll = std::clamp(musiklautsoll, 0, kMaxVolume);
    soundlaut = std::clamp(soundlaut, 0, kMaxVolume);
    if (gCurPl < 1 || gCurPl > 9) gCurPl = -1;
    musiklaut = musiklautsoll;
    if (fullscreen != asRead.fullscreen || musiklautsoll != asRead.musiklautsoll ||
        soundlaut != asRead.soundlaut || (gCurPl != readPlayer && readPlayer != -1))
        damaged = true;
    if (damaged) trace(u"Konfiguration beschaedigt: " + url);
    return 0;
}

int TConfig::Reset() {
    trace(u"Reset der Konfiguration");
    set_reset_values();
    return 0;
}

int TConfig::SaveToDisk() {
    trace(u"config wird gespeichert");
    const int values[] = {fullscreen, musiklautsoll, soundlaut, gCurPl,
                          sprache,    aktmenubg,     musiklaut};
    write_save_file(url, [&](const ByteStream& s) {
        for (int v : values)
            writeTextLine(s, intToText(v));
    });
    return 0;
}
