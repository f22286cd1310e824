// Small synthesiser: stereo sample buffers, a seeded noise source, simple
// instruments, filters and a room reverb. Everything is deterministic.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Sound {
    std::vector<float> left, right;
    // Loops wrap every note and the reverb around the end.
    bool loop = false;

    explicit Sound(double seconds = 0) { resize(seconds); }
    void resize(double seconds);
    std::size_t frames() const { return left.size(); }
};

// xorshift32: the one noise source of the synthesiser, seeded per sound.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in -1..1.
    float next();
    // Uniform in 0..1.
    double unit() { return 0.5 * (next() + 1.0); }

  private:
    std::uint32_t state_;
};

// One-pole low pass with a cutoff in Hz that may change per sample.
class LowPass {
  public:
    float step(float x, double cutoff);

  private:
    float y_ = 0;
};

// State-variable band pass (resonant), cutoff in Hz, q about 0.5..20.
class BandPass {
  public:
    float step(float x, double cutoff, double q);

  private:
    float low_ = 0, band_ = 0;
};

// Adds a voice: gen(t) gives the mono sample at t seconds after `start`
// for `length` seconds; pan -1 left .. +1 right.
template <class Gen> void addVoice(Sound& s, double start, double length, float pan, Gen&& gen) {
    const std::size_t n = s.frames();
    if (n == 0) return;
    const double gl = std::cos((pan + 1) * kPi / 4), gr = std::sin((pan + 1) * kPi / 4);
    long first = std::lround(start * kRate);
    long count = std::lround(length * kRate);
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (s.loop)
            at = ((at % long(n)) + long(n)) % long(n);
        else if (at < 0 || at >= long(n))
            continue;
        float v = float(gen(double(i) / kRate));
        s.left[at] += float(v * gl);
        s.right[at] += float(v * gr);
    }
}

double midiFreq(double note);
// Short attack, then the curve given by the instrument.
double attack(double t, double seconds);

// Instruments: each gives the sample at time t of a note of frequency f.
double bell(double t, double f);
double celesta(double t, double f);
double pluck(double t, double f);
double softBass(double t, double f);
// A held chord tone of `length` seconds with slow swell and release.
double pad(double t, double f, double length);

// Room reverb mixed in with `wet`; `room` 0..1 sets the decay.
void reverb(Sound& s, float wet, float room);
// Scales to the given peak.
void normalisePeak(Sound& s, float peak);
// Scales to the given RMS over both channels, then rounds off peaks above
// `knee` so that nothing passes `ceiling`.
void normaliseRms(Sound& s, float rms, float knee, float ceiling);
// Linear fades at the start and end (not for loops).
void fadeEdges(Sound& s, double inSeconds, double outSeconds);

} // namespace sounds
