// fonts_contact <fonts folder> <output folder>: writes one review sheet per
// font, fonts_<name>.png, with sample lines and the whole character set on a
// dark snowy band and on a pale dialog band.
#include "contact_canvas.h"
#include "fmf_reader.h"
#include "font_specs.h"
#include "png_io.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using fonts::Colour;

// Sample lines per font, Latin-1.
std::vector<std::string> samplesFor(const std::string& file) {
    // Sample lines are picked by the exact file name; any other font gets the last pair.
    if (file == "qv_titel.fmf") return {"WELCOME BACK, EMILIE", "PAUSE"};
    if (file == "qv_button2.fmf") return {"STARTGAME  OPTIONS", "Continue  Back  Next  OK", "Mia_"};
    if (file == "qv_text.fmf")
        return {"Do you really want to leave Frimbel?", "Clear all the moss to win the level.",
                "1. Mia   12345   ---"};
    if (file == "qv_dialog.fmf")
        return {"Options  Credits", "Rank  Name  Points  Level", "Week 3 - Game 7"};
    if (file == "qv_text_24.fmf")
        return {"Best time 00:04:12 by Mia", "Swap two neighbours", "quiet     loud"};
    if (file == "qv_headbar.fmf") return {"12  00:03:27  123450", "--  snowalpha: 0.995000005"};
    if (file == "qv_victory.fmf") return {"+ 12340", "Points in this game: 56780"};
    return {"Frimbel", "The snow queen's garden"};
}

// The character set in lines of at most 32 characters.
std::vector<std::string> charsetLines() {
    // Starts with one empty line so that back() is valid for the first code.
    std::vector<std::string> lines(1);
    for (int code : fonts::coveredCodes()) {
        // A new line starts after 32 characters, and the Latin-1 block always starts on a line of
        // its own. The 95 ASCII codes fill lines of 32, 32 and 31, and the 96 Latin-1 codes fill
        // three lines of 32, giving six lines in all.
        if (lines.back().size() == 32 || (code == 160 && !lines.back().empty()))
            lines.emplace_back();
        lines.back().push_back(char(code));
    }
    return lines;
}

constexpr Colour kSkyTop{46, 86, 150}, kSkyBottom{120, 168, 214};
constexpr Colour kPaperTop{246, 250, 255}, kPaperBottom{222, 234, 246};
constexpr Colour kButton{88, 150, 214}, kButtonRim{36, 78, 140};

void drawBand(fonts::ContactCanvas& canvas, const fonts::ReadFont& font,
              const fonts::FontSpec& spec, int top, int bottom, bool withButtons) {
    const int step = font.lineHeight() + 6;
    int y = top + 10;
    if (withButtons) {
        // drawText's y is the top of the line, so y + 45 - 26 puts the caption's top 26 rows above
        // the box centre, with x 2 left of it.
        canvas.fillRoundBox(260, y + 45, 320, 86, 24, kButton, kButtonRim);
        canvas.drawText(font, spec, "STARTGAME", 260 - 2, y + 45 - 26, 1);
        canvas.fillRoundBox(620, y + 45, 164, 56, 18, kButton, kButtonRim);
        canvas.drawText(font, spec, "Continue", 620 - 2, y + 45 - 26, 1);
        canvas.fillRoundBox(820, y + 45, 164, 56, 18, kButton, kButtonRim);
        canvas.drawText(font, spec, "Champions", 820 - 2, y + 45 - 26, 1);
        // The 100 rows the buttons take match the 100 that main adds to the band height.
        y += 100;
    }
    for (const std::string& line : samplesFor(spec.file)) {
        canvas.drawText(font, spec, line, 20, y);
        y += step;
    }
    for (const std::string& line : charsetLines()) {
        // Only the character set lines stop at the band's bottom; sample lines are always drawn.
        if (y + step > bottom) break;
        canvas.drawText(font, spec, line, 20, y);
        y += step;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fonts_contact <fonts folder> <output folder>\n");
        return 2;
    }
    int failures = 0;
    for (const fonts::FontSpec& spec : fonts::allFonts()) {
        const std::string path = std::string(argv[1]) + "/" + spec.file;
        const std::optional<fonts::ReadFont> font = fonts::readFontFile(path);
        if (!font) {
            std::fprintf(stderr, "fonts_contact: cannot read %s\n", path.c_str());
            ++failures;
            continue;
        }
        const bool buttons = std::string(spec.file) == "qv_button2.fmf";
        // This uses the same step as drawBand. With 20 rows of margin, the buttons and one step
        // per line, every line fits. Example: line height 26 gives step 32, and qv_text has 3
        // samples plus 6 character set lines, so the band is 20 + 288 = 308 rows.
        const int step = font->lineHeight() + 6;
        const int bandHeight = 20 + (buttons ? 100 : 0) +
                               step * int(samplesFor(spec.file).size() + charsetLines().size());
        // Two equal bands, sky above and paper below, each holding the same content.
        fonts::ContactCanvas canvas(1024, 2 * bandHeight);
        canvas.fillBand(0, bandHeight - 1, kSkyTop, kSkyBottom);
        canvas.fillBand(bandHeight, 2 * bandHeight - 1, kPaperTop, kPaperBottom);
        drawBand(canvas, *font, spec, 0, bandHeight, buttons);
        drawBand(canvas, *font, spec, bandHeight, 2 * bandHeight, buttons);
        std::string name = spec.file;
        // Drops the last four characters, the ".fmf", so qv_text.fmf is written as
        // fonts_qv_text.png.
        name = name.substr(0, name.size() - 4);
        const std::string out = std::string(argv[2]) + "/fonts_" + name + ".png";
        if (!fonts::writePngFile(out, canvas.image())) {
            std::fprintf(stderr, "fonts_contact: cannot write %s\n", out.c_str());
            ++failures;
        }
    }
    // A font that fails is counted and the rest are still drawn; the exit code is 1 if any failed
    // and 2 on bad usage.
    return failures == 0 ? 0 : 1;
}
