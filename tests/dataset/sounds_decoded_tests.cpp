// Every built effect and track decoded with vorbisfile: format, length,
// headroom, loudness, clean ends and seamless loops; and a rebuild gives the
// same bytes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(FRIMBEL_GAME_DIR) / "data";

const char* const kEffects[] = {"enterping", "button",     "mark1",   "mark2",    "turnup",
                                "turndown",  "nomove",     "hint",    "match",    "pucollect",
                                "pustart",   "puno",       "laypart", "bomb",     "bombplaced",
                                "obstacle",  "removetile", "sweep",   "icecrack", "grumboappears",
                                "grumbohit", "grumbomiss"};
const char* const kTracks[] = {"titel",   "roadmap", "introstory", "ingame1",
                               "ingame2", "ingame3", "win"};

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<float> left, right;
    double seconds() const { return rate ? double(left.size()) / rate : 0; }
};

Decoded decode(const fs::path& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) break;
        d.left.insert(d.left.end(), pcm[0], pcm[0] + n);
        d.right.insert(d.right.end(), pcm[d.channels > 1 ? 1 : 0], pcm[d.channels > 1 ? 1 : 0] + n);
    }
    d.ok = ov_pcm_total(&vf, -1) == ogg_int64_t(d.left.size());
    ov_clear(&vf);
    return d;
}

float peak(const Decoded& d, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t i = from; i < to; ++i)
        m = std::max({m, std::fabs(d.left[i]), std::fabs(d.right[i])});
    return m;
}

double rms(const Decoded& d, std::size_t from, std::size_t to) {
    double s = 0;
    for (std::size_t i = from; i < to; ++i)
        s += d.left[i] * d.left[i] + d.right[i] * d.right[i];
    return std::sqrt(s / std::max<double>(1, 2.0 * (to - from)));
}

double db(double ratio) {
    return 20 * std::log10(ratio);
}

// The step from the last sample to the first must look like any other step
// of the track: no larger than a few times the typical one.
void expectSeamless(const std::vector<float>& v, const char* name) {
    double sum = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        sum += double(v[i] - v[i - 1]) * (v[i] - v[i - 1]);
    const double typical = std::sqrt(sum / double(v.size() - 1));
    EXPECT_LE(std::fabs(v.front() - v.back()), 4 * typical + 0.002) << name;
}

std::vector<char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A built file decoded in full, as 44.1 kHz stereo of the given length range.
Decoded decodeBuilt(const char* folder, const char* name, double minSeconds, double maxSeconds) {
    Decoded d = decode(kData / folder / (std::string(name) + ".ogg"));
    EXPECT_TRUE(d.ok) << "cannot decode";
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_GE(d.seconds(), minSeconds);
    EXPECT_LE(d.seconds(), maxSeconds);
    return d;
}

} // namespace

TEST(BuiltEffects, DecodeShortCleanAndWithHeadroom) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        Decoded d = decodeBuilt("sound", name, 0.05, 1.3);
        if (d.left.size() < 200) continue;
        const std::size_t n = d.left.size();
        const float top = peak(d, 0, n);
        EXPECT_GT(top, 0.3f);  // audible
        EXPECT_LT(top, 0.98f); // no clipping
        // Ends fade out instead of stopping mid-wave.
        EXPECT_LT(peak(d, n - n / 200 - 1, n), 0.05f);
    }
    // The sounds of every click and chain step stay very short.
    for (const char* name : {"button", "mark1", "mark2"})
        EXPECT_LT(decode(kData / "sound" / (std::string(name) + ".ogg")).seconds(), 0.3) << name;
}

TEST(BuiltTracks, DecodeLoopSeamlesslyAtOneLoudness) {
    std::vector<double> levels;
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        Decoded d = decodeBuilt("music", name, 30.0, 60.0);
        if (d.left.size() < 44100) continue;
        const std::size_t n = d.left.size(), window = 11025;
        EXPECT_LT(peak(d, 0, n), 0.95f);
        levels.push_back(rms(d, 0, n));
        // Pleasant, not loud: well below full scale.
        EXPECT_LT(db(levels.back()), -15.0);
        EXPECT_GT(db(levels.back()), -24.0);
        expectSeamless(d.left, name);
        expectSeamless(d.right, name);
        // No fade or silence at the joint: the last and the first quarter
        // second carry music near the track's level.
        EXPECT_GT(db(rms(d, n - window, n) / levels.back()), -12.0);
        EXPECT_GT(db(rms(d, 0, window) / levels.back()), -12.0);
    }
    auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(db(*hi / *lo), 1.0);
}

TEST(SoundBuilder, RebuildGivesIdenticalBytes) {
    // A folder of this process's own: a second run of the suite may be at it too.
    const fs::path out =
        fs::temp_directory_path() / ("frimbel_sounds_rebuild-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::string cmd = std::string("\"") + SOUND_BUILDER + "\" \"" + out.string() + "\" effects win";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* name : kEffects) {
        std::string file = std::string(name) + ".ogg";
        EXPECT_EQ(bytesOf(out / "sound" / file), bytesOf(kData / "sound" / file)) << name;
    }
    EXPECT_EQ(bytesOf(out / "music" / "win.ogg"), bytesOf(kData / "music" / "win.ogg"));
    fs::remove_all(out);
}
