// What the back ends need of the mixer.
#pragma once

#include <cstdint>

// Mixes `frames` stereo frames of float samples into `out` (interleaved L R),
// advancing every playing channel. Called from the audio device's thread with
// the back end's audio lock held, or by the null sink.
void audio_core_mix(float* out, int frames);
// The null sink: advances every channel to the clock time `nowMs` without a
// device. The back ends call it from presentFrame and waitTimerTick while no
// device is open.
void audio_core_advance_to(int64_t nowMs);
// Stops every channel and closes the device (endProgram).
void audio_core_shutdown();
