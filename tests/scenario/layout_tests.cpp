// Every screen laid out cleanly, checked through the drawing lists of one
// headless run that visits them all: no text is hidden by an opaque picture
// drawn after it in the same frame, every button caption lies inside its
// button, every dialog title lies inside its frame's title band with its
// first line well below it, every dialog button keeps a margin inside its
// frame, no band of a dialog is left bare, captions keep a margin inside
// their panels, the menu logo does not peek out above a dialog and no
// diagram's hand lies under a text. The captures are kept in the build tree
// as layout_NAME.png.
#include "tests/scenario/headless_run.h"
#include "tests/scenario/road_script.h"
#include "tests/support/draw_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <set>
#include <vector>

namespace {

// After the road to level 1 (with the map's sign and the automatic help on
// the way): the in-game menu and the five help pages through its "help",
// the options through it, the level won with F3 and its win screen, the map
// again, then from the main menu the player list, a new player's entry, the
// deletion prompt, the champions, the credits, the options, the resume and
// new-game prompts and the exit prompt, whose "ok" ends the run.
const std::string kScript = std::string(kRoadToLevel1) + R"(at 515: capture nameentry
at 655: capture maphelp
at 680: move 45 170
at 686: capture mapsign
at 745: capture help1_auto
at 762: capture help2_auto
at 960: keydown 27
at 962: keyup 27
at 980: capture ingamemenu
at 985: click 1 592 434
at 990: capture help1
at 995: click 1 712 610
at 1000: capture help2
at 1005: click 1 712 610
at 1010: capture help3
at 1015: click 1 712 610
at 1020: capture help4
at 1025: click 1 712 610
at 1030: capture help5
at 1035: click 1 512 610
at 1060: keydown 27
at 1062: keyup 27
at 1080: click 1 592 364
at 1085: capture ingameoptions
at 1095: click 1 512 564
at 1120: keydown 114
at 1123: keyup 114
at 1300: capture win
at 1310: click 1 700 480
at 1460: click 1 120 660
at 1500: capture mainmenu
at 1510: click 1 95 740
at 1530: capture playerlist
at 1540: click 1 353 564
at 1550: capture newplayer
at 1560: click 1 422 484
at 1570: click 1 671 564
at 1580: capture deleteplayer
at 1590: click 1 422 484
at 1600: click 1 512 564
at 1630: click 1 265 740
at 1650: capture champions
at 1660: click 1 512 586
at 1690: click 1 755 740
at 1710: capture credits
at 1720: click 1 512 610
at 1750: click 1 517 668
at 1770: capture options
at 1780: click 1 512 564
at 1810: click 1 517 573
at 1830: capture resumegame
at 1840: click 1 427 484
at 1850: capture newgame
at 1860: click 1 597 484
at 1870: click 1 512 419
at 1900: click 1 925 740
at 1920: capture exit
at 1930: click 1 597 484
)";

// Each capture with the dialog (by its title) or the picture that shows the
// screen is the one meant.
struct Screen {
    const char* name;
    const char* shows; // a text drawn, or a picture's file name
};
const Screen kScreens[] = {
    {"nameentry", "New player"},
    {"maphelp", "The map"},
    {"mapsign", "Week 1 - Game 1"},
    {"help1_auto", "Moss and goals"},
    {"help2_auto", "Three ways to play"},
    {"ingamemenu", "Menu"},
    {"help1", "Moss and goals"},
    {"help2", "Three ways to play"},
    {"help3", "Bombs"},
    {"help4", "Beetles and helpers"},
    {"help5", "Stones and doors"},
    {"ingameoptions", "Options"},
    {"win", "victory.png"},
    {"mainmenu", "WELCOME WILMA"},
    {"playerlist", "Players"},
    {"newplayer", "New player"},
    {"deleteplayer", "Delete"},
    {"champions", "Champions"},
    {"credits", "Credits"},
    {"options", "Options"},
    {"resumegame", "Resume"},
    {"newgame", "New game"},
    {"exit", "Leave Frimbel?"},
};

// Faults that the data set's pictures still cause: the check, the text ("":
// any) and the picture. A listed fault that no screen shows any more fails,
// so that the list shrinks as the pictures are mended.
struct KnownFault {
    const char* check;
    const char* text;
    const char* picture;
    const char* why;
};
const std::vector<KnownFault> kNotYetMended = {};

