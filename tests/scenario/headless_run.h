// Runs the real frimbel-headless in temporary folders and reads what it wrote.
#pragma once

#include "tests/platform/base_temp_folder.h"
#include "tests/platform/unprivileged.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

class HeadlessRun {
  public:
    HeadlessRun() { temp_.makeDirs("appdata"); }

    // Runs the program (frimbel-headless unless told) with the run's --out,
    // --appdata and --lockdir folders, then `args`; returns its exit status
    // (128 + signal when killed).
    int run(const std::vector<std::string>& args, const std::string& program = FRIMBEL_HEADLESS) {
        std::vector<std::string> all = {program,     "--out",   out(),      "--appdata", appData(),
                                        "--lockdir", lockDir(), "--render", "none"};
        all.insert(all.end(), args.begin(), args.end());
        if (asNobody_) {
            unprivileged::hand_over(temp_.native());
            all = unprivileged::command(all);
        }
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds_);
        while (waitpid(pid, &status, limitSeconds_ > 0 ? WNOHANG : 0) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                report_time_limit(all);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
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
    bool asNobody_ = false;
    int limitSeconds_ = 0;
};
