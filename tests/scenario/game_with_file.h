// A working folder for a run: the project's data set as the build wrote it,
// but for one file whose bytes a test chooses. Everything else is a link
// into the build's game folder, so nothing is copied.
#pragma once

#include "tests/platform/base_temp_folder.h"

#include <filesystem>
#include <string>

class GameWithFile {
  public:
    // `rel` is the file's path below the game folder, e.g.
    // "data/texts/codetexts.txt".
    GameWithFile(const std::string& rel, const std::string& bytes) {
        namespace fs = std::filesystem;
        const fs::path source(FRIMBEL_GAME_DIR);
        fs::path from = source, to = fs::path(temp_.native("game"));
        fs::create_directories(to);
        for (const fs::path& part : fs::path(rel)) {
            // Links for the siblings of the way down; real folders on it.
            for (const auto& e : fs::directory_iterator(from))
                if (e.path().filename() != part)
                    fs::create_symlink(e.path(), to / e.path().filename());
            from /= part;
            to /= part;
            if (fs::is_directory(from)) fs::create_directory(to);
        }
        temp_.writeFile("game/" + rel, bytes);
    }
    std::string dir() const { return temp_.native("game"); }

  private:
    TempFolder temp_;
};
