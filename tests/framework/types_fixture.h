// A headless back end installed for every test, with the debug log read back
// as texts and small PNG files made in the test's temporary folder.
#pragma once

#include "platform/pixelbuffer.h"
#include "tests/platform/backend_fixture.h"

#include <sstream>
#include <string>
#include <vector>

class FrameworkTest : public HeadlessFixture {
  protected:
    void SetUp() override { install(); }

    // Every debug-log line written so far, without its frame number.
    std::vector<std::string> traceTexts() {
        std::vector<std::string> lines;
        std::istringstream log(readLog("trace.log"));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line.substr(line.find('\t') + 1));
        return lines;
    }

    // A w x h PNG of one opaque colour; returns its path.
    Text writePng(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        PixelBuffer pixels = newPixelBuffer(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = pixels->pixels + y * pixels->pitch + x * 4;
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = 255;
            }
        EXPECT_TRUE(savePixelBufferPng(pixels, temp.text(name), 0));
        return temp.text(name);
    }
};

// The red, green and blue of one pixel of a buffer.
inline std::vector<int> rgbAt(const PixelBuffer& buf, int x, int y) {
    const uint8_t* p = buf->pixels + y * buf->pitch + x * 4;
    return {p[0], p[1], p[2]};
}
