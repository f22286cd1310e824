// AudioChannelObj: one voice of the mixer and its state.
#pragma once

#include "platform/audio.h"
#include "platform/core/audio/frame_source.h"

#include <cstdint>
#include <memory>
#include <vector>

// idle -> playing <-> paused; cued -> playing; any -> stopped;
// playing -> finished when a clip that does not loop ends.
enum class ChannelState { Idle, Cued, Playing, Paused, Stopped, Finished };

class AudioChannelObj {
  public:
    explicit AudioChannelObj(int id) : id(id) {}

    // Never reused, even after the channel is gone.
    const int id;
    ChannelState state = ChannelState::Idle;
    SoundClip clip;
    float volume = 1.0f;
    float pan = 0.0f;
    // Set while the mixer holds the channel in its list of voices.
    bool inMixer = false;

    // Puts the clip at position 0 in `next` state with its decoder (streamed
    // clips); returns the decoder it replaces, to be freed outside the lock.
    std::unique_ptr<FrameSource> start(const SoundClip& c, std::unique_ptr<FrameSource> stream,
                                       ChannelState next);
    // Stops the channel; returns its decoder, to be freed outside the lock.
    std::unique_ptr<FrameSource> stop();
    // Adds `frames` frames at the channel's gains to out, or only advances
    // when out is null. Ends in Finished when the clip ends.
    void render(float* out, int frames);

  private:
    void renderDecoded(float* out, int frames, float gainL, float gainR);
    void renderStreamed(float* out, int frames, float gainL, float gainR);

    int64_t pos_ = 0;
    std::unique_ptr<FrameSource> stream_;
    std::vector<float> scratch_;
};
