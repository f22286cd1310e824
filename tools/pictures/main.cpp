// Draws every picture of the game's data set into a game folder, and the
// contact sheets for review.
//   frimbel-pictures <game folder> <contact folder> <stamp file>
#include "tools/pictures/groups.h"

#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <game folder> <contact folder> <stamp file>\n", argv[0]);
        return 2;
    }
    try {
        Output out(argv[1]);
        writeItems(out);
        writeBoard(out);
        writeHud(out);
        writeHolders(out);
        writeEffects(out);
        writeUi(out);
        writeDialogs(out);
        writeMap(out);
        writeScenes(out);
        writeIcon(out);
        writeContactSheets(out, argv[2]);
        std::ofstream(argv[3]) << "pictures\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
