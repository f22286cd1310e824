/*
 * Builds each game sound effect from voices added to a Sound buffer. Every private maker sizes a
 * Sound, adds voices as lambdas of the time since each voice's start, and passes the result
 * through finish for reverb, edge fades and peak normalising. Glide keeps a running phase so a
 * pitch sweep stays continuous. noiseBurst and swish filter seeded noise through a band-pass whose
 * cutoff sweeps exponentially. makeEffect maps each name to its maker through a static table, and
 * effectNames lists the same 22 names in a fixed order.
 */
#include "tools/sounds/effects.h"

#include <algorithm>
#include <functional>
#include <map>

namespace sounds {

namespace {

// A pitch glide from f0 to f1 over `length` seconds, with its own phase.
struct Glide {
    double f0, f1, length, phase = 0;
    // Frequency moves linearly from f0 to f1 over length, then holds at f1. For example, with 880
    // to 660 over 0.08 s, t=0.04 gives 770. The phase grows by one sample's worth per call, so the
    // pitch is right only when step runs once per sample, in order.
    double step(double t) {
        double f = f0 + (f1 - f0) * std::min(1.0, t / length);
        // Accumulating the phase, rather than using sin(2πft), keeps the wave free of jumps while
        // f changes.
        phase += 2 * kPi * f / kRate;
        return std::sin(phase);
    }
};

// Exponential fall: at rate 60, after 0.05 s the level is exp(-3), about 0.05 of the start.
double decay(double t, double rate) {
    return std::exp(-t * rate);
}

void chime(Sound& s, double start, double note, float amp, float pan) {
    // The note rings from start to the end of the buffer, not for a fixed length.
    addVoice(s, start, s.frames() / double(kRate) - start, pan,
             [=](double t) { return amp * celesta(t, midiFreq(note)); });
}

void noiseBurst(Sound& s, double start, double length, std::uint32_t seed, float amp,
                double cutFrom, double cutTo, double q, double rate, float pan) {
    // Each burst gets its own noise seed and its own filter, so bursts with different seeds in one
    // effect differ. The filter state carries from one sample to the next.
    Noise noise(seed);
    BandPass band;
    addVoice(s, start, length, pan, [=, &noise, &band](double t) mutable {
        // Geometric cutoff sweep, clamped at cutTo after length. In button, 4000 to 3000 over 0.02
        // s gives about 3464 at 0.01 s.
        double cut = cutFrom * std::pow(cutTo / cutFrom, std::min(1.0, t / length));
        return amp * attack(t, 0.002) * decay(t, rate) * band.step(noise.next(), cut, q);
    });
}

// A wet level of 0 skips reverb. Reverb runs before fading and normalising, so the tail is faded
// and counted in the peak.
Sound finish(Sound s, float wet, float room, float peak) {
    if (wet > 0) reverb(s, wet, room);
    fadeEdges(s, 0.0005, 0.03);
    normalisePeak(s, peak);
    return s;
}

Sound enterping() {
    Sound s(0.8);
    // Two chimes 0.09 s apart, the first panned left and the second right.
    chime(s, 0.0, 88, 0.6f, -0.2f);
    chime(s, 0.09, 95, 0.6f, 0.2f);
    return finish(s, 0.35f, 0.6f, 0.6f);
}

Sound button() {
    Sound s(0.12);
    // A click of two decaying sines, the second at double frequency, plus a 20 ms noise tick. It
    // stays dry because wet is 0.
    addVoice(s, 0, 0.1, 0, [](double t) {
        return decay(t, 60) * std::sin(2 * kPi * 1250 * t) +
               0.4 * decay(t, 90) * std::sin(2 * kPi * 2500 * t);
    });
    noiseBurst(s, 0, 0.02, 11, 0.5f, 4000, 3000, 2, 250, 0);
    return finish(s, 0, 0, 0.55f);
}

Sound markTone(double f0, double f1) {
    Sound s(0.2);
    // mark1 falls from 880 to 660, and mark2 rises from 660 to 990. Each glide lasts 0.08 s and
    // then holds.
    Glide g{f0, f1, 0.08};
    addVoice(s, 0, 0.16, 0,
             [g](double t) mutable { return attack(t, 0.003) * decay(t, 22) * g.step(t); });
    return finish(s, 0.2f, 0.3f, 0.5f);
}

Sound swish(double from, double to, double f0, double f1, std::uint32_t seed) {
    Sound s(0.32);
    Noise noise(seed);
    BandPass band;
    Glide g{f0, f1, 0.2};
    addVoice(s, 0, 0.3, 0, [=, &noise, &band](double t) mutable {
        // Sine-arch envelope: 0 at the start, 1 at 0.15 s, back to 0 at 0.3 s.
        double env = std::sin(kPi * std::min(1.0, t / 0.3));
        // turnup sweeps the band from 600 up to 4000, and turndown runs the reverse with its own
        // seed.
        double cut = from * std::pow(to / from, t / 0.3);
        return env * (0.8 * band.step(noise.next(), cut, 3) + 0.25 * g.step(t));
    });
    return finish(s, 0.2f, 0.4f, 0.5f);
}

Sound nomove() {
    Sound s(0.4);
    for (int i = 0; i < 2; ++i) {
        // The second tone, 0.11 s later, is slightly lower. Each tone adds its third harmonic at
        // 0.3.
        double f = i == 0 ? 330 : 311;
        addVoice(s, i * 0.11, 0.22, 0, [f](double t) {
            double w = 2 * kPi * f * t;
            return attack(t, 0.004) * decay(t, 16) * (std::sin(w) + 0.3 * std::sin(3 * w));
        });
    }
    return finish(s, 0.15f, 0.3f, 0.5f);
}

Sound hint() {
    Sound s(0.7);
    const double notes[] = {93, 97, 100};
    for (int i = 0; i < 3; ++i)
        chime(s, i * 0.07, notes[i], 0.4f, -0.4f + 0.4f * i);
    return finish(s, 0.4f, 0.6f, 0.45f);
}

Sound match() {
    Sound s(0.6);
    const double notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
        chime(s, i * 0.045, notes[i], 0.5f, -0.3f + 0.3f * i);
    return finish(s, 0.3f, 0.5f, 0.6f);
}

Sound pucollect() {
    Sound s(0.9);
    const double notes[] = {79, 83, 86, 91, 95};
    // Five notes 60 ms apart, panned from -0.5 to 0.5 in steps of 0.25.
    for (int i = 0; i < 5; ++i)
        chime(s, i * 0.06, notes[i], 0.45f, -0.5f + 0.25f * i);
    return finish(s, 0.4f, 0.6f, 0.6f);
}

Sound pustart() {
    Sound s(1.1);
    // The slow decay rate (2.5) lets the noise rise from 400 to 6000 audibly.
    noiseBurst(s, 0, 0.7, 21, 0.6f, 400, 6000, 4, 2.5, 0);
    for (int i = 0; i < 6; ++i)
        chime(s, 0.1 + i * 0.08, 86 + 2 * i, 0.25f, i % 2 ? 0.5f : -0.5f);
    return finish(s, 0.45f, 0.7f, 0.6f);
}

Sound puno() {
    Sound s(0.42);
    for (int i = 0; i < 2; ++i)
        addVoice(s, i * 0.15, 0.12, 0, [](double t) {
            double w = 2 * kPi * 196 * t;
            // Harmonics at 1, 1/2 and 1/3 give a buzzier tone than a plain sine.
            double v = std::sin(w) + 0.5 * std::sin(2 * w) + 0.33 * std::sin(3 * w);
            return attack(t, 0.005) * decay(t, 14) * v;
        });
    return finish(s, 0.1f, 0.3f, 0.45f);
}

Sound laypart() {
    Sound s(0.25);
    Glide g{220, 140, 0.1};
    addVoice(s, 0, 0.2, 0,
             [g](double t) mutable { return attack(t, 0.002) * decay(t, 25) * g.step(t); });
    noiseBurst(s, 0, 0.05, 31, 0.3f, 900, 500, 1, 60, 0);
    return finish(s, 0.1f, 0.3f, 0.45f);
}

Sound bomb() {
    Sound s(1.25);
    Noise noise(41);
    LowPass low;
    // The noise and filter state persist across samples. The cutoff is 4150 at t=0, about 1620 at
    // 0.2 s, and settles toward 150.
    addVoice(s, 0, 1.0, 0, [&noise, &low](double t) {
        double cut = 4000 * decay(t, 5) + 150;
        // The factor 2.5 sets the noise level against the thump. The peak normalising in finish
        // fixes the overall level afterwards.
        return attack(t, 0.002) * decay(t, 4.5) * low.step(noise.next(), cut) * 2.5;
    });
    Glide thump{120, 38, 0.35};
    addVoice(s, 0, 0.8, 0, [thump](double t) mutable {
        return 0.9 * attack(t, 0.002) * decay(t, 6) * thump.step(t);
    });
    return finish(s, 0.35f, 0.6f, 0.8f);
}

Sound bombplaced() {
    Sound s(0.5);
    addVoice(s, 0, 0.05, 0, [](double t) { return decay(t, 80) * std::sin(2 * kPi * 1800 * t); });
    noiseBurst(s, 0.03, 0.35, 51, 0.5f, 2500, 7000, 6, 6, 0.1f);
    Glide up{440, 880, 0.3};
    addVoice(s, 0.03, 0.35, 0,
             [up](double t) mutable { return 0.3 * attack(t, 0.01) * decay(t, 7) * up.step(t); });
    return finish(s, 0.2f, 0.4f, 0.55f);
}

Sound obstacle() {
    Sound s(0.6);
    noiseBurst(s, 0, 0.4, 61, 1.0f, 1800, 500, 1.5, 14, 0);
    // A second, offset burst with a different seed, so the two crackles don't coincide.
    noiseBurst(s, 0.035, 0.3, 62, 0.6f, 2500, 800, 2, 18, 0.2f);
    Glide thud{160, 70, 0.15};
    addVoice(s, 0, 0.3, 0, [thud](double t) mutable {
        return 0.7 * attack(t, 0.002) * decay(t, 14) * thud.step(t);
    });
    return finish(s, 0.25f, 0.4f, 0.7f);
}

Sound removetile() {
    Sound s(0.45);
    noiseBurst(s, 0, 0.25, 71, 0.5f, 1500, 4500, 1.2, 10, 0);
    chime(s, 0.05, 96, 0.25f, 0.2f);
    return finish(s, 0.25f, 0.4f, 0.5f);
}

Sound sweep() {
    Sound s(0.55);
    Noise noise(81);
    BandPass band;
    addVoice(s, 0, 0.5, 0, [&noise, &band](double t) {
        // The envelope is sin², and the cutoff peaks at 3400 halfway through (0.25 s).
        double env = std::pow(std::sin(kPi * t / 0.5), 2);
        double cut = 900 + 2500 * std::sin(kPi * t / 0.5);
        return env * band.step(noise.next(), cut, 0.9);
    });
    return finish(s, 0.15f, 0.3f, 0.5f);
}

Sound icecrack() {
    Sound s(0.95);
    // A separate seeded source draws each crack's pan, ring pitch and spacing.
    Noise pick(91);
    double at = 0;
    for (int i = 0; i < 9; ++i) {
        float pan = pick.next() * 0.6f;
        // Cracks weaken by 0.07 each: 1.0 for the first, down to 0.44 for the ninth.
        noiseBurst(s, at, 0.08, 92 + i, 1.0f - 0.07f * i, 6000, 3000, 3, 60, pan);
        double f = 2200 + 1800 * pick.unit();
        addVoice(s, at, 0.2, pan,
                 [f](double t) { return 0.3 * decay(t, 30) * std::sin(2 * kPi * f * t); });
        at += 0.025 + 0.06 * pick.unit();
    }
    return finish(s, 0.35f, 0.5f, 0.7f);
}

Sound grumboappears() {
    Sound s(0.9);
    // An init-captured phase works like Glide's. The pitch rises from 300 to 700 over 0.5 s, with
    // a ±60 Hz wobble at 9 Hz.
    addVoice(s, 0, 0.75, 0, [phase = 0.0](double t) mutable {
        double f = 300 + 400 * std::min(1.0, t / 0.5) + 60 * std::sin(2 * kPi * 9 * t);
        phase += 2 * kPi * f / kRate;
        // Linear fade over the last 0.2 s: 0.5 at t=0.65, and 0 when the voice ends at 0.75.
        double env = attack(t, 0.02) * std::min(1.0, (0.75 - t) / 0.2);
        return env * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    });
    return finish(s, 0.3f, 0.5f, 0.55f);
}

Sound grumbohit() {
    Sound s(0.6);
    Glide bonk{500, 180, 0.08};
    addVoice(s, 0, 0.2, 0,
             [bonk](double t) mutable { return attack(t, 0.001) * decay(t, 20) * bonk.step(t); });
    Glide squeak{1400, 700, 0.3};
    addVoice(s, 0.08, 0.35, 0.2f, [squeak](double t) mutable {
        return 0.45 * attack(t, 0.01) * decay(t, 7) * squeak.step(t);
    });
    return finish(s, 0.2f, 0.4f, 0.6f);
}

Sound grumbomiss() {
    Sound s(1.0);
    addVoice(s, 0, 0.9, 0, [phase = 0.0](double t) mutable {
        // The pitch falls 0.6 octave over 0.9 s, from 392 to about 259, with ±2% vibrato at 6 Hz.
        double f = 392 * std::pow(0.5, t / 0.9 * 0.6) * (1 + 0.02 * std::sin(2 * kPi * 6 * t));
        phase += 2 * kPi * f / kRate;
        double env = attack(t, 0.03) * std::min(1.0, (0.9 - t) / 0.3);
        return env * (std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase));
    });
    return finish(s, 0.3f, 0.5f, 0.5f);
}

} // namespace

