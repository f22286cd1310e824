// A save folder of its own for every test, the ten player slots pointing into
// it, cleared board tables, and the trace captured by a headless back end.
#pragma once

#include "app/besttimes.h"
#include "app/config.h"
#include "app/player_slots.h"
#include "app/screens.h"
#include "app/system_services.h"
#include "match3/board.h"
#include "match3/game_screen.h"
#include "platform/core/backend.h"
#include "platform/headless/headless_backend.h"
#include "tests/platform/base_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Little-endian bytes of 32-bit integers.
inline std::string le32(std::initializer_list<int32_t> values) {
    std::string out;
    for (int32_t v : values) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b)
            out += static_cast<char>((u >> (8 * b)) & 0xFF);
    }
    return out;
}

inline int32_t le32At(const std::string& bytes, size_t offset) {
    uint32_t u = 0;
    for (int b = 0; b < 4; ++b)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + b))) << (8 * b);
    return static_cast<int32_t>(u);
}

// The integers of a profile file, built field by field: 18 header values,
// 260 records of seven, five goal counts, seven charges, then the name.
struct ProfileImage {
    std::vector<int32_t> ints = std::vector<int32_t>(1851, 0);
    std::string name;

    int32_t& header(int i) { return ints[i]; }
    // field 0 moss, 1 stone, 2 door, 3 x, 4 y, 5 kind, 6 beetle colour
    int32_t& record(int slot, int field) { return ints[18 + (slot - 1) * 7 + field]; }
    int32_t& goalCount(int k) { return ints[1838 + k - 1]; }
    int32_t& charge(int j) { return ints[1843 + j - 1]; }
    int32_t& length() { return ints[1850]; }

    // A profile as a fresh Erase writes it.
    static ProfileImage fresh() {
        ProfileImage p;
        p.header(0) = 1;  // StoryPage
        p.header(1) = 1;  // StoryLevel
        p.header(4) = 1;  // Level
        p.header(7) = 1;  // resumeLevel
        p.header(11) = 3; // gtGameType
        p.header(13) = 1; // isHelp
        p.header(17) = 2; // skipfill
        return p;
    }
    std::string bytes() const {
        std::string out;
        for (int32_t v : ints)
            out += le32({v});
        return out + name;
    }
};

class SavesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessOptions options;
        options.outDir = temp.native("out");
        backend = std::make_unique<HeadlessBackend>(options, std::vector<ScriptCommand>{});
        gBackend = backend.get();

        temp.makeDirs("saves");
        gSaveDir = temp.text("saves") + u"\\";
        gConfig = TConfig();
        gConfig.setUrl(gSaveDir + u"settings.txt");
        for (int slot = 0; slot <= 9; ++slot) {
            gPlayers[slot] = std::make_unique<TSpieler>();
            gPlayers[slot]->setUrl(gSaveDir + u"players" + intToText(slot) + u".psv");
        }
        gCurPl = -1;
        gScreen = kScreenMainmenu;
        gLevelDone = 0;
        for (int* table : {gCellMoss, gCellStone, gCellDoor, gItemX, gItemY, gItemA, gItemKaefCol})
            std::memset(table, 0, sizeof(int) * 261);
    }
    void TearDown() override {
        gBackend = nullptr;
        backend.reset();
    }

    std::string traceLog() {
        backend->shutdown();
        return temp.readFile("out/trace.log");
    }
    std::string saveFile(const std::string& name) const { return temp.readFile("saves/" + name); }
    void writeSaveFile(const std::string& name, const std::string& bytes) const {
        temp.writeFile("saves/" + name, bytes);
    }
    bool saveFileExists(const std::string& name) const {
        return std::filesystem::exists(temp.native("saves/" + name));
    }

    TempFolder temp;
    std::unique_ptr<HeadlessBackend> backend;
};
