// The sample rates the mixer accepts from files and devices.
#pragma once

constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
// The rate of the null sink, and the one asked of a device.
constexpr int kDefaultSampleRate = 44100;

inline bool sampleRateSupported(long rate) {
    return rate >= kMinSampleRate && rate <= kMaxSampleRate;
}
