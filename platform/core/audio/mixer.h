// The mixer's state: the output (a device or the null sink) and the voices.
#pragma once

#include "platform/audio.h"

#include <cstdint>
#include <vector>

struct AudioMixer {
    // The first audio call has opened the output.
    bool opened = false;
    // A device pulls samples (audio_core_mix on its thread); otherwise the
    // null sink advances with the clock.
    bool device = false;
    int rate = 0;
    // Clock time at which the null sink started, and the frames it has
    // advanced since.
    int64_t startMs = 0;
    int64_t framesDone = 0;
    // Channels that are playing or were until the last mix.
    std::vector<AudioChannel> voices;
    int lastChannelId = 0;
};
// The one mixer of the program.
extern AudioMixer gAudioMixer;

// Opens the output at the first call; without a device, brings the null
// sink up to the clock. Every audio call starts with it.
void audioMixerBegin();
// Adds a playing channel to the voices (call with the audio lock held).
void audioMixerActivate(const AudioChannel& ch);

// Holds the device's lock while it exists (channel changes and reads).
class AudioLock {
  public:
    AudioLock();
    ~AudioLock();
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

  private:
    bool locked_;
};
