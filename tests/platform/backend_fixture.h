// A headless back end installed in-process, writing into a temporary folder.
#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "tests/platform/base_temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

class HeadlessFixture : public ::testing::Test {
  protected:
    static constexpr int64_t kStart = 10000000;

    void TearDown() override {
        backend.reset();
        input_feed::resetAll();
    }

    // Installs a back end with `script` (script text) and the given options.
    HeadlessBackend& install(const std::string& script = "", HeadlessOptions options = {}) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(parseScript(script, commands, error)) << error;
        if (options.outDir.empty()) options.outDir = temp.native("out");
        options.clockStart = kStart;
        backend.reset();
        input_feed::resetAll();
        backend = std::make_unique<HeadlessBackend>(options, std::move(commands));
        gBackend = backend.get();
        return *backend;
    }

    std::string readLog(const std::string& name) {
        backend->shutdown();
        return temp.readFile("out/" + name);
    }

    TempFolder temp;
    std::unique_ptr<HeadlessBackend> backend;
};
