// Sound builder: synthesises the effects and the music and writes them as
// Ogg Vorbis files under a data folder.
//   frimbel_sounds <data folder> effects      every file of data/sound
//   frimbel_sounds <data folder> <track>...   the named files of data/music
#include "tools/sounds/effects.h"
#include "tools/sounds/music.h"
#include "tools/sounds/ogg_writer.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr float kQuality = 0.3f;

// A fixed stream serial per file, from its name.
int serialFor(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return int(h & 0x7fffffff);
}

bool writeOne(const std::filesystem::path& folder, const std::string& name,
              const sounds::Sound& sound) {
    if (sound.frames() == 0) {
        std::fprintf(stderr, "frimbel_sounds: unknown sound %s\n", name.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path path = folder / (name + ".ogg");
    if (!sounds::writeOggVorbis(path.string(), sound, kQuality, serialFor(name))) {
        std::fprintf(stderr, "frimbel_sounds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <data folder> effects|<track>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data = argv[1];
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        std::string what = argv[i];
        if (what == "effects") {
            for (const std::string& name : sounds::effectNames())
                ok = writeOne(data / "sound", name, sounds::makeEffect(name)) && ok;
        } else {
            ok = writeOne(data / "music", what, sounds::makeTrack(what)) && ok;
        }
    }
    return ok ? 0 : 1;
}
