// Permission cases run as the unprivileged user "nobody": root opens and
// lists everything, so a test run by root hands its folders to nobody and
// runs the case as that user; any other user is unprivileged already.
#pragma once

#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace unprivileged {

inline constexpr uid_t kNobody = 65534;

inline bool is_root() {
    return geteuid() == 0;
}

// Gives `folder` and everything below it to nobody, and lets nobody pass
// through it (nothing to do when the tests do not run as root).
inline void hand_over(const std::string& folder) {
    if (!is_root()) return;
    namespace fs = std::filesystem;
    chmod(folder.c_str(), 0755);
    lchown(folder.c_str(), kNobody, kNobody);
    for (const auto& e : fs::recursive_directory_iterator(folder))
        lchown(e.path().c_str(), kNobody, kNobody);
}

// Runs `body` in a child process as nobody; its result becomes the child's
// exit code, which is returned (-1 when the child died or could not drop
// root).
inline int run(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (is_root() && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                          setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(125);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 125 ? -1 : WEXITSTATUS(status);
}

// The command line that runs `argv` as nobody.
inline std::vector<std::string> command(std::vector<std::string> argv) {
    if (!is_root()) return argv;
    std::vector<std::string> all = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                    "--clear-groups"};
    all.insert(all.end(), argv.begin(), argv.end());
    return all;
}

} // namespace unprivileged
