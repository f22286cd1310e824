// AudioOut: sound clips on channels, mixed by our own mixer. Opened at the
// first use; silent without an output device, but every channel keeps its
// state and advances with time.
#pragma once

#include "platform/text.h"

#include <memory>

class SoundClipObj;
using SoundClip = std::shared_ptr<SoundClipObj>;
class AudioChannelObj;
using AudioChannel = std::shared_ptr<AudioChannelObj>;

constexpr int kSoundLoop = 1;

// A whole WAV or Ogg Vorbis file; flag bit 0 loops every play. Nothing when
// the file cannot be read or decoded.
SoundClip loadSoundClip(const Text& path, int flags);
AudioChannel allocAudioChannel();
// Starts the clip; on a new channel when none is given.
AudioChannel playSoundOnChannel(const SoundClip& clip, const AudioChannel& ch = nullptr);
// Prepared at position 0 and paused.
AudioChannel cueSoundOnChannel(const SoundClip& clip, const AudioChannel& ch = nullptr);
void stopAudioChannel(const AudioChannel& ch);
// True only while actually playing (not paused, cued, stopped or finished).
bool isChannelPlaying(const AudioChannel& ch);
void pauseAudioChannel(const AudioChannel& ch);
// Starts a cued channel or continues a paused one; nothing otherwise.
void resumeAudioChannel(const AudioChannel& ch);
// Clamped to 0..1.
void setVolumeOnChannel(const AudioChannel& ch, float v);
// -1 left .. +1 right.
void setPanOnChannel(const AudioChannel& ch, float p);
