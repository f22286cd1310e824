// The headless back end: scripted input at its frames, logs, captures, the
// display modes and the system services behind it.
#include "platform/alert.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/core/posix_services.h"
#include "platform/display.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/pixelbuffer.h"
#include "platform/render2d.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "tests/platform/backend_fixture.h"
#include "tests/platform/prefetch_placement.h"
#include "tests/platform/unprivileged.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pwd.h>

// A file system that takes no record locks (a network home whose server
// keeps none): while gLockError is set, every F_SETLK in this program fails
// with it; every other call is the system's own.
int gLockError = 0;
extern "C" int fcntl(int fd, int command, ...) {
    va_list more;
    va_start(more, command);
    void* argument = va_arg(more, void*);
    va_end(more);
    if (command == F_SETLK && gLockError != 0) {
        errno = gLockError;
        return -1;
    }
    static const auto system = reinterpret_cast<int (*)(int, int, ...)>(dlsym(RTLD_NEXT, "fcntl"));
    return system(fd, command, argument);
}

namespace {

using HeadlessTest = HeadlessFixture;

TEST_F(HeadlessTest, ScriptedInputArrivesBeforeItsFramesInput) {
    install("at 1: keydown 27\n"
            "at 3: click 1 100 200\n"
            "at 3: focus-lost\n"
            "at 4: keyup 27\n");
    // Frame 1's input comes when the display opens.
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    EXPECT_TRUE(isKeyDown(27));
    EXPECT_EQ(keyHitCount(27), 1);
    presentFrame(1); // frame 1; frame 2's input is empty
    EXPECT_FALSE(isMouseDown(1));
    EXPECT_EQ(peekAppEvent(), 0);
    presentFrame(1); // frame 2 delivers frame 3's input
    EXPECT_EQ(mousePosX(), 100);
    EXPECT_EQ(mousePosY(), 200);
    EXPECT_TRUE(isMouseDown(1));
    EXPECT_EQ(takeAppEvent(), kAppEventSuspended);
    presentFrame(1); // the click's release comes a frame later
    EXPECT_FALSE(isMouseDown(1));
    EXPECT_EQ(mouseHitCount(1), 1);
    EXPECT_FALSE(isKeyDown(27));
}

// A key and a button pressed and released in the same frame of the script
// read as held through that frame and released in the next.
TEST_F(HeadlessTest, ATapWithinOneFrameIsHeldForThatFrame) {
    install("at 2: keydown 13\n"
            "at 2: keyup 13\n"
            "at 2: press 1\n"
            "at 2: release 1\n");
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    EXPECT_FALSE(isKeyDown(13));
    presentFrame(1); // frame 1 delivers frame 2's input
    EXPECT_TRUE(isKeyDown(13));
    EXPECT_TRUE(isMouseDown(1));
    EXPECT_EQ(keyHitCount(13), 1);
    EXPECT_EQ(mouseHitCount(1), 1);
    presentFrame(1);
    EXPECT_FALSE(isKeyDown(13));
    EXPECT_FALSE(isMouseDown(1));
}

TEST_F(HeadlessTest, WaitingDeliversTheNextFramesInputToo) {
    HeadlessBackend& b = install("at 1: move 5 6\nat 2: press 2\n");
    // Without a display, frame 1's input waits for the first pump.
    EXPECT_EQ(mousePosX(), 0);
    b.waitUntilMs(kStart + 25);
    EXPECT_EQ(mousePosX(), 5);
    EXPECT_FALSE(isMouseDown(2));
    presentFrame(1);
    EXPECT_TRUE(isMouseDown(2));
}

TEST_F(HeadlessTest, TypedTextAndEnterKeys) {
    install("at 2: type \"Ab\"\n"
            "at 2: keydown 8\n"
            "at 2: repeat 13\n"
            "at 2: keydown 27\n"
            "at 2: close\n"
            "at 2: focus-gained\n");
    presentFrame(1);
    for (int expected : {int{'A'}, int{'b'}, 8, 13, 0})
        EXPECT_EQ(nextTypedChar(), expected);
    EXPECT_TRUE(isKeyDown(13));
    EXPECT_EQ(keyHitCount(13), 0);
    EXPECT_TRUE(windowCloseAsked());
    EXPECT_EQ(takeAppEvent(), kAppEventResumed);
}

TEST_F(HeadlessTest, LogLinesCarryTheFrameBeingBuilt) {
    HeadlessBackend& b = install();
    debugLogLine(u"1: Erzeuge Timer");
    presentFrame(1);
    debugLogLine(u"gr\u00FC\u00DFe");
    b.audioEvent("play", 3, u"data/sfx/click.ogg", 0.5f, -1.0f);
    showAlert(u"1.0");
    minimizeAppWindow();
    EXPECT_EQ(readLog("trace.log"), "1\t1: Erzeuge Timer\n2\tgr\xC3\xBC\xC3\x9F"
                                    "e\n");
    EXPECT_EQ(readLog("audio.log"), "2\tplay\t3\tdata/sfx/click.ogg\t0.5\t-1\n");
    EXPECT_EQ(readLog("alerts.log"), "1.0\n");
    EXPECT_EQ(readLog("minimize.log"), "2\tminimize\n");
}

TEST_F(HeadlessTest, CaptureSavesThePresentedFrame) {
    install("at 2: capture second\n");
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    presentFrame(1);
    EXPECT_FALSE(std::filesystem::exists(temp.native("out/second.png")));
    presentFrame(1);
    ASSERT_TRUE(std::filesystem::exists(temp.native("out/second.png")));
    PixelBuffer shot = loadPixelBuffer(temp.text("out/second.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1024);
    EXPECT_EQ(shot->height, 768);
}

TEST_F(HeadlessTest, DrawListOfEachCapturedFrameBesideItsCapture) {
    HeadlessOptions options;
    options.drawLog = true;
    options.render = RenderMode::None;
    HeadlessBackend& b = install("at 2: capture second\nat 2: capture again\n", options);
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    Image img = createBlankImage(10, 20, 0);
    drawImageFrame(img, 1, 2, 0); // frame 1, not captured
    b.presentFrame(1);
    setBlendMode(kBlendAlpha);
    setDrawAlpha(0.5f);
    drawImageFrame(img, 100, 200, 0);
    b.presentFrame(1);
    drawImageFrame(img, 5, 5, 0); // frame 3, not captured
    b.presentFrame(1);
    const std::string list = "picture\tbuffer\t100\t200\t110\t220\talpha\t0.5\n";
    EXPECT_EQ(temp.readFile("out/second.draws"), list);
    EXPECT_EQ(temp.readFile("out/again.draws"), list);
    EXPECT_TRUE(std::filesystem::exists(temp.native("out/second.png")));

    install("at 1: capture plain\n");
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    drawImageFrame(img, 1, 2, 0);
    backend->presentFrame(1);
    EXPECT_TRUE(std::filesystem::exists(temp.native("out/plain.png")));
    EXPECT_FALSE(std::filesystem::exists(temp.native("out/plain.draws"))) << "only with --drawlog";
}

// The back end's first present tells the prefetch pool that the first frame
// is shown: the workers, started beside the starting thread's core, run on
// every core of the mask the pool sized from from then on.
TEST_F(HeadlessTest, TheFirstPresentGivesThePrefetchWorkersEveryCore) {
    install();
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    stopPicturePrefetch(); // the pool as at the process's start
    const cpu_set_t two = prefetch_placement::maskOf({0, 1});
    ASSERT_TRUE(prefetch_placement::startFromAThreadOn(two, 0));
    EXPECT_EQ(prefetchWorkers().count, 2u);
    std::string found;
    EXPECT_TRUE(prefetch_placement::allRunOn(2, prefetch_placement::maskOf({1}), found)) << found;
    EXPECT_FALSE(prefetchToldOfTheFirstFrame());
    presentFrame(1);
    EXPECT_TRUE(prefetchToldOfTheFirstFrame()) << "the first present did not reach the pool";
    EXPECT_TRUE(prefetch_placement::allRunOn(2, two, found)) << found;
    stopPicturePrefetch();
}

TEST_F(HeadlessTest, DisplayOpensWindowedOrFullScreen) {
    HeadlessBackend& b = install();
    EXPECT_FALSE(displayIsOpen());
    EXPECT_EQ(activeWindowHandle(), 0);
    EXPECT_EQ(displayWidth(), 0);
    ASSERT_TRUE(openDisplay(1024, 768, 32, 60, 0));
    EXPECT_TRUE(displayIsFullScreen());
    EXPECT_EQ(displayWidth(), 1024);
    EXPECT_EQ(displayHeight(), 768);
    EXPECT_NE(activeWindowHandle(), 0);
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    EXPECT_FALSE(displayIsFullScreen());
    EXPECT_TRUE(b.displayIsOpen());
}

TEST_F(HeadlessTest, ModeAvailabilityFromTheOfferedModes) {
    struct Case {
        const char* modes;
        int depth;
        int hertz;
        bool available;
    };
    const Case cases[] = {
        {"1024x768x32@60", 0, 0, true},
        {"1024x768x16@75", 0, 0, true},
        {"800x600x32@60", 0, 0, false},
        {"", 0, 0, false},
        {"800x600x32@60,1280x1024x32@60", 0, 0, true}, // shown on a larger desktop
        {"1024x600x32@60", 0, 0, false},
        {"1024x768x16@75", 32, 60, true},
    };
    for (const Case& c : cases) {
        HeadlessOptions o;
        ASSERT_TRUE(parseModeList(c.modes, o.modes));
        install("", o);
        EXPECT_EQ(displayModeAvailable(1024, 768, c.depth, c.hertz), c.available) << c.modes;
        EXPECT_EQ(listDisplayModes().size(), o.modes.size());
    }
}

TEST_F(HeadlessTest, ApplicationDataFolderAnswers) {
    HeadlessOptions given;
    given.appDataGiven = true;
    given.appData = temp.native("app//");
    HeadlessOptions notFound;
    notFound.appDataGiven = true;
    install();
    EXPECT_EQ(applicationDataFolder(), temp.text("out/appdata/"));
    install("", given);
    EXPECT_EQ(applicationDataFolder(), temp.text("app/"));
    install("", notFound);
    EXPECT_EQ(applicationDataFolder(), u"");
}

TEST_F(HeadlessTest, SecondLockOnTheSameFileFails) {
    HeadlessOptions o;
    o.lockDir = temp.native("locks");
    install("", o);
    EXPECT_TRUE(std::filesystem::is_directory(temp.native("locks")));
    EXPECT_EQ(createNamedMutex(u"KMV"), NamedMutex::Taken);
    EXPECT_TRUE(std::filesystem::exists(temp.native("locks/KMV.lock")));
    EXPECT_EQ(createNamedMutex(u"KMV"), NamedMutex::HeldHere);
    EXPECT_EQ(lockSingleInstance(temp.native("locks"), u"KMV"), NamedMutex::HeldHere);
    EXPECT_EQ(lockSingleInstance(temp.native("locks"), u"other"), NamedMutex::Taken);
    EXPECT_EQ(createNamedMutexAt(temp.text("locks/third.lock")), NamedMutex::Taken);
    EXPECT_EQ(createNamedMutexAt(temp.text("locks/third.lock")), NamedMutex::HeldHere);
}

// Who holds a record lock on the whole file at `path` as another process
// finds it: a child of this one asks the system (record locks are a
// process's own, so the child holds none of this one's). 0 when free, -1
// when it cannot tell.
pid_t lock_holder_seen_elsewhere(const std::string& path) {
    int answer[2];
    if (pipe(answer) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        pid_t holder = -1;
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0 && fcntl(fd, F_GETLK, &whole) == 0)
            holder = whole.l_type == F_UNLCK ? 0 : whole.l_pid;
        _exit(write(answer[1], &holder, sizeof holder) == sizeof holder ? 0 : 1);
    }
    pid_t holder = -1;
    if (child < 0 || read(answer[0], &holder, sizeof holder) != sizeof holder) holder = -1;
    if (child > 0) waitpid(child, nullptr, 0);
    close(answer[0]);
    close(answer[1]);
    return holder;
}

// A second try at a lock this process holds must leave it held for every
// other process: closing any descriptor of a record-locked file drops the
// lock, so a try that opened the file again and closed it would let the
// next copy in.
TEST_F(HeadlessTest, ASecondTryHereLeavesTheLockHeldForOtherProcesses) {
    HeadlessOptions o;
    o.lockDir = temp.native("locks");
    install("", o);
    const std::string lock = temp.native("locks/KMV.lock");
    ASSERT_EQ(createNamedMutex(u"KMV"), NamedMutex::Taken);
    ASSERT_EQ(lock_holder_seen_elsewhere(lock), getpid());
    std::filesystem::create_hard_link(lock, temp.native("locks/link.lock"));
    struct Try {
        const char* what;
        std::function<NamedMutex()> again;
    };
    const Try tries[] = {
        {"the same name", [] { return createNamedMutex(u"KMV"); }},
        {"the same folder and name", [&] { return lockSingleInstance(o.lockDir, u"KMV"); }},
        {"the path in the game's spelling",
         [&] { return createNamedMutexAt(temp.text("locks\\KMV.lock")); }},
        {"another link to the file",
         [&] { return lockInstanceFile(temp.native("locks/link.lock")); }},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(t.again(), NamedMutex::HeldHere);
        EXPECT_EQ(lock_holder_seen_elsewhere(lock), getpid());
    }
}

// How many descriptors this process has open.
int open_descriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Another process holding the lock on the file at a path, as a second copy
// that came in meanwhile does, until it is let go.
class OtherHolder {
  public:
    explicit OtherHolder(const std::string& path) {
        if (pipe(held_) != 0 || pipe(letGo_) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(letGo_[1]);
            const int fd = open(path.c_str(), O_CREAT | O_RDWR, 0600);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const char ok = fd >= 0 && fcntl(fd, F_SETLK, &whole) == 0 ? 'y' : 'n';
            if (write(held_[1], &ok, 1) != 1) _exit(1);
            char end;
            while (read(letGo_[0], &end, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        close(letGo_[0]);
        char ok = 'n';
        holds_ = child_ > 0 && read(held_[0], &ok, 1) == 1 && ok == 'y';
    }
    ~OtherHolder() {
        close(letGo_[1]);
        if (child_ > 0) waitpid(child_, nullptr, 0);
        close(held_[0]);
        close(held_[1]);
    }
    bool holds() const { return holds_; }

  private:
    int held_[2] = {-1, -1};
    int letGo_[2] = {-1, -1};
    pid_t child_ = -1;
    bool holds_ = false;
};

// A lock file removed or replaced under a running copy (a clean-up or
// backup tool) does not let another copy in: the lock is taken again on the
// file now at its path, and the descriptor of the file it left is closed.
// Where the file now there cannot be locked (another process holds it, or
// it is a link), the lock is lost and the debug log says so once.
TEST_F(HeadlessTest, ALockFileRemovedOrReplacedIsTakenAgain) {
    struct Case {
        const char* what;
        std::function<void(const std::string& lock)> change;
        // The debug log's line after the path, none when kept as it is.
        const char* line;
        bool heldHere;
    };
    std::optional<OtherHolder> other;
    const Case cases[] = {
        {"left alone", [](const std::string&) {}, nullptr, true},
        {"removed", [](const std::string& lock) { std::filesystem::remove(lock); },
         " taken again", true},
        {"replaced",
         [](const std::string& lock) {
             std::ofstream{lock + ".new"} << "restored";
             std::filesystem::rename(lock + ".new", lock);
         },
         " taken again", true},
        {"replaced by a hard link to itself",
         [](const std::string& lock) {
             std::filesystem::create_hard_link(lock, lock + ".link");
             std::filesystem::rename(lock + ".link", lock);
         },
         nullptr, true},
        {"replaced by a file another process holds",
         [&](const std::string& lock) {
             std::filesystem::remove(lock);
             other.emplace(lock);
             ASSERT_TRUE(other->holds());
         },
         " lost: another copy holds it", false},
        {"replaced by a link",
         [&](const std::string& lock) {
             std::filesystem::remove(lock);
             std::filesystem::create_symlink(temp.native("elsewhere"), lock);
         },
         " lost: it cannot be taken again", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other.reset();
        const std::string folder = temp.native(std::string("locks-") + c.what);
        HeadlessOptions o;
        o.lockDir = folder;
        install("", o);
        const std::string lock = folder + "/KMV.lock";
        ASSERT_EQ(createNamedMutex(u"KMV"), NamedMutex::Taken);
        const int descriptors = open_descriptors();
        c.change(lock);
        keepInstanceLocks();
        keepInstanceLocks();
        EXPECT_EQ(readLog("trace.log"),
                  c.line ? "1\tsingle-instance lock " + lock + c.line + "\n" : "");
        if (c.heldHere) {
            EXPECT_EQ(lock_holder_seen_elsewhere(lock), getpid());
            EXPECT_EQ(open_descriptors(), descriptors) << "the old file's descriptor stays open";
        }
        EXPECT_EQ(createNamedMutex(u"KMV"), c.heldHere ? NamedMutex::HeldHere
                                                       : (other ? NamedMutex::HeldElsewhere
                                                                : NamedMutex::Untrusted));
        EXPECT_FALSE(std::filesystem::exists(temp.native("elsewhere"))) << "made through the link";
        // Back to one it can lock, it takes it again.
        other.reset();
        std::filesystem::remove(lock);
        keepInstanceLocks();
        EXPECT_EQ(lock_holder_seen_elsewhere(lock), getpid());
    }
}

// Whether another copy holds a lock is asked without making or changing a
// file, and without letting go of a lock of this process's own on it.
TEST_F(HeadlessTest, AskingWhetherAnotherCopyHoldsALockChangesNothing) {
    temp.makeDirs("locks");
    const std::string free = temp.native("locks/free.lock");
    const std::string other = temp.native("locks/other.lock");
    const std::string own = temp.native("locks/own.lock");
    const std::string link = temp.native("locks/link.lock");
    temp.writeFile("locks/free.lock", "");
    const OtherHolder holder(other);
    ASSERT_TRUE(holder.holds());
    ASSERT_EQ(lockInstanceFile(own), NamedMutex::Taken);
    std::filesystem::create_symlink(other, link);
    const std::vector<std::pair<std::string, bool>> cases = {
        {free, false}, {other, true}, {own, false}, {link, false},
        {temp.native("locks/missing.lock"), false}};
    for (const auto& [path, held] : cases) {
        SCOPED_TRACE(path);
        struct stat before {};
        lstat(path.c_str(), &before);
        EXPECT_EQ(namedMutexHeldElsewhereAt(fromUtf8(path)), held);
        struct stat after {};
        lstat(path.c_str(), &after);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
    }
    EXPECT_FALSE(std::filesystem::exists(temp.native("locks/missing.lock")));
    EXPECT_EQ(lock_holder_seen_elsewhere(own), getpid()) << "its own lock was let go";
    EXPECT_EQ(lock_holder_seen_elsewhere(free), 0);
}

// A lock file on a file system that takes no record locks proves no other
// copy: it is not trusted, so the game goes on, and the debug log says why.
// It stays free, and a later try where locks work takes it.
TEST_F(HeadlessTest, ALockTheSystemCannotTakeIsNotTrustedAndTheLogSaysWhy) {
    HeadlessOptions o;
    o.lockDir = temp.native("locks");
    install("", o);
    gLockError = ENOLCK;
    const NamedMutex found = createNamedMutex(u"KMV");
    gLockError = 0;
    EXPECT_EQ(found, NamedMutex::Untrusted);
    const std::string lock = temp.native("locks/KMV.lock");
    EXPECT_EQ(readLog("trace.log"),
              "1\tsingle-instance lock " + lock + " not taken: " + std::strerror(ENOLCK) + "\n");
    EXPECT_EQ(lock_holder_seen_elsewhere(lock), 0);
    EXPECT_EQ(createNamedMutex(u"KMV"), NamedMutex::Taken);
}

// Without $XDG_RUNTIME_DIR the lock file lies in /tmp, where any local user
// could make it first (or make a link there) and hold it, and the game never
// started. Only a regular file of the user's own is trusted.
TEST(InstanceLock, ALockFileInTmpOfAnyoneElseIsNotTrusted) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> savedRuntime =
        runtime ? std::optional<std::string>(runtime) : std::nullopt;
    unsetenv("XDG_RUNTIME_DIR");
    TempFolder temp;
    const Text name = fromUtf8("frimbel-lock-test-" + std::to_string(getpid()));
    struct LockCase {
        const char* what;
        std::function<void(const std::string&)> make; // makes the lock file at the path
        NamedMutex found;
    };
    const LockCase cases[] = {
        {"a link to a file",
         [&](const std::string& at) {
             temp.writeFile("target", "kept");
             std::filesystem::create_symlink(temp.native("target"), at);
         },
         NamedMutex::Untrusted},
        {"a link to nowhere",
         [&](const std::string& at) {
             std::filesystem::create_symlink(temp.native("nowhere"), at);
         },
         NamedMutex::Untrusted},
        {"a pipe", [](const std::string& at) { mkfifo(at.c_str(), 0666); }, NamedMutex::Untrusted},
        {"a folder", [](const std::string& at) { std::filesystem::create_directory(at); },
         NamedMutex::Untrusted},
        {"a file of another user",
         [](const std::string& at) {
             const int fd = open(at.c_str(), O_CREAT | O_RDWR, 0666);
             fchmod(fd, 0666);
             close(fd);
         },
         NamedMutex::Untrusted},
        {"nothing there", [](const std::string&) {}, NamedMutex::Taken},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's file is made by this process and the lock taken as nobody.
        const std::string path =
            "/tmp/" + toUtf8(name) + "-" +
            std::to_string(unprivileged::is_root() ? unprivileged::kNobody : getuid()) + ".lock";
        std::filesystem::remove_all(path);
        c.make(path);
        unprivileged::hand_over(temp.native());
        const int found =
            unprivileged::run([&] { return static_cast<int>(lockSingleInstance("", name)); });
        EXPECT_EQ(found, static_cast<int>(c.found));
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    EXPECT_EQ(temp.readFile("target"), "kept");
    EXPECT_FALSE(std::filesystem::exists(temp.native("nowhere")));
    if (savedRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
}

// A library may fork a child of the game that outlives it: a message box
// drawn by a process of its own stays on screen when the game is killed.
// While the game runs its lock keeps a second copy out; once the game is
// gone the next start takes the lock, the child still running.
TEST(InstanceLock, AForkedChildLeftBehindDoesNotHoldTheLock) {
    TempFolder temp;
    int toTest[2], toGame[2], toBox[2];
    ASSERT_EQ(pipe(toTest), 0);
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(toBox), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        if (lockSingleInstance(temp.native(), u"KMV") != NamedMutex::Taken) _exit(1);
        const pid_t box = fork();
        if (box == 0) {
            // The box: it waits for its OK, which comes at the test's end.
            char ok;
            while (read(toBox[0], &ok, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        if (write(toTest[1], &box, sizeof box) != sizeof box) _exit(2);
        char end;
        if (read(toGame[0], &end, 1) != 1) _exit(3);
        _exit(0); // the game ends; its box stays
    }
    pid_t box = -1;
    ASSERT_EQ(read(toTest[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
    EXPECT_EQ(lockSingleInstance(temp.native(), u"KMV"), NamedMutex::HeldElsewhere);
    ASSERT_EQ(write(toGame[1], "x", 1), 1);
    int status = -1;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(kill(box, 0), 0) << "the box's process is still there";
    EXPECT_EQ(lockSingleInstance(temp.native(), u"KMV"), NamedMutex::Taken);
    EXPECT_EQ(kill(box, 0), 0);
    ASSERT_EQ(write(toBox[1], "x", 1), 1);
    for (int fd : {toTest[0], toTest[1], toGame[0], toGame[1], toBox[0], toBox[1]})
        close(fd);
}

// Presents `n` frames, telling stderr after each one that the run goes on.
void presentFramesAndReport(HeadlessBackend& b, int n) {
    for (int i = 1; i <= n; ++i) {
        presentFrame(1);
        std::fprintf(stderr, "alive after %d\n", i);
    }
}

TEST_F(HeadlessTest, WatchdogAndQuitAfterEndTheRun) {
    HeadlessOptions watchdog;
    watchdog.maxFrames = 3;
    EXPECT_EXIT(presentFramesAndReport(install("", watchdog), 5), ::testing::ExitedWithCode(3),
                "alive after 2\n$");
    // Counted from its own frame: frames 2 and 3, then a normal end.
    HeadlessOptions lenient;
    lenient.maxFrames = 10;
    EXPECT_EXIT(presentFramesAndReport(install("at 2: quit-after 2\n", lenient), 5),
                ::testing::ExitedWithCode(0), "alive after 2\n$");
}

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The home folder the user database gives.
std::string home_in_the_user_database() {
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

// XDG_DATA_HOME counts only as an absolute path, taken as it stands (a "\"
// is a character of a name); otherwise the data folder lies in the home
// folder, $HOME when that is an absolute path, the user database's
// otherwise.
TEST(XdgDataHome, AnAbsoluteValueAsItStandsElseTheHomeFolder) {
    const std::string database = home_in_the_user_database();
    ASSERT_FALSE(database.empty());
    const char* unset = nullptr;
    const struct {
        const char* data;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/srv/data", "/home/p", "/srv/data/"},
        {"/srv/data/", "/home/p", "/srv/data/"},
        {"/srv/data//", "/home/p", "/srv/data/"},
        {"/srv/a\\b", "/home/p", "/srv/a\\b/"},
        {"/srv/a\\", "/home/p", "/srv/a\\/"},
        {"/srv/Data\\..\\x", "/home/p", "/srv/Data\\..\\x/"},
        {"/", "/home/p", "/"},
        {"relative/data", "/home/p", "/home/p/.local/share/"},
        {"./data", "/home/p", "/home/p/.local/share/"},
        {"~/data", "/home/p", "/home/p/.local/share/"},
        {"\\srv\\data", "/home/p", "/home/p/.local/share/"},
        {"", "/home/p", "/home/p/.local/share/"},
        {unset, "/home/p/", "/home/p/.local/share/"},
        {unset, "/home/a\\b", "/home/a\\b/.local/share/"},
        {"relative", unset, database + "/.local/share/"},
        {unset, "", database + "/.local/share/"},
        {unset, "home/p", database + "/.local/share/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME ") + (c.data ? c.data : "unset") + ", HOME " +
                     (c.home ? c.home : "unset"));
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(toUtf8(xdgDataHomeFolder()), c.folder);
    }
}

// The application-data folder is a native path: the game's paths below it
// ("\" between their names) keep it byte for byte, a "\" and the case of
// its names included; the game's own relative paths are resolved as ever.
TEST_F(HeadlessTest, PathsBelowTheApplicationDataFolderKeepItAsItStands) {
    temp.makeDirs("a\\b");
    temp.makeDirs("data");
    temp.makeDirs("game/data/saves");
    struct Case {
        const char* folder; // --appdata, below the temporary folder
        const char* made;   // where the save folder must be made, below it
    };
    const Case cases[] = {
        {"a\\b", "a\\b/Vurkhaus/Frimbel"},
        {"a\\", "a\\/Vurkhaus/Frimbel"},
        {"Data", "Data/Vurkhaus/Frimbel"},
        {"x\\..\\y", "x\\..\\y/Vurkhaus/Frimbel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        HeadlessOptions o;
        o.appDataGiven = true;
        o.appData = temp.native(c.folder);
        install("", o);
        Text folder = applicationDataFolder();
        ASSERT_EQ(folder, temp.text(std::string(c.folder) + "/"));
        // The game's spelling of its save folder below it.
        folder.pop_back();
        const Text saves = folder + u"\\Vurkhaus\\Frimbel\\";
        EXPECT_EQ(resolvePath(saves + u"settings.txt"),
                  temp.native(std::string(c.made) + "/settings.txt"));
        ASSERT_TRUE(makeFolder(saves, 1));
        EXPECT_TRUE(std::filesystem::is_directory(temp.native(c.made)));
        ASSERT_TRUE(openFileForWrite(saves + u"settings.txt"));
        EXPECT_TRUE(std::filesystem::is_regular_file(temp.native(c.made) + "/settings.txt"));
    }
    // Nothing was made where a "\" was taken for a separator, or in a folder
    // of another case.
    EXPECT_FALSE(std::filesystem::exists(temp.native("a/b")));
    EXPECT_FALSE(std::filesystem::exists(temp.native("data/Vurkhaus")));
    EXPECT_FALSE(std::filesystem::exists(temp.native("y")));
    // The game's own paths: "\" is a separator, names match in any case.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(temp.native("game"));
    EXPECT_EQ(resolvePath(u"data/\\saves\\settings.txt"), "data/saves/settings.txt");
    EXPECT_EQ(resolvePath(u"DATA\\Saves\\"), "data/saves/");
    std::filesystem::current_path(working);
}

} // namespace
