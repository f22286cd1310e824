// Runs the real frimbel-headless in temporary folders and reads what it wrote.
#pragma once

#include "tests/platform/base_temp_folder.h"
#include "tests/platform/unprivileged.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/prctl.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

class HeadlessRun {
  public:
    HeadlessRun() { temp_.makeDirs("appdata"); }
    // A run started and still going is killed.
    ~HeadlessRun() {
        if (pid_ > 0) stop();
    }

    // Runs the program (frimbel-headless unless told) with the run's --out,
    // --appdata and --lockdir folders, then `args`; returns its exit status
    // (128 + signal when killed).
    int run(const std::vector<std::string>& args, const std::string& program = FRIMBEL_HEADLESS) {
        if (!start(args, program)) return -1;
        int status = 0;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds_);
        while (waitpid(pid_, &status, limitSeconds_ > 0 ? WNOHANG : 0) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                report_time_limit(command_);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = 0;
        return exit_status(status);
    }
    // Starts the program as run() does and returns at once; false when it
    // could not be started.
    bool start(const std::vector<std::string>& args,
               const std::string& program = FRIMBEL_HEADLESS) {
        command_ = {program,     "--out",   out(),      "--appdata", appData(),
                    "--lockdir", lockDir(), "--render", "none"};
        command_.insert(command_.end(), args.begin(), args.end());
        if (asNobody_) {
            unprivileged::hand_over(temp_.native());
            command_ = unprivileged::command(command_);
            // The change of user clears the signal set below; setpriv sets
            // it again.
            if (unprivileged::is_root()) command_.insert(command_.begin() + 1, "--pdeathsig=KILL");
        }
        std::vector<char*> argv;
        for (std::string& a : command_)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // A run ends with the test that started it, even when the test is
        // killed.
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (pid_ < 0) pid_ = 0;
        return pid_ > 0;
    }
    // Whether the run started last still runs.
    bool running() const {
        siginfo_t info{};
        return pid_ > 0 &&
               waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }
    // Kills the run started last and returns its exit status (128 + 9 when
    // it still ran).
    int stop() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return exit_status(status);
    }
    // Holds the run started last where it stands (SIGSTOP) and returns once
    // it has stopped: it writes nothing meanwhile, and keeps what it holds
    // (its locks). False when it did not stop (it had ended).
    bool hold() {
        kill(pid_, SIGSTOP);
        int status = 0;
        if (waitpid(pid_, &status, WUNTRACED) != pid_) return false;
        if (WIFSTOPPED(status)) return true;
        pid_ = 0; // it had ended, and is gone now
        return false;
    }
    // Lets a held run go on.
    void go_on() { kill(pid_, SIGCONT); }
    // Later runs go as the unprivileged user nobody, whom the run's folders
    // are handed to first.
    void as_nobody() { asNobody_ = true; }
    // Later runs are killed after `seconds` (0: never).
    void time_limit(int seconds) { limitSeconds_ = seconds; }

    std::string out() const { return temp_.native("out"); }
    std::string appData() const { return temp_.native("appdata"); }
    std::string lockDir() const { return temp_.native("lock"); }
    // Writes a script file and gives its path.
    std::string script(const std::string& text) const {
        temp_.writeFile("script.txt", text);
        return temp_.native("script.txt");
    }
    std::string log(const std::string& name) const { return temp_.readFile("out/" + name); }
    // Every file below the application-data folder, relative to it.
    std::vector<std::string> appDataFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(appData()))
            files.push_back(std::filesystem::relative(e.path(), appData()).string());
        return files;
    }

  private:
    static int exit_status(int status) {
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // What a run killed at its time limit had got to: the end of its trace.
    void report_time_limit(const std::vector<std::string>& command) const {
        std::string line, last;
        std::istringstream trace(temp_.readFile("out/trace.log"));
        while (std::getline(trace, line))
            last = line;
        std::string shown;
        for (const std::string& a : command)
            shown += " " + a;
        std::fprintf(stderr, "killed after %d s:%s\nthe last line of its trace: \"%s\"\n",
                     limitSeconds_, shown.c_str(), last.c_str());
    }

    TempFolder temp_;
    std::vector<std::string> command_;
    pid_t pid_ = 0;
    bool asNobody_ = false;
    int limitSeconds_ = 0;
};
