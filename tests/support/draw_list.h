// Reading the drawing list the headless runner writes beside a capture
// (NAME.draws, one drawing call a line) and asking it what was drawn where.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

struct DrawCall {
    bool text = false;                    // a run of text rather than one picture
    std::string source;                   // a picture's file path or "buffer"; a text's font path
    std::string content;                  // the text of a run, unescaped
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the covered screen area
    std::string blend;                    // mask, solid, alpha, light or shade
    float alpha = 1;
    int line = 0; // the line of the list, from 1: the order of drawing

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    float centreX() const { return (x0 + x1) / 2; }
    float centreY() const { return (y0 + y1) / 2; }
    bool covers(float x, float y) const { return x0 <= x && x < x1 && y0 <= y && y < y1; }
    // The file name after the last "/", in lower case (data paths are read
    // ignoring case).
    std::string fileName() const {
        std::string name = source.substr(source.find_last_of('/') + 1);
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return name;
    }
    std::string describe() const {
        std::ostringstream out;
        out << "line " << line << " " << (text ? "text \"" + content + "\" in " : "picture ")
            << source << " (" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ") " << blend << " "
            << alpha;
        return out.str();
    }
};

using DrawList = std::vector<DrawCall>;

namespace draw_list_detail {

inline std::string unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

inline std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

} // namespace draw_list_detail

// The calls of a list's text; a line that is not a drawing call fails the test.
inline DrawList parseDrawList(const std::string& text) {
    DrawList list;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::vector<std::string> f = draw_list_detail::fields(line);
        if (f.size() != 8 || (f[0] != "picture" && f[0] != "text")) {
            ADD_FAILURE() << "not a drawing call at line " << n << ": " << line;
            continue;
        }
        DrawCall c;
        c.line = n;
        c.text = f[0] == "text";
        c.source = f[1];
        if (c.text) {
            const std::string::size_type colon = f[1].find(':');
            EXPECT_NE(colon, std::string::npos) << "a text without its font at line " << n;
            c.source = f[1].substr(0, colon);
            c.content = draw_list_detail::unescaped(f[1].substr(colon + 1));
        }
        c.source = draw_list_detail::unescaped(c.source);
        c.x0 = std::strtof(f[2].c_str(), nullptr);
        c.y0 = std::strtof(f[3].c_str(), nullptr);
        c.x1 = std::strtof(f[4].c_str(), nullptr);
        c.y1 = std::strtof(f[5].c_str(), nullptr);
        c.blend = f[6];
        c.alpha = std::strtof(f[7].c_str(), nullptr);
        list.push_back(c);
    }
    return list;
}

// The list written beside a capture; a missing file fails the test.
inline DrawList readDrawList(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "no drawing list " << path;
    return parseDrawList(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The pictures drawn from the file with this name (any folder, any case).
inline std::vector<DrawCall> picturesNamed(const DrawList& list, const std::string& fileName) {
    std::vector<DrawCall> found;
    for (const DrawCall& c : list)
        if (!c.text && c.fileName() == fileName) found.push_back(c);
    return found;
}

// The text runs of exactly this text.
inline std::vector<DrawCall> textsReading(const DrawList& list, const std::string& text) {
    std::vector<DrawCall> found;
    std::copy_if(list.begin(), list.end(), std::back_inserter(found),
                 [&](const DrawCall& c) { return c.text && c.content == text; });
    return found;
}

// Whether the call covers the whole 1024x768 screen and hides what lies
// below (a picture of its own, not a brightening or darkening one).
inline bool fillsScreen(const DrawCall& c) {
    return c.x0 <= 0 && c.y0 <= 0 && c.x1 >= 1024 && c.y1 >= 768 && c.alpha >= 0.99f &&
           c.blend != "light" && c.blend != "shade";
}

// Whether a picture of that file was drawn with its centre within `tolerance`
// pixels of (x, y), at an alpha of at least `minAlpha`.
inline bool pictureCentredAt(const DrawList& list, const std::string& fileName, float x, float y,
                             float tolerance = 1.5f, float minAlpha = 0.5f) {
    for (const DrawCall& c : picturesNamed(list, fileName))
        if (std::abs(c.centreX() - x) <= tolerance && std::abs(c.centreY() - y) <= tolerance &&
            c.alpha >= minAlpha)
            return true;
    return false;
}

// Whether a button picture of that file was drawn centred on (x, y) with
// this caption drawn right after it.
inline bool buttonWithCaption(const DrawList& list, const std::string& fileName, float x, float y,
                              const std::string& caption) {
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const DrawCall& b = list[i];
        if (!b.text && b.fileName() == fileName && std::abs(b.centreX() - x) <= 1.5f &&
            std::abs(b.centreY() - y) <= 1.5f && list[i + 1].text && list[i + 1].content == caption)
            return true;
    }
    return false;
}
