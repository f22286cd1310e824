/*
 * Renders each music track from a Piece. melody builds seeded two-bar phrases as scale degrees,
 * and render turns them into lead notes. render then adds per-bar pad chords, arpeggio and bass
 * from the cycled chord list, followed by reverb and RMS normalising to a common loudness. Every
 * degree goes through scaleNote, so all notes stay in the piece's scale. pieces holds the fixed
 * table, and makeTrack looks names up in it.
 */
#include "tools/sounds/music.h"

#include <algorithm>
#include <array>
#include <map>

namespace sounds {

namespace {

// Common loudness of every track (RMS over both channels) and its peak limit.
constexpr float kTrackRms = 0.11f;
constexpr float kTrackKnee = 0.55f;
constexpr float kTrackCeiling = 0.88f;

enum class Lead { Celesta, Bell, Pluck };

struct Piece {
    double bpm;
    int bars; // 4 beats each
    int root; // MIDI note of the key's tonic (around C4)
    bool minor;
    std::vector<int> chords; // scale degree 0..6 of the chord of each bar, cycled
    Lead lead;
    int arpeggio; // 0 none, 1 eighths up, 2 up-down sixteenths
    bool pad;
    // For example, 4 gives one bass note per bar, and 2 gives two per bar, the second on the
    // chord's fifth.
    double bassEvery; // beats between bass notes, 0 = no bass
    // Drives only the melody's random choices.
    std::uint32_t seed;
    float leadLevel;
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

int scaleNote(const Piece& p, int degree) {
    const auto& scale = p.minor ? kMinor : kMajor;
    // Floor division, including for negatives: degree -1 gives octave -1 and step 6, and -8 gives
    // octave -2. Degree 9 in major on root 60 gives 60+12+4 = 76.
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int d = degree - octave * 7;
    return p.root + 12 * octave + scale[d];
}

// The three chord tones (as scale degrees) of the chord on `degree`.
std::array<int, 3> triad(int degree) {
    // Degrees may pass 6, and scaleNote wraps them. The chord on 4 is {4,6,8}, where 8 is degree 1
    // an octave up.
    return {degree, degree + 2, degree + 4};
}

double leadVoice(Lead lead, double t, double f) {
    switch (lead) {
    case Lead::Celesta:
        return celesta(t, f);
    case Lead::Bell:
        return 0.8 * bell(t, f);
    case Lead::Pluck:
        return pluck(t, f);
    }
    return 0;
}

// Two-bar rhythms in beats (each sums to 8); 0-length entries are rests of 1 beat.
const std::vector<std::vector<double>> kRhythms = {
    {1, 1, 1, 1, 2, 2},     {1.5, 0.5, 1, 1, 3, 1},       {0.5, 0.5, 1, 2, 1, 1, 2},
    {2, 1, 1, 1.5, 0.5, 2}, {1, 0.5, 0.5, 1, 1, 1, 1, 2},
};

struct Note {
    double beat, length;
    int degree;
};

// A melody of two-bar phrases in the form A A' B A'', so the tune returns
// to its opening before the loop starts again.
std::vector<Note> melody(const Piece& p) {
    // Draws are taken in a fixed order: one rhythm per phrase, then one step per note. The same
    // seed therefore gives the same melody on every build.
    Noise rng(p.seed);
    auto pickRhythm = [&] {
        // The modulo keeps the index in range even if unit()*size reaches size.
        return kRhythms[std::size_t(rng.unit() * kRhythms.size()) % kRhythms.size()];
    };
    auto phrase = [&](int firstBar, int startDegree) {
        std::vector<Note> notes;
        const auto rhythm = pickRhythm();
        int degree = startDegree;
        double beat = 0;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            int bar = firstBar + int(beat) / 4;
            int chord = p.chords[std::size_t(bar) % p.chords.size()];
            double step = rng.next();
            // Random walk on next(): below -0.5 goes down 2, below -0.05 down 1, below 0.4 up 1,
            // below 0.8 stays, and otherwise goes up 2.
            degree += step < -0.5 ? -2 : step < -0.05 ? -1 : step < 0.4 ? 1 : step < 0.8 ? 0 : 2;
            degree = std::clamp(degree, 4, 12);
            // Rhythm values are multiples of 0.5, so this exact comparison picks out phrase beats
            // 0, 2, 4 and 6.
            if (std::fmod(beat, 2.0) == 0) { // strong beats land on a chord tone
                int best = degree, dist = 99;
                for (int tone : triad(chord))
                    for (int o : {-7, 0, 7}) {
                        int d = tone + o;
                        if (std::abs(d - degree) < dist && d >= 4 && d <= 13) {
                            dist = std::abs(d - degree);
                            best = d;
                        }
                    }
                degree = best;
            }
            notes.push_back({firstBar * 4 + beat, rhythm[i], degree});
            beat += rhythm[i];
        }
        return notes;
    };
    std::vector<Note> all;
    std::vector<Note> a;
    for (int bar = 0; bar < p.bars; bar += 2) {
        int section = (bar / 2) % 4;
        std::vector<Note> ph;
        // Only the first A is stored as a. Later section-0 phrases are new, but every A' and A''
        // still copies the first.
        if (section == 0 || a.empty()) {
            ph = phrase(bar, 7);
            if (section == 0 && a.empty()) a = ph;
        } else if (section == 2) {
            ph = phrase(bar, 9);
        } else {
            ph = a; // the opening again, its last note moved to fit the harmony
            for (Note& n : ph)
                n.beat += (bar - int(a.front().beat) / 4) * 4;
            int chord = p.chords[std::size_t(bar + 1) % p.chords.size()];
            // The copy's last note is set to the root, an octave up, of the chord on the phrase's
            // second bar.
            ph.back().degree = triad(chord)[0] + 7;
        }
        all.insert(all.end(), ph.begin(), ph.end());
    }
    return all;
}

Sound render(const Piece& p) {
    // Seconds per beat: at 92 bpm, 0.652 s, so 16 bars last about 41.7 s.
    const double beat = 60.0 / p.bpm;
    Sound s(p.bars * 4 * beat);
    s.loop = true;

    for (const Note& n : melody(p)) {
        double f = midiFreq(scaleNote(p, n.degree) + 12);
        // Lead notes sound an octave above their scale note and ring 0.8 s past their length, for
        // at least 1.2 s.
        double length = std::max(1.2, n.length * beat + 0.8);
        // Pan drifts slowly with the note's beat, within ±0.3.
        float pan = float(std::sin(n.beat * 0.7) * 0.3);
        addVoice(s, n.beat * beat, length, pan,
                 [&p, f](double t) { return p.leadLevel * leadVoice(p.lead, t, f); });
    }

    for (int bar = 0; bar < p.bars; ++bar) {
        const int chord = p.chords[std::size_t(bar) % p.chords.size()];
        const auto tones = triad(chord);
        const double t0 = bar * 4 * beat;
        if (p.pad)
            for (int i = 0; i < 3; ++i) {
                double f = midiFreq(scaleNote(p, tones[i]));
                // Pads outlast the bar by 15%, so neighbouring chords overlap.
                double length = 4 * beat * 1.15;
                addVoice(s, t0, length, -0.5f + 0.5f * i,
                         [f, length](double t) { return 0.09 * pad(t, f, length); });
            }
        if (p.arpeggio > 0) {
            // Style 1 cycles root, third, fifth, octave in eighths. Style 2 plays sixteenths on
            // the up-down pattern, which doesn't divide 16, so a bar ends on 0,1,2,3.
            const int steps = p.arpeggio == 1 ? 8 : 16;
            const double dt = 4 * beat / steps;
            static const int upDown[] = {0, 1, 2, 3, 2, 1};
            for (int k = 0; k < steps; ++k) {
                int idx = p.arpeggio == 1 ? k % 4 : upDown[k % 6];
                int degree = idx == 3 ? tones[0] + 7 : tones[std::size_t(idx)];
                double f = midiFreq(scaleNote(p, degree));
                float pan = (k % 2) ? 0.35f : -0.35f;
                addVoice(s, t0 + k * dt, 0.9, pan, [f](double t) { return 0.12 * pluck(t, f); });
            }
        }
        if (p.bassEvery > 0)
            for (double b = 0; b < 4; b += p.bassEvery) {
                // With bassEvery up to 2, beat 2 plays the chord's fifth; other beats play its
                // root. Both are two octaves below the scale note.
                int degree = (b == 2 && p.bassEvery <= 2) ? tones[2] - 7 : tones[0] - 7;
                double f = midiFreq(scaleNote(p, degree) - 12);
                addVoice(s, t0 + b * beat, p.bassEvery * beat + 0.4, 0,
                         [f](double t) { return 0.32 * softBass(t, f); });
            }
    }
    // Normalising after reverb brings every track to the same RMS, tail included.
    reverb(s, 0.45f, 0.75f);
    normaliseRms(s, kTrackRms, kTrackKnee, kTrackCeiling);
    return s;
}

const std::map<std::string, Piece>& pieces() {
    // Fields follow Piece's order. For example, titel has 92 bpm, 16 bars, root 60 major, chords 0
    // 5 3 4, celesta lead, eighth arpeggio, pad, bass every 2 beats, and seed 101.
    static const std::map<std::string, Piece> all = {
        {"titel", {92, 16, 60, false, {0, 5, 3, 4}, Lead::Celesta, 1, true, 2, 101, 0.32f}},
        {"roadmap",
         {104, 20, 67, false, {0, 4, 5, 3, 0, 3, 1, 4}, Lead::Bell, 2, true, 4, 202, 0.30f}},
        {"introstory",
         {76,
          12,
          62,
          true,
          {0, 5, 2, 6, 0, 3, 4, 4, 0, 5, 3, 4},
          Lead::Bell,
          0,
          true,
          4,
          303,
          0.34f}},
        {"ingame1", {108, 20, 65, false, {0, 3, 5, 4}, Lead::Celesta, 1, false, 1, 404, 0.30f}},
        {"ingame2",
         {100, 20, 57, true, {0, 5, 2, 6, 0, 3, 4, 4}, Lead::Pluck, 2, true, 2, 505, 0.34f}},
        {"ingame3",
         {112, 24, 63, false, {0, 1, 4, 0, 3, 5, 1, 4}, Lead::Celesta, 2, true, 2, 606, 0.30f}},
        {"win", {120, 16, 60, false, {0, 3, 4, 0, 5, 3, 1, 4}, Lead::Bell, 1, true, 1, 707, 0.32f}},
    };
    return all;
}

} // namespace

const std::vector<std::string>& trackNames() {
    static const std::vector<std::string> names = {"titel",   "roadmap", "introstory", "ingame1",
                                                   "ingame2", "ingame3", "win"};
    return names;
}

Sound makeTrack(const std::string& name) {
    auto it = pieces().find(name);
    // An unknown name gives a default Sound, which main reports as unknown.
    return it == pieces().end() ? Sound() : render(it->second);
}

} // namespace sounds
