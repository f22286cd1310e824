// The level-select map run in-process: a headless back end with an open
// display, the project's data set as the working folder, a save folder of
// its own, the text table and the map's waypoints, and a fresh profile in
// slot 1. Frames are run as the main loop runs them, at full brightness.
#pragma once

#include "tests/app/game_data_fixture.h"

#include "app/besen.h"
#include "app/besttimes.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/roadmap.h"
#include "app/roadmap_pictures.h"
#include "app/ui_pictures.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/render2d.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// Colours of the plain stand-in pictures.
using Rgb = std::array<int, 3>;
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWpActive = {250, 0, 0};
constexpr Rgb kWpInactive = {0, 250, 0};
constexpr Rgb kStageActive = {0, 0, 250};
constexpr Rgb kStageInactive = {250, 250, 0};
constexpr Rgb kSnow = {250, 0, 250};

class MapFixture : public GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        if (HasFatalFailure()) return;
        gCurPl = 1;
        player().Erase();
        gConfig.soundlaut = 210;
        gStatePopup = gRunPopup = gPopupDirection = 0;
        gUiLayer = 1;
        gLevelWon = gMapTick = 0;
        for (int i = 0; i <= 100; ++i) {
            gBestTime[i] = -1;
            gBestName[i] = u"";
        }
        setRoadmapCoords();
        gSfx[18] = loadSoundClip(u"data/sound/sweep.ogg", 0);
        gBesen = TBesen();
    }

    void TearDown() override {
        gSfx[18] = nullptr;
        GameDataFixture::TearDown();
    }

    static TSpieler& player() { return *gPlayers[1]; }

    // Enters the map from screen `from` and lets the fade-in end at once.
    static void enter_map(int from) {
        gScreen = from;
        screenRoadmapPrepare();
        gFadeLevel = 256;
    }

    // One frame of the map on a cleared back buffer; the sounds played in it
    // are left in gSfxPlayed.
    static void frame() {
        for (int& played : gSfxPlayed)
            played = 0;
        clearBackBuffer();
        ++gFrameCount;
        screenRoadmapShow();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // A one-colour picture in the temporary folder loaded into `holder`.
    template <class Holder> void plain_picture(Holder& holder, int size, const Rgb& c) {
        const std::string name = "pic" + std::to_string(c[0]) + "_" + std::to_string(c[1]) + "_" +
                                 std::to_string(c[2]) + "_" + std::to_string(size) + ".png";
        write_png(name, size, size, static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                  static_cast<uint8_t>(c[2]));
        holder.Unload();
        load_into(holder, temp.text(name));
    }

    // Plain 10-pixel waypoints, no landscape and no snow: every pixel of a
    // frame tells which picture lies there.
    void plain_map() {
        plain_picture(gImgWpActive, 10, kWpActive);
        plain_picture(gImgWpInactive, 10, kWpInactive);
        plain_picture(gImgStageWpActive, 10, kStageActive);
        plain_picture(gImgStageWpInactive, 10, kStageInactive);
        gImgRoadmap.Unload();
        gImgCompass.Unload();
        for (int i = 1; i <= 10; ++i)
            gImgSnow[i].Unload();
    }

    static Rgb rgb_at(int x, int y) {
        PixelBuffer px = grabBackBuffer(x, y, 1, 1);
        return {px->pixels[0], px->pixels[1], px->pixels[2]};
    }
    static Rgb waypoint_colour(int level) { return rgb_at(gRoadmapX[level], gRoadmapY[level]); }

    // The game's trace lines, without their frame and number.
    std::vector<std::string> traces() {
        std::vector<std::string> lines;
        std::istringstream in(log("trace.log"));
        for (std::string row; std::getline(in, row);) {
            const size_t at = row.find(": ");
            if (at != std::string::npos) lines.push_back(row.substr(at + 2));
        }
        return lines;
    }

  private:
    static void load_into(TBild& holder, const Text& path) {
        holder.LoadFromDisk(path, 0);
        holder.Center();
    }
    static void load_into(vurkTBild& holder, const Text& path) { holder.LoadFromDisk(path, 0, 0); }

};
