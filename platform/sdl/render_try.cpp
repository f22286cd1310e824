/*
 * Keeps the note that marks a renderer try under way, and the watchdog that restarts a hung one.
 * RenderTryNote builds one path from a hash of the machine id, video driver and display, and
 * write, leftByAnEarlierTry and remove all act on that file. keepProgramArguments must run before
 * a watchdog fires: startAnew execs with the saved argv, and without it the process ends with
 * status 1.
 */
#include "platform/sdl/render_try.h"

#include "platform/filesystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

char** gArguments = nullptr;

// Reads at most 127 bytes of the first line and drops trailing newlines and spaces; a missing file
// gives an empty string.
std::string firstLineOf(const char* path) {
    std::string line;
    if (std::FILE* file = std::fopen(path, "re")) {
        char buffer[128] = "";
        if (std::fgets(buffer, sizeof buffer, file) != nullptr) line = buffer;
        std::fclose(file);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

// The display a video driver shows on, as the environment names it.
std::string displayOf(const char* videoDriver) {
    // A null driver, or any driver but x11 and wayland, gives an empty display.
    const char* name = nullptr;
    if (videoDriver != nullptr && std::strcmp(videoDriver, "x11") == 0)
        name = std::getenv("DISPLAY");
    else if (videoDriver != nullptr && std::strcmp(videoDriver, "wayland") == 0)
        name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr ? name : "";
}

} // namespace

std::string renderTryNoteName(const std::string& machine, const std::string& videoDriver,
                              const std::string& display) {
    // FNV-1a over the three, each ended by a byte no name holds.
    uint64_t hash = 14695981039346656037ull;
    for (const std::string* part : {&machine, &videoDriver, &display}) {
        for (const char c : *part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // The 0xFF after each part keeps ("ab", "c") apart from ("a", "bc").
        hash = (hash ^ 0xFFu) * 1099511628211ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "render-try-%016llx.txt",
                  static_cast<unsigned long long>(hash));
    return name;
}

std::string thisMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = firstLineOf(path); !id.empty()) return id;
    char host[256] = "";
    // The buffer starts zeroed and gethostname gets one byte less, so a cut name stays terminated.
    if (gethostname(host, sizeof host - 1) != 0) return "";
    return host;
}

RenderTryNote::RenderTryNote(const Text& folder, const char* videoDriver) {
    // With no folder, path_ stays empty and every other member does nothing.
    if (folder.empty()) return;
    const std::string machine = thisMachineId();
    const std::string driver = videoDriver != nullptr ? videoDriver : "";
    const std::string display = displayOf(videoDriver);
    path_ = folder + fromUtf8(renderTryNoteName(machine, driver, display));
    text_ = "The game's try of the accelerated renderer began and has not ended.\n"
            "While this file is here, the game takes the window surface on\n"
            "machine " + machine + ", video " + driver + ", display " + display + ".\n";
}

bool RenderTryNote::leftByAnEarlierTry() const {
    return !path_.empty() && pathKind(path_) == 1;
}

bool RenderTryNote::write() {
    if (path_.empty()) return false;
    const std::string& text = text_;
    return writeWholeFile(path_, [&text](const ByteStream& file) {
               return writeBytes(file, text.data(), text.size());
           }) == WholeFileWrite::Written;
}

void RenderTryNote::remove() {
    if (!path_.empty()) deleteFile(path_);
}

void keepProgramArguments(char** argv) {
    gArguments = argv;
}

// The log is opened here because startAnew may only write and exec; O_CLOEXEC keeps the descriptor
// out of the new start.
RenderTryWatchdog::RenderTryWatchdog(int seconds, const std::string& line) : line_(line + "\n") {
    if (const char* log = std::getenv("FRIMBEL_DEBUG_LOG"); log != nullptr && *log != '\0')
        logFd_ = open(log, O_WRONLY | O_APPEND | O_CLOEXEC);
    thread_ = std::thread([this, seconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate makes a stop set before the wait ends it at once and ignores spurious
        // wake-ups; only a timeout with stop_ still false restarts.
        if (!stopped_.wait_for(lock, std::chrono::seconds(seconds), [this] { return stop_; }))
            startAnew();
    });
}

RenderTryWatchdog::~RenderTryWatchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so the waiting thread cannot miss it before join waits for it.
        stop_ = true;
    }
    stopped_.notify_one();
    thread_.join();
    if (logFd_ >= 0) close(logFd_);
}

void RenderTryWatchdog::startAnew() {
    if (logFd_ >= 0) {
        const ssize_t written = write(logFd_, line_.data(), line_.size());
        static_cast<void>(written);
    }
    // _exit skips atexit handlers and destructors, which could need locks a hung driver holds.
    if (gArguments != nullptr && gArguments[0] != nullptr) execv("/proc/self/exe", gArguments);
    _exit(1);
}
