/*
 * Runs a headless program from its command line to its end. It parses the options, loads the
 * script and builds the back end before changing into the data folder, so relative out and lock
 * folders are taken from the launch folder. Only then are stdout and stderr sent into the out
 * folder and the back end installed as gBackend. Any failure before the game starts ends the
 * process through failStart with exit code 2; an exception escaping the game ends it with -1.
 */
#include "platform/headless/headless_main.h"

#include "platform/core/gfx/png_save_queue.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

#ifndef FRIMBEL_DEFAULT_DATA_DIR
// With no data folder compiled in, the launch folder is the default.
#define FRIMBEL_DEFAULT_DATA_DIR "."
#endif

namespace {

constexpr int kUsageExitCode = 2;

// Exit code 2 marks a start-up failure; the usage text is added only for errors in the options.
[[noreturn]] void failStart(const std::string& message, bool showUsage) {
    std::fprintf(stderr, "frimbel-headless: %s\n", message.c_str());
    if (showUsage) std::fputs(kHeadlessUsage, stderr);
    std::exit(kUsageExitCode);
}

// Sends the stream `fd` to a fresh file in `path`.
void redirect(std::FILE* stream, int fd, const std::string& path) {
    // Buffered output is flushed first so it still reaches the old destination.
    std::fflush(stream);
    int file = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 || dup2(file, fd) < 0) failStart("cannot write " + path, false);
    // dup2 has already made fd refer to the file, so the extra descriptor is closed.
    close(file);
}

// Pending PNG saves are finished and the back end's logs flushed before exit, so captures and
// traces written so far are kept; exit(-1) reports status 255 on POSIX.
[[noreturn]] void endWithUncaught(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    finishQueuedPngSaves();
    if (gBackend) gBackend->shutdown();
    std::fflush(nullptr);
    std::exit(-1);
}

} // namespace

int runHeadless(int argc, char** argv, const std::function<void(HeadlessBackend&)>& setUp) {
    keepFrameBuffersInHeap();
    std::vector<std::string> args(argv + 1, argv + argc);
    HeadlessOptions options;
    std::string error;
    if (!parseHeadlessOptions(args, options, error)) failStart(error, true);
    // Checked after parsing, so --help with a bad option still fails with a usage error.
    if (options.help) {
        std::fputs(kHeadlessUsage, stdout);
        std::exit(0);
    }
    if (options.dataDir.empty()) options.dataDir = FRIMBEL_DEFAULT_DATA_DIR;

    std::vector<ScriptCommand> script;
    if (!options.scriptPath.empty() && !loadScriptFile(options.scriptPath, script, error))
        failStart(error, false);

    HeadlessBackend* backend = nullptr;
    try {
        // Lives until the process ends; the exit paths reach it through gBackend.
        backend = new HeadlessBackend(options, std::move(script));
    } catch (const std::exception& e) {
        failStart(e.what(), false);
    }
    if (chdir(options.dataDir.c_str()) != 0) failStart("cannot enter " + options.dataDir, false);
    redirect(stdout, STDOUT_FILENO, backend->outDir() + "/stdout.log");
    redirect(stderr, STDERR_FILENO, backend->outDir() + "/stderr.log");

    gBackend = backend;
    if (setUp) setUp(*backend);
    // The game sees the program name followed only by the arguments after "--".
    gCommandLine.push_back(fromUtf8(argv[0]));
    for (const std::string& a : options.gameArgs)
        gCommandLine.push_back(fromUtf8(a));

    try {
        gameMain();
    } catch (const std::exception& e) {
        endWithUncaught(e.what());
    } catch (...) {
        endWithUncaught("unknown exception");
    }
    // Reached when gameMain returns, which counts as exit code 0.
    endProcessWithCode(0);
}