bool matches(const KnownFault& k, const LayoutFault& f) {
    return f.check == k.check && (*k.text == 0 || f.text.content == k.text) &&
           f.picture.fileName() == k.picture;
}

// The solid pixels (alpha 128 and more) of a call's picture, as screen
// points; a picture drawn at scale 1.
std::vector<std::pair<int, int>> solidPoints(PictureAlpha& alpha, const DrawCall& c) {
    std::vector<std::pair<int, int>> out;
    const PixelBuffer px = alpha.pixels(c.source);
    if (!px) return out;
    const float sx = c.width() / static_cast<float>(px->width);
    const float sy = c.height() / static_cast<float>(px->height);
    for (int y = 0; y < px->height; ++y)
        for (int x = 0; x < px->width; ++x)
            if (px->pixels[static_cast<size_t>(y) * px->pitch + x * 4 + 3] >= 128)
                out.push_back({static_cast<int>(c.x0 + (static_cast<float>(x) + 0.5f) * sx),
                               static_cast<int>(c.y0 + (static_cast<float>(y) + 0.5f) * sy)});
    return out;
}

// Screen-specific faults: the win screen's caption inside the head bar's
// goal panel with 8 pixels each side and over no goal slot; the options'
// slider words and knobs level with their tracks; no part of the menu logo above a
// dialog frame that opens over it; no pointing hand of a help diagram under
// a text drawn after it.
std::vector<LayoutFault> screenFaults(const DrawList& list, PictureAlpha& alpha) {
    std::vector<LayoutFault> faults;
    for (const DrawCall& caption : textsReading(list, "Points in this game")) {
        for (const DrawCall& bar : picturesNamed(list, "m3uiup.png")) {
            // The goal panel: the solid run of the bar's pixels along the
            // caption's lowest row (below the bar's band) through its middle.
            const PixelBuffer px = alpha.pixels(bar.source);
            if (!px) {
                ADD_FAILURE() << "m3uiup.png unreadable";
                continue;
            }
            const int row = static_cast<int>(caption.y1 - 1 - bar.y0);
            const auto solid = [&](int x) {
                return x >= 0 && x < px->width && row >= 0 && row < px->height &&
                       px->pixels[static_cast<size_t>(row) * px->pitch + x * 4 + 3] >= 128;
            };
            int left = static_cast<int>(caption.centreX() - bar.x0), right = left;
            if (!solid(left)) {
                faults.push_back({"margin", caption, bar, "no goal panel under the caption"});
                continue;
            }
            while (solid(left - 1))
                --left;
            while (solid(right + 1))
                ++right;
            const float l = bar.x0 + static_cast<float>(left),
                        r = bar.x0 + static_cast<float>(right + 1);
            if (caption.x0 - l < kPanelMargin || r - caption.x1 < kPanelMargin)
                faults.push_back({"margin", caption, bar,
                                  std::to_string(caption.x0 - l) + " and " +
                                      std::to_string(r - caption.x1) + " px to the goal panel"});
        }
    }
    // The win screen's picture hides the goal slots wherever the points and
    // their caption stand over the head bar.
    for (const DrawCall& caption : textsReading(list, "Points in this game")) {
        int samples = 0, hidden = 0;
        for (const DrawCall& cover : picturesNamed(list, "victory.png")) {
            if (cover.line > caption.line) continue;
            samples = hidden = 0;
            for (float y = std::floor(caption.y0) + 0.5f; y < caption.y1; y += 1)
                for (float x = std::floor(caption.x0) + 0.5f; x < caption.x1; x += 1) {
                    ++samples;
                    hidden += alpha.opacityAt(cover, x, y) >= kOpaque;
                }
        }
        if (samples == 0 || hidden < samples)
            faults.push_back({"slots", caption, list.front(),
                              std::to_string(samples - hidden) + " of " + std::to_string(samples) +
                                  " points of the caption over the goal slots"});
    }
    // The slider words stand level with their track, and so does the knob:
    // their middles within 2 pixels of the track's bar.
    const std::vector<DrawCall> tracks = picturesNamed(list, "optionstrack.png");
    const auto levelWithTrack = [&](const DrawCall& c, float middle) {
        const DrawCall* nearest = nullptr;
        float x0, y0, x1, y1, best = 1e9f;
        for (const DrawCall& t : tracks) {
            if (!alpha.solidBox(t, x0, y0, x1, y1)) continue;
            if (std::abs((y0 + y1) / 2 - middle) < best) {
                best = std::abs((y0 + y1) / 2 - middle);
                nearest = &t;
            }
        }
        if (!nearest || best > 2)
            faults.push_back({"level", c, nearest ? *nearest : c,
                              std::to_string(best) + " px from the track's middle"});
    };
    for (const char* word : {"quiet", "loud"})
        for (const DrawCall& t : textsReading(list, word))
            levelWithTrack(t, t.centreY());
    for (const DrawCall& knob : picturesNamed(list, "bnmove2.png")) {
        float x0, y0, x1, y1;
        if (alpha.solidBox(knob, x0, y0, x1, y1)) levelWithTrack(knob, (y0 + y1) / 2);
    }
    for (const DrawCall& logo : picturesNamed(list, "logo.png"))
        for (const DrawCall& frame : list) {
            if (!isDialogFrame(frame) || frame.line < logo.line) continue;
            float x0, y0, x1, y1;
            if (!alpha.solidBox(frame, x0, y0, x1, y1)) continue;
            int above = 0;
            for (auto [x, y] : solidPoints(alpha, logo))
                above += x >= x0 && x < x1 && y < y0;
            if (above > 0)
                faults.push_back({"logo", logo, frame,
                                  std::to_string(above) + " pixels of the logo above the frame"});
        }
    for (const DrawCall& hand : picturesNamed(list, "cursor.png")) {
        if (hand.line == list.back().line) continue; // the mouse pointer, over everything
        const std::vector<std::pair<int, int>> points = solidPoints(alpha, hand);
        for (const DrawCall& text : list) {
            if (!text.text || text.line < hand.line) continue;
            int under = 0;
            for (auto [x, y] : points)
                under += text.covers(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (under > 0)
                faults.push_back({"hand", text, hand,
                                  std::to_string(under) + " pixels of the hand under the text"});
        }
    }
    return faults;
}

TEST(LayoutScenario, EveryScreenShowsItsTextsAndCaptionsUncovered) {
    HeadlessRun r;
    ASSERT_EQ(r.run({"--data", FRIMBEL_GAME_DIR, "--script", r.script(kScript), "--render",
                     "captures", "--drawlog", "--max-frames", "2100"}),
              0)
        << "the exit prompt's ok ends the game";
    EXPECT_EQ(r.log("alerts.log"), "");
    std::filesystem::create_directories(FRIMBEL_CAPTURES_DIR);
    PictureAlpha alpha(FRIMBEL_GAME_DIR);
    std::set<const KnownFault*> seen;
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const std::string base = r.out() + "/" + s.name;
        const DrawList list = readDrawList(base + ".draws");
        const std::string shows = s.shows;
        const bool picture = shows.size() > 4 && shows.substr(shows.size() - 4) == ".png";
        ASSERT_FALSE(picture ? picturesNamed(list, shows).empty()
                             : textsReading(list, shows).empty())
            << s.name << " does not show " << shows;

        std::vector<LayoutFault> faults = layoutFaults(list, alpha);
        for (LayoutFault& f : screenFaults(list, alpha))
            faults.push_back(std::move(f));
        for (const LayoutFault& f : faults) {
            const auto known = std::find_if(kNotYetMended.begin(), kNotYetMended.end(),
                                            [&](const KnownFault& k) { return matches(k, f); });
            if (known == kNotYetMended.end())
                ADD_FAILURE() << s.name << " " << f.check << ": " << f.describe();
            else
                seen.insert(&*known);
        }
        std::filesystem::copy_file(base + ".png",
                                   std::string(FRIMBEL_CAPTURES_DIR) + "/layout_" + s.name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The welcome line reads naturally before a name is typed and after.
    const std::pair<const char*, const char*> welcome[] = {{"newplayer", "WELCOME"},
                                                           {"mainmenu", "WELCOME WILMA"}};
    for (auto [screen, reads] : welcome) {
        std::vector<std::string> lines;
        for (const DrawCall& c : readDrawList(r.out() + "/" + screen + ".draws"))
            if (c.text && c.content.rfind("WELCOME", 0) == 0) lines.push_back(c.content);
        ASSERT_EQ(lines.size(), 1u) << screen;
        std::string line = lines[0];
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        EXPECT_EQ(line, reads) << screen;
    }
    for (const KnownFault& k : kNotYetMended)
        EXPECT_TRUE(seen.count(&k)) << "mended, take it off the list: " << k.why;
}

} // namespace