const std::vector<std::string>& effectNames() {
    // Each name here must be a key of makers in makeEffect. A name that is not gets a zero-frame
    // sound, which main reports as unknown.
    static const std::vector<std::string> names = {
        "enterping", "button",        "mark1",      "mark2",     "turnup",     "turndown",
        "nomove",    "hint",          "match",      "pucollect", "pustart",    "puno",
        "laypart",   "bomb",          "bombplaced", "obstacle",  "removetile", "sweep",
        "icecrack",  "grumboappears", "grumbohit",  "grumbomiss"};
    return names;
}

Sound makeEffect(const std::string& name) {
    // Built on first call. The mark and turn entries bind the parameters of shared makers.
    static const std::map<std::string, std::function<Sound()>> makers = {
        {"enterping", enterping},
        {"button", button},
        {"mark1", [] { return markTone(880, 660); }},
        {"mark2", [] { return markTone(660, 990); }},
        {"turnup", [] { return swish(600, 4000, 500, 900, 5); }},
        {"turndown", [] { return swish(4000, 600, 900, 500, 6); }},
        {"nomove", nomove},
        {"hint", hint},
        {"match", match},
        {"pucollect", pucollect},
        {"pustart", pustart},
        {"puno", puno},
        {"laypart", laypart},
        {"bomb", bomb},
        {"bombplaced", bombplaced},
        {"obstacle", obstacle},
        {"removetile", removetile},
        {"sweep", sweep},
        {"icecrack", icecrack},
        {"grumboappears", grumboappears},
        {"grumbohit", grumbohit},
        {"grumbomiss", grumbomiss},
    };
    auto it = makers.find(name);
    // An unknown name yields a default Sound, which main detects by its zero frames.
    return it == makers.end() ? Sound() : it->second();
}

} // namespace sounds
