// The headless runner's script lines and command-line options.
#include "platform/headless/headless_options.h"
#include "platform/headless/script.h"

#include <gtest/gtest.h>

namespace {

// Sets only the frame, the op and the two integer arguments, so text and name keep their defaults;
// a case then shows just the fields its command uses.
ScriptCommand cmd(int64_t frame, ScriptOp op, int a = 0, int b = 0) {
    ScriptCommand c;
    c.frame = frame;
    c.op = op;
    c.a = a;
    c.b = b;
    return c;
}

// Builds a Type command whose text is the decoded contents of the quotes.
ScriptCommand typed(int64_t frame, const Text& text) {
    ScriptCommand c = cmd(frame, ScriptOp::Type);
    c.text = text;
    return c;
}

// Builds a Capture command whose name is kept exactly as written.
ScriptCommand capture(int64_t frame, const std::string& name) {
    ScriptCommand c = cmd(frame, ScriptOp::Capture);
    c.name = name;
    return c;
}

// Every line must parse and yield exactly its listed commands. One click expands to three, with
// the release one frame later: "at 4: click 1 100 200" gives Move(4,100,200), Press(4,1) and
// Release(5,1). Blank, whitespace-only and '#' lines succeed with no commands, and a trailing
// carriage return is dropped.
TEST(ScriptLine, ParsesEveryCommand) {
    struct Case {
        std::string line;
        std::vector<ScriptCommand> expected;
    };
    // Unused arguments stay 0, so "press 1" expects a=1 and b=0.
    const Case cases[] = {
        {"at 1: move 512 384", {cmd(1, ScriptOp::Move, 512, 384)}},
        {"at 7:move -3 900", {cmd(7, ScriptOp::Move, -3, 900)}},
        {"  at 2 :  press 1  ", {cmd(2, ScriptOp::Press, 1)}},
        {"at 3: release 2", {cmd(3, ScriptOp::Release, 2)}},
        {"at 4: click 1 100 200",
         {cmd(4, ScriptOp::Move, 100, 200), cmd(4, ScriptOp::Press, 1),
          cmd(5, ScriptOp::Release, 1)}},
        {"at 5: wheel -2", {cmd(5, ScriptOp::Wheel, -2)}},
        {"at 6: keydown 27", {cmd(6, ScriptOp::KeyDown, 27)}},
        {"at 6: keyup 27", {cmd(6, ScriptOp::KeyUp, 27)}},
        {"at 6: repeat 13", {cmd(6, ScriptOp::Repeat, 13)}},
        {"at 8: type \"Anna\"", {typed(8, u"Anna")}},
        {"at 8: type \"\"", {typed(8, u"")}},
        {"at 8: type \"a \\\"b\\\" \\\\ \xC3\xA4\"", {typed(8, u"a \"b\" \\ \u00E4")}},
        {"at 9: close", {cmd(9, ScriptOp::Close)}},
        {"at 9: focus-lost", {cmd(9, ScriptOp::FocusLost)}},
        {"at 10: focus-gained", {cmd(10, ScriptOp::FocusGained)}},
        {"at 1: cost 40", {cmd(1, ScriptOp::Cost, 40)}},
        {"at 200: capture menu_1.v2", {capture(200, "menu_1.v2")}},
        {"at 3: quit-after 100", {cmd(3, ScriptOp::QuitAfter, 100)}},
        {"", {}},
        {"   \r", {}},
        {"# at 1: close", {}},
        {"at 1: close\r", {cmd(1, ScriptOp::Close)}},
    };
    // A fresh vector and error for each line, so commands from an earlier case cannot carry into
    // the comparison.
    for (const Case& c : cases) {
        std::vector<ScriptCommand> out;
        std::string error;
        EXPECT_TRUE(parseScriptLine(c.line, out, error)) << c.line << ": " << error;
        EXPECT_EQ(out, c.expected) << c.line;
    }
}

// A rejected line must leave an error message and no commands, so a click is never half added. The
// cases pin the limits: frames from 1, buttons 0 and 4 refused, key codes below 256, costs from 0,
// quit-after from 1, and capture names without a slash or leading dot.
TEST(ScriptLine, RejectsMalformedLines) {
    const char* lines[] = {
        "move 1 2",              // no frame
        "at x: close",           // frame not a number
        "at 0: close",           // frames start at 1
        "at -1: close",          //
        "at 1 close",            // no colon
        "at 1: jump",            // unknown command
        "at 1: move 1",          // missing argument
        "at 1: move 1 2 3",      // extra argument
        "at 1: press 0",         // no such button
        "at 1: press 4",         //
        "at 1: click 1 5",       //
        "at 1: keydown 256",     // not a key code
        "at 1: keydown 1.5",     //
        "at 1: cost -5",         //
        "at 1: quit-after 0",    //
        "at 1: type Anna",       // unquoted
        "at 1: type \"open",     // unterminated
        "at 1: type \"a\" b",    // text after the quote
        "at 1: capture",         // no name
        "at 1: capture ../x",    // names stay inside the out folder
        "at 1: capture .hidden", //
        "at 1: capture a/b",     //
        "at 99999999999999999999: close",
    };
    // Fresh out and error per line, so the emptiness checks see only this line's result.
    for (const char* line : lines) {
        std::vector<ScriptCommand> out;
        std::string error;
        EXPECT_FALSE(parseScriptLine(line, out, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
        EXPECT_TRUE(out.empty()) << line;
    }
}

// parseScript sorts commands by frame and keeps file order within a frame. The click on the second
// line adds Move and Press at frame 2, then Release at frame 3. So frame 2 reads Move, Press, then
// Close from the fifth line, and frame 3 reads Release, then KeyUp from the fourth line.
TEST(Script, OrdersByFrameKeepingFileOrderWithinAFrame) {
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(parseScript("at 5: keydown 27\n"
                            "at 2: click 2 10 20\n"
                            "# comment\n"
                            "at 3: keyup 27\n"
                            "at 2: close\n",
                            out, error))
        << error;
    std::vector<ScriptCommand> expected = {
        cmd(2, ScriptOp::Move, 10, 20), cmd(2, ScriptOp::Press, 2),  cmd(2, ScriptOp::Close),
        cmd(3, ScriptOp::Release, 2),   cmd(3, ScriptOp::KeyUp, 27), cmd(5, ScriptOp::KeyDown, 27)};
    EXPECT_EQ(out, expected);
}

TEST(Script, ErrorNamesTheLine) {
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(parseScript("at 1: close\n\nat 2: bogus\n", out, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(loadScriptFile("/nonexistent/script.txt", out, error));
}

// Only --out is required. The defaults are one mode of 1024x768 at depth 32 and 60 Hz, maxFrames
// 0, render All, draw log off, and app data not given.
TEST(HeadlessOptions, DefaultsAndEveryOption) {
    HeadlessOptions o;
    std::string error;
    ASSERT_TRUE(parseHeadlessOptions({"--out", "D"}, o, error)) << error;
    EXPECT_EQ(o.outDir, "D");
    EXPECT_FALSE(o.appDataGiven);
    EXPECT_EQ(o.clockStart, 10000000);
    EXPECT_EQ(o.maxFrames, 0);
    EXPECT_EQ(o.render, RenderMode::All);
    EXPECT_FALSE(o.drawLog);
    ASSERT_EQ(o.modes.size(), 1u);
    EXPECT_EQ(o.modes[0].width, 1024);
    EXPECT_EQ(o.modes[0].height, 768);
    EXPECT_EQ(o.modes[0].depth, 32);
    EXPECT_EQ(o.modes[0].hertz, 60);

    // Both "--name value" and "--name=value" are accepted. Modes are a comma list of
    // WIDTHxHEIGHTxDEPTH@HZ. Everything after "--" goes unparsed to gameArgs, even "--out".
    HeadlessOptions all;
    ASSERT_TRUE(parseHeadlessOptions({"--data", "G", "--out=O", "--appdata", "A", "--lockdir=L",
                                      "--script", "S", "--max-frames", "200", "--clock-start=5",
                                      "--modes", "800x600x32@60,1024x768x16@75", "--render=none",
                                      "--drawlog", "--", "-v", "--out"},
                                     all, error))
        << error;
    EXPECT_EQ(all.dataDir, "G");
    EXPECT_EQ(all.outDir, "O");
    EXPECT_TRUE(all.appDataGiven);
    EXPECT_EQ(all.appData, "A");
    EXPECT_EQ(all.lockDir, "L");
    EXPECT_EQ(all.scriptPath, "S");
    EXPECT_EQ(all.maxFrames, 200);
    EXPECT_EQ(all.clockStart, 5);
    ASSERT_EQ(all.modes.size(), 2u);
    EXPECT_EQ(all.modes[1].width, 1024);
    EXPECT_EQ(all.modes[1].depth, 16);
    EXPECT_EQ(all.modes[1].hertz, 75);
    EXPECT_EQ(all.render, RenderMode::None);
    EXPECT_TRUE(all.drawLog) << "--drawlog takes no value";
    EXPECT_EQ(all.gameArgs, (std::vector<std::string>{"-v", "--out"}));
}

// --help parses on its own without --out. The usage text must show each option indented by two
// spaces and followed by a space.
TEST(HeadlessOptions, HelpNeedsNoOutFolderAndNamesEveryOption) {
    HeadlessOptions o;
    std::string error;
    ASSERT_TRUE(parseHeadlessOptions({"--help"}, o, error)) << error;
    EXPECT_TRUE(o.help);
    const std::string usage = kHeadlessUsage;
    for (const char* option : {"--data", "--out", "--appdata", "--lockdir", "--script",
                               "--max-frames", "--clock-start", "--modes", "--render", "--drawlog"})
        EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
}

// An empty value still counts as given: appData becomes empty with appDataGiven set, and
// "--modes=" leaves no modes instead of the default one.
TEST(HeadlessOptions, EmptyValuesMeanNotFoundAndNoModes) {
    HeadlessOptions o;
    std::string error;
    ASSERT_TRUE(parseHeadlessOptions({"--out=D", "--appdata=", "--modes="}, o, error)) << error;
    EXPECT_TRUE(o.appDataGiven);
    EXPECT_EQ(o.appData, "");
    EXPECT_TRUE(o.modes.empty());
}

// Each case must fail with a message. The cases are: no arguments, no --out, a missing value, a
// stray word, an unknown option, max-frames of 0 or not a number, a negative clock start, an
// unknown render mode, a value on --drawlog, a mode without depth and rate, a trailing comma, and
// trailing text after a mode.
TEST(HeadlessOptions, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--data", "G"},
        {"--out"},
        {"--out", "D", "extra"},
        {"--out", "D", "--frames", "3"},
        {"--out", "D", "--max-frames", "0"},
        {"--out", "D", "--max-frames", "ten"},
        {"--out", "D", "--clock-start", "-1"},
        {"--out", "D", "--render", "some"},
        {"--out", "D", "--drawlog=yes"},
        {"--out", "D", "--modes", "1024x768"},
        {"--out", "D", "--modes", "1024x768x32@60,"},
        {"--out", "D", "--modes", "1024x768x32@60x"},
    };
    for (const auto& args : cases) {
        HeadlessOptions o;
        std::string error;
        EXPECT_FALSE(parseHeadlessOptions(args, o, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
