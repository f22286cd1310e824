// Level compiler: reads the level sources, checks every level and writes
// the level files and the goal table into a data/levels folder.
//   frimbel_levels <output folder> <source file>...
#include "tools/levels/level_check.h"
#include "tools/levels/level_files.h"
#include "tools/levels/level_text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads the whole file byte for byte; false only when it cannot be opened.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // A stream that failed to open stays failed through write, so both open and write failures
    // return false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <level source>...\n", argv[0]);
        return 2;
    }
    std::vector<levels::Level> all;
    std::vector<std::string> errors;
    // Every source is read even after failures, so one run reports all problems; an unreadable
    // file is noted and skipped.
    for (int i = 2; i < argc; ++i) {
        std::string text;
        if (!readFile(argv[i], text)) {
            errors.push_back(std::string("cannot read ") + argv[i]);
            continue;
        }
        levels::ParseResult parsed = levels::parseLevels(text, argv[i]);
        errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
        all.insert(all.end(), parsed.levels.begin(), parsed.levels.end());
    }
    // Checks run on every parsed level, including levels whose text already produced errors.
    for (const levels::Level& level : all)
        for (const levels::Problem& p : levels::checkLevel(level))
            errors.push_back(levels::describe(level, p));
    std::vector<std::string> setErrors = levels::orderLevelSet(all);
    errors.insert(errors.end(), setErrors.begin(), setErrors.end());
    // Nothing is written while any problem remains; exit code 1 marks failed checks, 2 a wrong
    // command line.
    if (!errors.empty()) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "level check: %s\n", e.c_str());
        std::fprintf(stderr, "level check failed: %zu problem(s)\n", errors.size());
        return 1;
    }

    std::filesystem::path out = argv[1];
    std::error_code ec;
    // The error_code form keeps a failure here from throwing; a folder that cannot be made shows
    // up as failed writes below.
    std::filesystem::create_directories(out, ec);
    bool ok = writeFile(out / levels::levelFileName(0), levels::encodeGoalTable(all));
    for (const levels::Level& level : all)
        ok = writeFile(out / levels::levelFileName(level.number), levels::encodeLevel(level)) && ok;
    if (!ok) {
        std::fprintf(stderr, "level compiler: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
