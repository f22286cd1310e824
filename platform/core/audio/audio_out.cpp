// The AudioOut calls: channel changes under the audio lock, each one that
// takes effect reported to the back end's audio event log.
#include "platform/audio.h"

#include "platform/core/audio/audio_channel.h"
#include "platform/core/audio/clip_prefetch.h"
#include "platform/core/audio/mixer.h"
#include "platform/core/audio/sound_clip.h"
#include "platform/core/backend.h"
#include "platform/filesystem.h"
#include "platform/stream.h"

#include <algorithm>
#include <cmath>

namespace {

// Sends the channel's id, its clip path (empty without a clip), volume and pan to the back end's
// audio event log, and sends nothing when there is no back end.
void report(const char* op, const AudioChannel& ch) {
    if (!gBackend) return;
    gBackend->audioEvent(op, ch->id, ch->clip ? ch->clip->path : Text(), ch->volume, ch->pan);
}

// The size only reserves memory. Reading goes on until readBytes gives 0, so a stream whose size
// is unknown or wrong is still read whole.
std::vector<uint8_t> readWholeStream(const ByteStream& s) {
    std::vector<uint8_t> bytes;
    int64_t size = streamSize(s);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    uint8_t buf[65536];
    for (;;) {
        size_t n = readBytes(s, buf, sizeof buf);
        if (n == 0) break;
        bytes.insert(bytes.end(), buf, buf + n);
    }
    return bytes;
}

AudioChannel newChannel() {
    // Ids come from a counter in the mixer that only grows, so the first channel gets 1.
    return std::make_shared<AudioChannelObj>(++gAudioMixer.lastChannelId);
}

// Plays or cues the clip from its start on ch, or on a new channel.
AudioChannel startClip(const SoundClip& clip, const AudioChannel& given, ChannelState next,
                       const char* op) {
    // Runs before the null check, so a call with no clip still opens the output or advances the
    // null sink.
    audioMixerBegin();
    if (!clip) return nullptr;
    AudioChannel ch = given ? given : newChannel();
    // Decoder set-up and the freeing of the old one stay outside the lock.
    std::unique_ptr<FrameSource> old = clip->streamed() ? clip->openStream() : nullptr;
    {
        AudioLock lock;
        // start hands the channel's previous decoder back into old. It is destroyed when this
        // function returns, after the lock has been released.
        old = ch->start(clip, std::move(old), next);
        // A cued channel joins the voices only when it is resumed.
        if (next == ChannelState::Playing) audioMixerActivate(ch);
    }
    report(op, ch);
    return ch;
}

// v limited to lo..hi; a value that is no number counts as `fallback`.
float limited(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

} // namespace

SoundClip loadSoundClip(const Text& path, int flags) {
    audioMixerBegin();
    ByteStream s = openFileForRead(path);
    // A file that cannot be opened gives no clip, and the prefetch is not consulted.
    if (!s) return nullptr;
    std::vector<int16_t> samples;
    int rate = 0;
    // Prefetched samples are used only when they were decoded at the mixer's rate; otherwise the
    // file is read and decoded here.
    if (takePrefetchedSoundSamples(path, samples, rate) && rate == gAudioMixer.rate) {
        closeByteStream(s);
        return soundClipFromSamples(std::move(samples), path, flags, gAudioMixer.rate);
    }
    std::vector<uint8_t> bytes = readWholeStream(s);
    closeByteStream(s);
    return decodeSoundClip(std::move(bytes), path, flags, gAudioMixer.rate);
}

AudioChannel allocAudioChannel() {
    audioMixerBegin();
    return newChannel();
}

AudioChannel playSoundOnChannel(const SoundClip& clip, const AudioChannel& ch) {
    return startClip(clip, ch, ChannelState::Playing, "play");
}

AudioChannel cueSoundOnChannel(const SoundClip& clip, const AudioChannel& ch) {
    return startClip(clip, ch, ChannelState::Cued, "cue");
}

void stopAudioChannel(const AudioChannel& ch) {
    audioMixerBegin();
    if (!ch) return;
    std::unique_ptr<FrameSource> old;
    {
        AudioLock lock;
        old = ch->stop();
    }
    report("stop", ch);
}

bool isChannelPlaying(const AudioChannel& ch) {
    audioMixerBegin();
    if (!ch) return false;
    // Locked because the device thread may move the channel to Finished during a mix.
    AudioLock lock;
    return ch->state == ChannelState::Playing;
}

void pauseAudioChannel(const AudioChannel& ch) {
    audioMixerBegin();
    if (!ch) return;
    {
        AudioLock lock;
        if (ch->state != ChannelState::Playing) return;
        // The voice stays in the mixer's list until the next mix drops it because it no longer
        // plays.
        ch->state = ChannelState::Paused;
    }
    report("pause", ch);
}

void resumeAudioChannel(const AudioChannel& ch) {
    audioMixerBegin();
    if (!ch) return;
    {
        AudioLock lock;
        if (ch->state != ChannelState::Cued && ch->state != ChannelState::Paused) return;
        ch->state = ChannelState::Playing;
        // If the channel was paused and resumed before a mix dropped it, inMixer is still set, so
        // it is not added twice.
        audioMixerActivate(ch);
    }
    report("resume", ch);
}

void setVolumeOnChannel(const AudioChannel& ch, float v) {
    audioMixerBegin();
    if (!ch) return;
    {
        AudioLock lock;
        // A NaN volume becomes 0, which is silence; a NaN pan below becomes 0, which is centre.
        ch->volume = limited(v, 0.0f, 1.0f, 0.0f);
    }
    report("volume", ch);
}

void setPanOnChannel(const AudioChannel& ch, float p) {
    audioMixerBegin();
    if (!ch) return;
    {
        AudioLock lock;
        ch->pan = limited(p, -1.0f, 1.0f, 0.0f);
    }
    report("pan", ch);
}
