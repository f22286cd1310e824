// The case-insensitive path resolver: game paths use "/" or "\" and any ASCII
// case; on disk the first existing spelling is used. The folder the platform
// gave as the application-data folder is a native path, kept as it stands.
#include "platform/filesystem.h"

#include <algorithm>
#include <dirent.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace {

bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

bool nameExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Folder listings, sorted in byte order. The data may change while the game
// runs, so a listing that gives no usable answer is read again.
class ListingCache {
  public:
    // The entry of `folder` that matches `name` ignoring case (an exact match
    // first, else the first in byte order), or "" when there is none.
    std::string find(const std::string& folder, const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = listings_.find(folder);
        if (it != listings_.end()) {
            std::string hit = match(it->second, name);
            if (!hit.empty() && nameExists(join(folder, hit))) return hit;
        }
        std::vector<std::string>& names = listings_[folder];
        names = scan(folder);
        return match(names, name);
    }

    static std::string join(const std::string& folder, const std::string& name) {
        return folder == "." ? name : folder + name;
    }

  private:
    static std::vector<std::string> scan(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string match(const std::vector<std::string>& names, const std::string& name) {
        if (std::binary_search(names.begin(), names.end(), name)) return name;
        for (const std::string& n : names)
            if (sameIgnoringAsciiCase(n, name)) return n;
        return std::string();
    }

    std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> listings_;
};

ListingCache& listingCache() {
    static ListingCache cache;
    return cache;
}

// The folder whose spelling paths keep as it stands (a native path, without
// its trailing "/"); empty for none. Read by the prefetch's workers too.
std::mutex gVerbatimMutex;
std::string gVerbatimFolder;

std::string verbatimFolder() {
    std::lock_guard<std::mutex> lock(gVerbatimMutex);
    return gVerbatimFolder;
}

// The length of the verbatim folder when `raw` is that folder or begins
// with it and a separator ("/" or "\"); 0 otherwise.
size_t verbatimLength(const std::string& raw) {
    const std::string folder = verbatimFolder();
    if (folder.empty() || raw.compare(0, folder.size(), folder) != 0) return 0;
    if (raw.size() == folder.size()) return folder.size();
    const char next = raw[folder.size()];
    return next == '/' || next == '\\' ? folder.size() : 0;
}

// UTF-8 with every "\" turned into "/" and runs of "/" collapsed, but for a
// leading verbatim folder, which is kept as it stands and followed by one
// "/"; `kept` is its length with that "/".
std::string normalizedPath(const Text& path, size_t& kept) {
    const std::string raw = toUtf8(path);
    size_t from = verbatimLength(raw);
    std::string out = raw.substr(0, from);
    if (from > 0 && from < raw.size()) {
        out.push_back('/');
        ++from;
    }
    kept = out.size();
    out.reserve(raw.size());
    for (size_t i = from; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(c);
    }
    return out;
}

} // namespace

void keepFolderSpelling(const Text& folder) {
    std::string native = toUtf8(folder);
    while (!native.empty() && native.back() == '/')
        native.pop_back();
    std::lock_guard<std::mutex> lock(gVerbatimMutex);
    gVerbatimFolder = native;
}

std::string resolvePath(const Text& path) {
    size_t kept = 0;
    std::string p = normalizedPath(path, kept);
    struct stat st;
    if (p.empty() || stat(p.c_str(), &st) == 0) return p;

    // Walk the components (below the verbatim folder, which is taken as it
    // stands); below the first missing one nothing can exist.
    std::string done = kept > 0 ? p.substr(0, kept) : p[0] == '/' ? "/" : "";
    bool missing = false;
    size_t start = done.size();
    while (start < p.size()) {
        size_t end = p.find('/', start);
        bool last = end == std::string::npos;
        std::string name = p.substr(start, last ? std::string::npos : end - start);
        if (!missing && name != "." && name != ".." && !nameExists(done + name)) {
            std::string hit = listingCache().find(done.empty() ? "." : done, name);
            if (hit.empty())
                missing = true;
            else
                name = hit;
        }
        done += name;
        if (last) break;
        done += '/';
        start = end + 1;
    }
    return done;
}
