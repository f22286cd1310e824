// The case-insensitive path resolver: game paths use "/" or "\" and any ASCII
// case; on disk the first existing spelling is used.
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

// UTF-8 with every "\" turned into "/" and runs of "/" collapsed.
std::string normalizedPath(const Text& path) {
    std::string raw = toUtf8(path);
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        if (c == '\\') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(c);
    }
    return out;
}

} // namespace

std::string resolvePath(const Text& path) {
    std::string p = normalizedPath(path);
    struct stat st;
    if (p.empty() || stat(p.c_str(), &st) == 0) return p;

    // Walk the components; below the first missing one nothing can exist.
    std::string done = p[0] == '/' ? "/" : "";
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
