/*
 * Implements the buffers, noise, filters, instrument curves and whole-sound effects. Instruments
 * are pure functions of time and frequency that addVoice samples, while filters and the reverb's
 * delay lines keep state, so each must be stepped once per sample in order. The effects work in
 * place on a finished Sound: reverb runs six damped combs into three all-passes per channel, and
 * the normalisers and fades rescale every frame.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <array>

namespace sounds {

void Sound::resize(double seconds) {
    // Negative lengths give an empty sound; 0.5 s gives 22050 frames.
    auto n = std::size_t(std::max(0L, std::lround(seconds * kRate)));
    left.assign(n, 0.0f);
    right.assign(n, 0.0f);
}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(double(state_) / 2147483648.0 - 1.0);
}

float LowPass::step(float x, double cutoff) {
    // The coefficient is worked out on every call, with cutoffs below 1 Hz held at 1 Hz; at 1000
    // Hz a is about 0.133.
    double a = 1.0 - std::exp(-2.0 * kPi * std::max(1.0, cutoff) / kRate);
    y_ += float(a * (x - y_));
    return y_;
}

float BandPass::step(float x, double cutoff, double q) {
    // Capping the cutoff at kRate/6 (7350 Hz) caps f at 2 sin(pi/6) = 1; q below 0.5 is held
    // there, so damping is at most 2.
    double f = 2.0 * std::sin(kPi * std::min(cutoff, kRate / 6.0) / kRate);
    double damp = 1.0 / std::max(0.5, q);
    // Low is updated from the previous band before high is taken, and band from the new high.
    low_ += float(f * band_);
    float high = float(x - low_ - damp * band_);
    band_ += float(f * high);
    return band_;
}

double midiFreq(double note) {
    // Note 69 gives 440 Hz, note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double attack(double t, double seconds) {
    return t >= seconds ? 1.0 : t / seconds;
}

double bell(double t, double f) {
    // The modulator runs at 3.5 f and its index falls from 1.8, so the tone starts bright and
    // settles towards a plain sine.
    double index = 1.8 * std::exp(-t * 5.0);
    double mod = index * std::sin(2 * kPi * 3.5 * f * t);
    return attack(t, 0.003) * std::exp(-t * 2.6) * std::sin(2 * kPi * f * t + mod);
}

double celesta(double t, double f) {
    double w = 2 * kPi * f * t;
    return attack(t, 0.002) *
           (std::exp(-t * 3.2) * std::sin(w) + 0.25 * std::exp(-t * 9.0) * std::sin(4 * w) +
            0.12 * std::exp(-t * 5.0) * std::sin(2 * w));
}

double pluck(double t, double f) {
    // Harmonics k = 1..6 by the recurrence sin(kw) = 2 cos(w) sin((k-1)w) - sin((k-2)w).
    const double w = 2 * kPi * f * t, s1 = std::sin(w), c2 = 2 * std::cos(w);
    const double base = std::exp(-t * 3.0), step = std::exp(-t * 2.2);
    // Harmonic k is weighted 1/k and decays as exp(-t(3.0 + 2.2k)): fall starts at base*step for k
    // = 1 and gains one more step per harmonic.
    double prev = 0, cur = s1, fall = base * step, v = 0;
    for (int k = 1; k <= 6; ++k) {
        v += fall * cur / k;
        double next = c2 * cur - prev;
        prev = cur;
        cur = next;
        fall *= step;
    }
    return attack(t, 0.002) * v;
}

double softBass(double t, double f) {
    double w = 2 * kPi * f * t;
    return attack(t, 0.01) * std::exp(-t * 1.8) * (std::sin(w) + 0.25 * std::sin(2 * w));
}

double pad(double t, double f, double length) {
    // Swell reaches 1 at 35% of the length, release starts falling at 70%, and each is shaped by
    // the smoothstep 3s² - 2s³.
    double swell = std::min(1.0, t / (0.35 * length));
    double release = std::min(1.0, std::max(0.0, (length - t) / (0.3 * length)));
    double env = swell * swell * (3 - 2 * swell) * release * release * (3 - 2 * release);
    double v = 0;
    for (double detune : {-0.004, 0.0, 0.0045}) {
        const double w = 2 * kPi * f * (1 + detune) * t, sn = std::sin(w), cs = std::cos(w);
        // sin w + 0.2 sin 2w + 0.06 sin 3w
        v += sn * (1 + 0.4 * cs + 0.06 * (3 - 4 * sn * sn));
    }
    return env * v / 3.0;
}

namespace {

class Comb {
  public:
    explicit Comb(int size) : buf_(size, 0.0f) {}
    float step(float x, float feedback, float damp) {
        // Returns the sample one buffer length old; store_ low-passes the fed-back signal, so high
        // frequencies die away sooner.
        float y = buf_[pos_];
        store_ = y * (1 - damp) + store_ * damp;
        buf_[pos_] = x + store_ * feedback;
        pos_ = (pos_ + 1) % buf_.size();
        return y;
    }

  private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
    float store_ = 0;
};

class AllPass {
  public:
    explicit AllPass(int size) : buf_(size, 0.0f) {}
    float step(float x) {
        float b = buf_[pos_];
        buf_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buf_.size();
        return b - x;
    }

  private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
};

struct Room {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    explicit Room(int spread) {
        // Delays are in frames; spread shifts them all, 23 frames on the right, so the two
        // channels decorrelate.
        for (int d : {1116, 1188, 1277, 1356, 1422, 1491})
            combs.emplace_back(d + spread);
        for (int d : {556, 441, 341})
            passes.emplace_back(d + spread);
    }
    float step(float x, float feedback, float damp) {
        float sum = 0;
        for (Comb& c : combs)
            sum += c.step(x, feedback, damp);
        for (AllPass& a : passes)
            sum = a.step(sum);
        return sum;
    }
};

} // namespace

void reverb(Sound& s, float wet, float room) {
    Room l(0), r(23);
    // Room 0 gives feedback 0.70 and room 1 gives 0.96; the input is scaled by 0.04 before six
    // combs add up.
    const float feedback = 0.70f + 0.26f * room, damp = 0.3f, gain = 0.04f;
    const std::size_t n = s.frames();
    std::vector<float> outL(n), outR(n);
    // A loop runs through the room twice, so that its end feeds its start.
    for (int pass = s.loop ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            float in = (s.left[i] + s.right[i]) * gain;
            outL[i] = l.step(in, feedback, damp);
            outR[i] = r.step(in, feedback, damp);
        }
    for (std::size_t i = 0; i < n; ++i) {
        // Dry level drops by half of wet: wet 0.4 keeps 0.8 of the dry signal plus 0.4 of the
        // room.
        s.left[i] = s.left[i] * (1 - wet * 0.5f) + outL[i] * wet;
        s.right[i] = s.right[i] * (1 - wet * 0.5f) + outR[i] * wet;
    }
}

void normalisePeak(Sound& s, float peak) {
    // The small floor avoids dividing by zero, and a silent sound stays silent.
    float m = 1e-9f;
    for (std::size_t i = 0; i < s.frames(); ++i)
        m = std::max({m, std::fabs(s.left[i]), std::fabs(s.right[i])});
    float g = peak / m;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.left[i] *= g;
        s.right[i] *= g;
    }
}

void normaliseRms(Sound& s, float rms, float knee, float ceiling) {
    const float room = ceiling - knee;
    auto shape = [&](float x, float g) {
        float a = std::fabs(x * g);
        // Above knee tanh bends the excess so it nears but never reaches ceiling; with knee 0.8
        // and ceiling 1.0, 1.2 becomes about 0.993.
        if (a > knee) a = knee + room * std::tanh((a - knee) / room);
        return x < 0 ? -a : a;
    };
    auto measure = [&](float g) {
        double sum = 0;
        for (std::size_t i = 0; i < s.frames(); ++i) {
            double l = shape(s.left[i], g), r = shape(s.right[i], g);
            sum += l * l + r * r;
        }
        // Averaged over both channels; an empty sound divides by 1 and measures 0.
        return std::sqrt(sum / double(std::max<std::size_t>(1, 2 * s.frames())));
    };
    // The rounded-off peaks lower the level a little: correct the gain for it.
    float g = 1;
    for (int round = 0; round < 3; ++round)
        g *= float(rms / std::max(measure(g), 1e-9));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.left[i] = shape(s.left[i], g);
        s.right[i] = shape(s.right[i], g);
    }
}

void fadeEdges(Sound& s, double inSeconds, double outSeconds) {
    const std::size_t n = s.frames();
    const auto in = std::size_t(inSeconds * kRate), out = std::size_t(outSeconds * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        float g = 1;
        // With in or out of zero that fade is skipped; where the fades overlap, the smaller gain
        // wins.
        if (i < in) g = float(i) / float(in);
        if (i + out > n) g = std::min(g, float(n - i) / float(out));
        s.left[i] *= g;
        s.right[i] *= g;
    }
}

} // namespace sounds
