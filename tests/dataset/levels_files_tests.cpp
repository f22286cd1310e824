// The level files byte for byte, the goal table layout, the file-name rule,
// and the 100 built levels: complete, checked, reproducible, and rising in
// difficulty over the weeks.
#include "tools/levels/level_check.h"
#include "tools/levels/level_files.h"
#include "tools/levels/level_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace levels;
namespace fs = std::filesystem;

namespace {

// Folder of the built level files that the BuiltLevels and LevelCompiler tests compare against;
// FRIMBEL_GAME_DIR comes from the build, not from this file.
const fs::path kBuilt = fs::path(FRIMBEL_GAME_DIR) / "data" / "levels";

// Reads the whole file as raw bytes. A missing file gives an empty vector, which the size
// assertions in the tests then catch.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a signed 32-bit value from four bytes, lowest byte first. For example, FF FF FF FF makes
// 0xFFFFFFFF, which reads back as -1, and 04 03 02 01 makes 0x01020304. There is no bounds check,
// so the caller must keep offset + 3 inside the vector.
std::int32_t int32At(const std::vector<std::uint8_t>& b, std::size_t offset) {
    return std::int32_t(std::uint32_t(b[offset]) | std::uint32_t(b[offset + 1]) << 8 |
                        std::uint32_t(b[offset + 2]) << 16 | std::uint32_t(b[offset + 3]) << 24);
}

// The ten weekly sources, week01.txt to week10.txt, in week order; %02d pads the week number, so 1
// becomes "01".
std::vector<fs::path> sourceFiles() {
    std::vector<fs::path> files;
    for (int w = 1; w <= 10; ++w) {
        char name[16];
        std::snprintf(name, sizeof name, "week%02d.txt", w);
        files.push_back(fs::path(LEVEL_ASSETS) / name);
    }
    return files;
}

// Parses every week file and joins their levels. orderLevelSet must report nothing, which leaves
// levels 1 to 100 in order, so callers can index level n at n - 1. These checks are EXPECTs, so
// callers still assert the size themselves.
std::vector<Level> sourceLevels() {
    std::vector<Level> all;
    for (const fs::path& file : sourceFiles()) {
        std::ifstream in(file);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ParseResult parsed = parseLevels(text, file.string());
        EXPECT_TRUE(parsed.errors.empty()) << file;
        all.insert(all.end(), parsed.levels.begin(), parsed.levels.end());
    }
    EXPECT_TRUE(orderLevelSet(all).empty());
    return all;
}

// A built level file read back into codes.
Level decodeLevel(int number, const std::vector<std::uint8_t>& bytes) {
    Level level;
    level.number = number;
    for (int i = 0; i < kRows * kCols; ++i)
        level.cells[i / kCols][i % kCols] = int32At(bytes, i * 4) + 1;
    return level;
}

// Quotes the compiler, the output folder and each source, and sends stderr to the log file. It
// returns the raw status from std::system, so tests only compare it with zero.
int runCompiler(const fs::path& out, const std::vector<fs::path>& sources, const fs::path& log) {
    std::string cmd = std::string("\"") + LEVEL_COMPILER + "\" \"" + out.string() + "\"";
    for (const fs::path& s : sources)
        cmd += " \"" + s.string() + "\"";
    cmd += " 2> \"" + log.string() + "\"";
    return std::system(cmd.c_str());
}

// The constructor clears any leftover folder of the same name before creating it. The destructor
// removes the folder and everything the compiler wrote there when the test's scope ends.
struct TempDir {
    fs::path path;
    // A folder of this process's own: a second run of the suite may be at it too.
    explicit TempDir(const char* name)
        : path(fs::temp_directory_path() / (name + ("-" + std::to_string(getpid())))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

// The number is padded to three digits; number 0 names the goal table, which the built-levels test
// reads as zblvl000.lvl.
TEST(LevelFiles, NamesFollowTheNumberRule) {
    const std::pair<int, const char*> cases[] = {
        {0, "zblvl000.lvl"},  {1, "zblvl001.lvl"},  {7, "zblvl007.lvl"},  {9, "zblvl009.lvl"},
        {10, "zblvl010.lvl"}, {42, "zblvl042.lvl"}, {99, "zblvl099.lvl"}, {100, "zblvl100.lvl"},
    };
    for (const auto& [n, name] : cases)
        EXPECT_EQ(levelFileName(n), name);
}

TEST(LevelFiles, LevelIsCodeMinusOneRowByRow) {
    // Column 5, rows 3-7: FF FF FF FF everywhere except (r-1)*20 + 5.
    Level level;
    for (int r = 3; r <= 7; ++r)
        level.cells[r - 1][4] = kPlain;
    level.cells[2][4] = kBeetle;
    level.cells[3][4] = kMoss;
    level.cells[4][4] = kStone;
    level.cells[5][4] = kDoor;
    std::vector<std::uint8_t> bytes = encodeLevel(level);
    // 1040 bytes are 260 int32 values, one per cell of 13 rows by 20 columns.
    ASSERT_EQ(bytes.size(), 1040u);
    // Each pair is a 1-based row and the value expected at index (r - 1) * 20 + 4. The test
    // expects the beetle stored as 2 and the plain cell as 0, and every other cell as -1.
    const std::pair<int, std::int32_t> expected[] = {{3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 0}};
    for (int i = 0; i < 260; ++i) {
        std::int32_t want = -1;
        for (const auto& [r, v] : expected)
            if (i == (r - 1) * 20 + 4) want = v;
        EXPECT_EQ(int32At(bytes, i * 4), want) << "value " << i + 1;
    }
    // A stored -1 must show as FF in both its lowest and highest byte.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[(6 * 20 + 4) * 4], 0x00); // row 7: plain cell, stored 0
}

// 100 levels of 5 goals at 4 bytes each make 2000 bytes. Level n goal k is stored at ((n - 1) * 5
// + (k - 1)) * 4, and the value n * 1000 + k is unique, so any misplaced slot shows.
TEST(LevelFiles, GoalTableIsLevelMajorInt32LittleEndian) {
    std::vector<Level> set(kLevelCount);
    for (int n = 1; n <= kLevelCount; ++n) {
        set[n - 1].number = n;
        for (int k = 1; k <= 5; ++k)
            set[n - 1].goals[k - 1] = n * 1000 + k;
    }
    // set[41] is level 42 and goals[2] is kind 3. Its four distinct bytes must appear at offset
    // 828 as 04 03 02 01, which proves the byte order.
    set[41].goals[2] = 0x01020304;
    std::vector<std::uint8_t> bytes = encodeGoalTable(set);
    ASSERT_EQ(bytes.size(), 2000u);
    for (int n = 1; n <= kLevelCount; ++n)
        for (int k = 1; k <= 5; ++k) {
            if (n == 42 && k == 3) continue;
            EXPECT_EQ(int32At(bytes, ((n - 1) * 5 + (k - 1)) * 4), n * 1000 + k);
        }
    const std::size_t at = ((42 - 1) * 5 + 2) * 4;
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + 4)),
              (std::vector<std::uint8_t>{0x04, 0x03, 0x02, 0x01}));
}

