#include "platform/core/posix_services.h"

#include "platform/runtime.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The locks taken, with the file each is on; their descriptors stay open
// until the process ends.
struct HeldLock {
    int fd;
    dev_t device;
    ino_t inode;
};
std::vector<HeldLock> gHeldLocks;

std::string lockPath(const std::string& folder, const Text& name) {
    if (!folder.empty()) return folder + "/" + toUtf8(name) + ".lock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + toUtf8(name) + ".lock";
    return "/tmp/" + toUtf8(name) + "-" + std::to_string(getuid()) + ".lock";
}

std::string homeFolder() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == ERANGE)
        buf.resize(buf.size() * 2);
    if (!found || !found->pw_dir || found->pw_dir[0] == '\0') return "";
    return found->pw_dir;
}

// The folder with exactly one trailing "/".
std::string withSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.back() != '/') folder += '/';
    return folder;
}

} // namespace

namespace {
// Whether the file is one this process holds a lock on already.
bool heldHere(const struct stat& file) {
    for (const HeldLock& held : gHeldLocks)
        if (held.device == file.st_dev && held.inode == file.st_ino) return true;
    return false;
}

// A path this process took a lock at, with the file it holds there; kept
// so that the lock is taken again when that file goes.
struct KeptPath {
    std::string path;
    dev_t device;
    ino_t inode;
    // The last try to take it again failed, and the debug log said so.
    bool toldLost = false;
};
std::vector<KeptPath> gKeptPaths;

void keepPath(const std::string& path, const struct stat& file) {
    for (KeptPath& kept : gKeptPaths)
        if (kept.path == path) {
            kept.device = file.st_dev;
            kept.inode = file.st_ino;
            return;
        }
    gKeptPaths.push_back({path, file.st_dev, file.st_ino});
}

// Opens and locks the file at `path`; `st` tells which file it was.
NamedMutex takeLock(const std::string& path, struct stat& st) {
    // A second lock on a file of our own is refused without opening it
    // again: closing any descriptor of the file would drop the lock.
    if (lstat(path.c_str(), &st) == 0 && heldHere(st)) return NamedMutex::HeldHere;
    const int fd = open(path.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A link, a folder or a file of another user that we may not open
    // proves nothing, and neither does a place where no file can be made.
    if (fd < 0) return NamedMutex::Untrusted;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        return NamedMutex::Untrusted;
    }
    if (heldHere(st)) {
        // Made again under us meanwhile; kept open, as closing it would let
        // our lock go.
        gHeldLocks.push_back({fd, st.st_dev, st.st_ino});
        return NamedMutex::HeldHere;
    }
    // A record lock belongs to this process alone: a child forked by a
    // library (a message box drawn by a process of its own) does not
    // inherit it, so a child left behind never keeps the next start out.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &whole) != 0) {
        const int error = errno;
        close(fd);
        if (error == EACCES || error == EAGAIN) return NamedMutex::HeldElsewhere;
        // No proof of another copy (a network home whose server keeps no
        // locks, say): the game goes on, and says why it could not lock.
        debugLogLine(
            fromUtf8("single-instance lock " + path + " not taken: " + std::strerror(error)));
        return NamedMutex::Untrusted;
    }
    gHeldLocks.push_back({fd, st.st_dev, st.st_ino});
    return NamedMutex::Taken;
}

// Closes the descriptors of files no kept path leads to any more (a lock
// file removed or replaced): their locks guard nothing.
void closeLocksNoPathKeeps() {
    std::erase_if(gHeldLocks, [](const HeldLock& held) {
        for (const KeptPath& kept : gKeptPaths)
            if (kept.device == held.device && kept.inode == held.inode) return false;
        close(held.fd);
        return true;
    });
}

// Takes the lock at `kept` again when the file there is not the one held.
void keepLock(KeptPath& kept) {
    struct stat st {};
    if (lstat(kept.path.c_str(), &st) == 0 && st.st_dev == kept.device &&
        st.st_ino == kept.inode)
        return;
    const NamedMutex again = takeLock(kept.path, st);
    if (again == NamedMutex::Taken || again == NamedMutex::HeldHere) {
        kept.device = st.st_dev;
        kept.inode = st.st_ino;
        kept.toldLost = false;
        closeLocksNoPathKeeps();
        if (again == NamedMutex::Taken)
            debugLogLine(fromUtf8("single-instance lock " + kept.path + " taken again"));
        return;
    }
    if (kept.toldLost) return;
    kept.toldLost = true;
    debugLogLine(fromUtf8("single-instance lock " + kept.path + " lost: " +
                          (again == NamedMutex::HeldElsewhere ? "another copy holds it"
                                                              : "it cannot be taken again")));
}
} // namespace

NamedMutex lockInstanceFile(const std::string& path) {
    struct stat st {};
    const NamedMutex found = takeLock(path, st);
    if (found == NamedMutex::Taken || found == NamedMutex::HeldHere) keepPath(path, st);
    return found;
}

bool instanceFileHeldElsewhere(const std::string& path) {
    struct stat st {};
    // One of our own files must not be opened: closing it would drop our
    // lock.
    if (lstat(path.c_str(), &st) != 0 || heldHere(st)) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // Only a regular file of the user's own proves another copy, as for
    // the lock itself.
    const bool held = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
                      !heldHere(st) && fcntl(fd, F_GETLK, &whole) == 0 &&
                      whole.l_type != F_UNLCK;
    close(fd);
    return held;
}

void keepInstanceLocks() {
    for (KeptPath& kept : gKeptPaths)
        keepLock(kept);
}

void keepInstanceLocksEverySecond() {
    static auto last = std::chrono::steady_clock::now();
    const auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::seconds(1)) return;
    last = now;
    keepInstanceLocks();
}

NamedMutex lockSingleInstance(const std::string& folder, const Text& name) {
    return lockInstanceFile(lockPath(folder, name));
}

Text xdgDataHomeFolder() {
    // A relative value is not one: it is ignored, as an empty one is.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return fromUtf8(withSlash(data));
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable && homeVariable[0] == '/' ? homeVariable : homeFolder();
    if (home.empty()) return u"";
    return fromUtf8(withSlash(home) + ".local/share/");
}

cpu_set_t allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) CPU_ZERO(&set);
    return set;
}

int coreCountOf(const cpu_set_t& mask) {
    return std::max(1, CPU_COUNT(&mask));
}

cpu_set_t coresBeside(const cpu_set_t& allowed, int mainCore) {
    cpu_set_t beside = allowed;
    if (mainCore >= 0 && mainCore < CPU_SETSIZE) CPU_CLR(mainCore, &beside);
    return CPU_COUNT(&beside) > 0 ? beside : allowed;
}

void lowerThisThreadsPriority() {
    constexpr int kNicer = 5;
    const int self = static_cast<int>(gettid());
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + kNicer);
}
