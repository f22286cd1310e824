// make_fonts <fonts folder>: renders the game's eight bitmap fonts there.
#include "fmf_writer.h"
#include "font_specs.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    // Exit code 2 marks wrong usage, kept apart from 1 for a failed font.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fonts <fonts folder>\n");
        return 2;
    }
    // The first exception ends the whole run with exit code 1; fonts later in allFonts() are not
    // attempted.
    try {
        for (const fonts::FontSpec& spec : fonts::allFonts())
            fonts::writeFontFile(spec, std::string(argv[1]) + "/" + spec.file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_fonts: %s\n", e.what());
        return 1;
    }
    return 0;
}