// The goal table must equal the one encoded from the sources. Each level file must decode to the
// source cells, with its goals read from the table, and any problem the checker still finds fails
// the test with its describe line.
TEST(BuiltLevels, AllFilesExistPassTheCheckerAndMatchTheSources) {
    std::vector<Level> sources = sourceLevels();
    ASSERT_EQ(sources.size(), std::size_t(kLevelCount));
    std::vector<std::uint8_t> goals = readBytes(kBuilt / "zblvl000.lvl");
    ASSERT_EQ(goals.size(), 2000u);
    EXPECT_EQ(goals, encodeGoalTable(sources));
    for (const Level& source : sources) {
        SCOPED_TRACE("level " + std::to_string(source.number));
        std::vector<std::uint8_t> bytes = readBytes(kBuilt / levelFileName(source.number));
        ASSERT_EQ(bytes.size(), 1040u);
        Level built = decodeLevel(source.number, bytes);
        for (int k = 0; k < 5; ++k)
            built.goals[k] = int32At(goals, ((source.number - 1) * 5 + k) * 4);
        EXPECT_EQ(built.cells, source.cells);
        for (const Problem& p : checkLevel(built))
            ADD_FAILURE() << describe(built, p);
    }
}

// The places of a level whose code `counted` accepts.
template <typename Pred> int countCells(const Level& l, Pred counted) {
    int n = 0;
    for (const auto& row : l.cells)
        n += int(std::count_if(row.begin(), row.end(), counted));
    return n;
}

