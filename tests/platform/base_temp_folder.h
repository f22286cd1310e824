// A fresh temporary folder for one test, removed with everything in it.
#pragma once

#include "platform/text.h"

#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frimbel-base-XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The native path of `rel` inside the folder.
    std::string native(const std::string& rel = "") const { return path_ + "/" + rel; }
    // The same as a game text.
    Text text(const std::string& rel = "") const { return fromUtf8(native(rel)); }

    void writeFile(const std::string& rel, const std::string& bytes) const {
        std::ofstream(native(rel), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& rel) const {
        std::ifstream in(native(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void makeDirs(const std::string& rel) const {
        std::filesystem::create_directories(native(rel));
    }

  private:
    std::string path_;
};
