// Runs the real frimbel-headless in temporary folders and reads what it wrote.
#pragma once

#include "tests/platform/base_temp_folder.h"

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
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
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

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
    TempFolder temp_;
};