// A week's work is its goal totals plus its moss count plus 10 for each stone or door, over its
// ten levels. It must strictly rise each week; previous starts at 0, so week 1 only needs positive
// work.
TEST(BuiltLevels, TeachTheirTopicsAndGetHarder) {
    std::vector<Level> all = sourceLevels();
    auto count = [](const Level& l, int code) {
        return countCells(l, [code](int c) { return c == code; });
    };
    auto at = [&](int n) -> const Level& { return all.at(n - 1); };
    // Help pages: moss on level 1, bombs (kind-4 chains) on 2, power-ups
    // (beetles) on 3, stones on 7.
    EXPECT_GT(count(at(1), kMoss), 0);
    EXPECT_EQ(at(1).goals[3], 0);
    EXPECT_GT(at(2).goals[3], 0);
    EXPECT_GT(count(at(3), kBeetle), 0);
    EXPECT_GT(count(at(7), kStone), 0);
    // Beetles charge the power-ups on every level from the power-up page on;
    // level 5's moss shots find moss.
    for (int n = 3; n <= kLevelCount; ++n)
        EXPECT_GT(count(at(n), kBeetle), 0) << n;
    EXPECT_GT(count(at(5), kMoss), 0);
    // Work per week (goals, moss, blockers) rises from week to week.
    double previous = 0;
    for (int w = 0; w < 10; ++w) {
        double work = 0;
        for (int i = 1; i <= 10; ++i) {
            const Level& l = at(w * 10 + i);
            for (int g : l.goals)
                work += g;
            work += count(l, kMoss) + 10 * (count(l, kStone) + count(l, kDoor));
        }
        EXPECT_GT(work, previous) << "week " << w + 1;
        previous = work;
    }
}

// Clearing the moss is the way to win: every level has some, its share of
// the cells rises from about a sixth in week 1 to half or more in week 10, and
// each week's finale without colour goals has the most moss of its week, by
// count and by share.
TEST(BuiltLevels, MossOnEveryLevelRisingWithTheWeeks) {
    std::vector<Level> all = sourceLevels();
    auto moss = [](const Level& l) { return countCells(l, [](int c) { return c == kMoss; }); };
    auto cells = [](const Level& l) { return countCells(l, [](int c) { return isCell(c); }); };
    double previous = 0;
    for (int w = 0; w < 10; ++w) {
        int weekMoss = 0, weekCells = 0;
        for (int i = 1; i <= 10; ++i) {
            const Level& l = all.at(w * 10 + i - 1);
            EXPECT_GT(moss(l), 0) << "level " << l.number;
            weekMoss += moss(l);
            weekCells += cells(l);
        }
        // Moss share for the week is total moss cells over the total places that isCell accepts.
        const double share = double(weekMoss) / weekCells;
        EXPECT_GT(share, previous) << "week " << w + 1;
        previous = share;
        if (w == 0) {
            // Week 1's share must lie between about 0.137 and 0.197.
            EXPECT_NEAR(share, 1.0 / 6, 0.03);
        }
        if (w == 9) {
            EXPECT_GE(share, 0.5);
        }
    }
    // Each listed finale must have all five goals at 0. It must then beat each of the nine earlier
    // levels of its week in moss count and in moss share.
    for (int finale : {10, 30, 50, 70, 90}) {
        const Level& f = all.at(finale - 1);
        ASSERT_TRUE(std::all_of(f.goals.begin(), f.goals.end(), [](int g) { return g == 0; }))
            << finale;
        for (int i = finale - 9; i < finale; ++i) {
            const Level& l = all.at(i - 1);
            EXPECT_GT(moss(f), moss(l)) << finale << " against " << i;
            EXPECT_GT(double(moss(f)) / cells(f), double(moss(l)) / cells(l))
                << finale << " against " << i;
        }
    }
}

// Compiles every week into a fresh folder and compares files 0 to 100, goal table included. A
// missing file reads as empty and fails the comparison.
TEST(LevelCompiler, RebuildGivesIdenticalBytes) {
    TempDir out("frimbel_levels_rebuild");
    ASSERT_EQ(runCompiler(out.path, sourceFiles(), out.path / "log.txt"), 0);
    for (int n = 0; n <= kLevelCount; ++n)
        EXPECT_EQ(readBytes(out.path / levelFileName(n)), readBytes(kBuilt / levelFileName(n)))
            << n;
}

TEST(LevelCompiler, FailsWithAClearMessageAndWritesNothing) {
    TempDir dir("frimbel_levels_broken");
    std::vector<fs::path> sources = sourceFiles();
    // Week 1 again with level 3's beetle moved onto a blocked-off place.
    std::ifstream in(sources[0]);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t level3 = text.find("level 3\n");
    ASSERT_NE(level3, std::string::npos);
    // Skips past the goals line of level 3 to the start of its first grid row, then overwrites
    // that row's 20 symbols, which puts a cell in row 1, column 2.
    std::size_t row = text.find('\n', text.find("goals", level3)) + 1;
    text.replace(row, 20, ".o..................");
    sources[0] = dir.path / "week01.txt";
    std::ofstream(sources[0]) << text;
    fs::path out = dir.path / "out";
    // The compiler must fail with a nonzero status, name level 3 and the edge rule in its log, and
    // leave no level file in the output folder.
    EXPECT_NE(runCompiler(out, sources, dir.path / "log.txt"), 0);
    std::ifstream logFile(dir.path / "log.txt");
    std::string log{std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("level 3: cell in row 1 or column 1"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(out / "zblvl001.lvl"));
}
