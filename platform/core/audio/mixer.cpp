/*
 * Drives the program's single mixer. audioMixerBegin opens the output on the first audio call and,
 * while there is no device, advances every voice to the clock; when a device exists, it calls
 * audio_core_mix on its own thread instead. Both paths render the voices list, and renderVoices
 * removes each channel that no longer plays, clearing inMixer so that audioMixerActivate can add
 * it again. AudioLock takes the back end's lock only when a device is open; without one, the null
 * sink runs on the calling thread.
 */
#include "platform/core/audio/mixer.h"

#include "platform/core/audio/audio_channel.h"
#include "platform/core/audio/audio_core.h"
#include "platform/core/audio/sample_rates.h"
#include "platform/core/backend.h"

#include <algorithm>

AudioMixer gAudioMixer;

namespace {

// The null sink advances in pieces of this many frames.
constexpr int kAdvanceFrames = 1 << 16;

// Renders every voice into out (or only advances them) and drops the ones
// that no longer play.
void renderVoices(float* out, int frames) {
    auto& voices = gAudioMixer.voices;
    for (auto& ch : voices)
        ch->render(out, frames);
    auto ended = std::remove_if(voices.begin(), voices.end(), [](const AudioChannel& ch) {
        if (ch->state == ChannelState::Playing) return false;
        ch->inMixer = false;
        return true;
    });
    voices.erase(ended, voices.end());
}

} // namespace

AudioLock::AudioLock() : locked_(gBackend && gAudioMixer.device) {
    if (locked_) gBackend->lockAudio();
}

AudioLock::~AudioLock() {
    if (locked_) gBackend->unlockAudio();
}

void audioMixerBegin() {
    if (!gAudioMixer.opened) {
        gAudioMixer.opened = true;
        gAudioMixer.device = false;
        gAudioMixer.rate = kDefaultSampleRate;
        gAudioMixer.framesDone = 0;
        gAudioMixer.startMs = 0;
        if (gBackend) {
            int rate = kDefaultSampleRate;
            if (gBackend->openAudioDevice(rate)) {
                gAudioMixer.device = true;
                // The mixer keeps the default rate unless sampleRateSupported accepts the value
                // left in rate.
                if (sampleRateSupported(rate)) gAudioMixer.rate = rate;
            }
            // The clock start is recorded even without a device, because the null sink measures
            // from it.
            gAudioMixer.startMs = gBackend->nowMs();
        }
    }
    if (gBackend && !gAudioMixer.device) audio_core_advance_to(gBackend->nowMs());
}

void audioMixerActivate(const AudioChannel& ch) {
    if (ch->inMixer) return;
    ch->inMixer = true;
    gAudioMixer.voices.push_back(ch);
}

void audio_core_mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    renderVoices(out, frames);
    // Summed voices are clamped to -1..1, so loud overlaps clip.
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void audio_core_advance_to(int64_t nowMs) {
    if (!gAudioMixer.opened || gAudioMixer.device) return;
    // Whole frames since the start; the fraction stays in the next call.
    const int64_t target = (nowMs - gAudioMixer.startMs) * gAudioMixer.rate / 1000;
    if (gAudioMixer.voices.empty())
        gAudioMixer.framesDone = std::max(gAudioMixer.framesDone, target);
    while (gAudioMixer.framesDone < target) {
        int n =
            static_cast<int>(std::min<int64_t>(target - gAudioMixer.framesDone, kAdvanceFrames));
        renderVoices(nullptr, n);
        gAudioMixer.framesDone += n;
    }
}

void audio_core_shutdown() {
    std::vector<AudioChannel> voices;
    {
        AudioLock lock;
        voices.swap(gAudioMixer.voices);
        for (auto& ch : voices) {
            ch->inMixer = false;
            ch->state = ChannelState::Stopped;
        }
    }
    gAudioMixer.opened = false;
    gAudioMixer.device = false;
}
