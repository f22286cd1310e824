// The channel state machine, the null sink's clock and the event log.
#include "audio_fixtures.h"

#include <sstream>

namespace {

// Half a second at 44.1 kHz, a constant level.
std::string halfSecondWav() {
    // 22050 frames at 44100 Hz last exactly 500 ms, so the cases at 499 and 501 ms fall on either
    // side of the end.
    return makeWav(44100, 1, 16, std::vector<int>(22050, 8000));
}

// One scripted run. steps is split at spaces. ops is the list of event names, joined by spaces,
// that the backend must record in that order.
struct StateCase {
    const char* name;
    bool looping;
    // Steps: play, cue, pause, resume, stop, or a number of milliseconds
    // by which the clock moves on.
    const char* steps;
    bool playing;
    // The events the steps report.
    const char* ops;
};

// These cases show which calls report an event. Pause and resume report only when they change the
// state, so resume on an idle, cued or finished channel reports nothing. Stop always reports, even
// on an idle channel. In "paused time does not count", only 300 of the 1300 ms count, and in the
// looping case 2800 ms pass the 500 ms clip with the channel still playing.
const StateCase kStateCases[] = {
    {"idle", false, "", false, ""},
    {"idle resume does nothing", false, "resume", false, ""},
    {"idle pause does nothing", false, "pause resume", false, ""},
    {"cued waits", false, "cue 1000", false, "cue"},
    {"cue then resume plays", false, "cue resume", true, "cue resume"},
    {"pause on a cued channel does nothing", false, "cue pause resume", true, "cue resume"},
    {"play", false, "play", true, "play"},
    {"paused", false, "play pause", false, "play pause"},
    {"pause then resume", false, "play pause resume", true, "play pause resume"},
    {"paused time does not count", false, "play 300 pause 1000 resume", true, "play pause resume"},
    {"stopped stays stopped", false, "play stop resume", false, "play stop"},
    {"stopped while cued", false, "cue stop resume", false, "cue stop"},
    {"stop on idle", false, "stop resume", false, "stop"},
    {"still playing before the end", false, "play 499", true, "play"},
    {"finishes by itself", false, "play 501", false, "play"},
    {"finished stays finished", false, "play 600 resume pause", false, "play"},
    {"play again after the end", false, "play 600 play", true, "play play"},
    {"looping goes on", true, "play 5000", true, "play"},
    {"looping paused and resumed", true, "play 800 pause resume 2000", true, "play pause resume"},
};

// gtest prints a parameter it cannot describe as raw bytes; this prints the case name instead.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelStateTest : public AudioTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ChannelStateTest, FollowsTheStateMachine) {
    const StateCase& c = GetParam();
    // The loop flag belongs to the clip, so a single channel covers both the looping and the
    // non-looping cases.
    SoundClip clip = clipFrom("tone.wav", halfSecondWav(), c.looping ? kSoundLoop : 0);
    ASSERT_TRUE(clip);
    AudioChannel ch = allocAudioChannel();
    std::istringstream steps(c.steps);
    // Any word that is not a command goes to std::stoi as a number of milliseconds.
    for (std::string step; steps >> step;) {
        if (step == "play")
            EXPECT_EQ(playSoundOnChannel(clip, ch), ch);
        else if (step == "cue")
            EXPECT_EQ(cueSoundOnChannel(clip, ch), ch);
        else if (step == "pause")
            pauseAudioChannel(ch);
        else if (step == "resume")
            resumeAudioChannel(ch);
        else if (step == "stop")
            stopAudioChannel(ch);
        else
            backend.now += std::stoi(step);
    }
    EXPECT_EQ(isChannelPlaying(ch), c.playing);
    EXPECT_EQ(backend.ops(), c.ops);
}

// gtest test names allow only letters, digits and underscores, so "cued waits" becomes
// "cued_waits".
INSTANTIATE_TEST_SUITE_P(Steps, ChannelStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// If the half frame were dropped at each step, 50 ms would give 1102 + 1102 = 2204 frames, and the
// 2205-frame clip would still be playing.
TEST_F(AudioTest, NullSinkCarriesTheFractionOfAFrame) {
    // 25 ms at 44.1 kHz is 1102.5 frames: two steps make exactly 2205.
    SoundClip clip = clipFrom("short.wav", makeWav(44100, 1, 16, std::vector<int>(2205, 100)));
    AudioChannel ch = playSoundOnChannel(clip);
    backend.now = 25;
    audio_core_advance_to(backend.now);
    EXPECT_TRUE(isChannelPlaying(ch));
    backend.now = 50;
    audio_core_advance_to(backend.now);
    EXPECT_FALSE(isChannelPlaying(ch));
}

// The clock counts from the first audio call at 10000. So at 10400 the clip has played 400 of its
// 500 ms, and at 10600 it has ended; counted from 0, it would already be over.
TEST_F(AudioTest, NullSinkCountsFromTheFirstAudioCall) {
    backend.now = 10000;
    SoundClip clip = clipFrom("tone.wav", halfSecondWav());
    AudioChannel ch = playSoundOnChannel(clip);
    backend.now = 10400;
    EXPECT_TRUE(isChannelPlaying(ch));
    backend.now = 10600;
    EXPECT_FALSE(isChannelPlaying(ch));
}

// Asking about a null channel does not open the device; allocating the first channel does, and
// only once.
TEST_F(AudioTest, DeviceOpensOnceAtTheFirstCall) {
    EXPECT_EQ(backend.deviceOpens, 0);
    EXPECT_FALSE(isChannelPlaying(nullptr));
    allocAudioChannel();
    EXPECT_EQ(backend.deviceOpens, 1);
}

TEST_F(AudioTest, PlayAndCueWithoutAChannelMakeNewOnes) {
    SoundClip clip = clipFrom("tone.wav", halfSecondWav());
    AudioChannel a = playSoundOnChannel(clip);
    AudioChannel b = playSoundOnChannel(clip);
    AudioChannel c = cueSoundOnChannel(clip);
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_TRUE(isChannelPlaying(a));
    EXPECT_TRUE(isChannelPlaying(b));
    EXPECT_FALSE(isChannelPlaying(c));
    resumeAudioChannel(c);
    EXPECT_TRUE(isChannelPlaying(c));
}

// Each handle is dropped at once and its clip ends, yet the channel numbers in the events keep
// rising, so a new channel never takes a finished one's number.
TEST_F(AudioTest, ChannelIdsAreNeverReused) {
    SoundClip clip = clipFrom("tone.wav", halfSecondWav());
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        playSoundOnChannel(clip); // dropped at once
        backend.now += 1000;      // and finished
    }
    for (const auto& e : backend.events)
        ids.push_back(e.channel);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[1], ids[2]);
}

// Volume is limited to 0..1 and pan to -1..1: 1.5 becomes 1, -0.2 becomes 0 and 7 becomes 1. Each
// event carries the channel's current values, so the play event shows the defaults 1 and 0, and
// the pause event repeats the last volume.
TEST_F(AudioTest, EventsCarryChannelClipAndLimitedValues) {
    SoundClip clip = clipFrom("tone.wav", halfSecondWav());
    AudioChannel ch = playSoundOnChannel(clip);
    setVolumeOnChannel(ch, 1.5f);
    setVolumeOnChannel(ch, -0.2f);
    setVolumeOnChannel(ch, 11 * 0.00357143f);
    setPanOnChannel(ch, -0.4352f);
    setPanOnChannel(ch, 7.0f);
    pauseAudioChannel(ch);
    ASSERT_EQ(backend.ops(), "play volume volume volume pan pan pause");
    // The clip in each event is the file's native path, turned into UTF-8 by audioEvent.
    const std::string path = folder.native("tone.wav");
    for (const auto& e : backend.events) {
        EXPECT_EQ(e.channel, backend.events[0].channel);
        EXPECT_EQ(e.clip, path);
    }
    EXPECT_FLOAT_EQ(backend.events[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(backend.events[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(backend.events[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(backend.events[2].volume, 0.0f);
    EXPECT_FLOAT_EQ(backend.events[3].volume, 11 * 0.00357143f);
    EXPECT_FLOAT_EQ(backend.events[4].pan, -0.4352f);
    EXPECT_FLOAT_EQ(backend.events[5].pan, 1.0f);
    EXPECT_FLOAT_EQ(backend.events[6].volume, 11 * 0.00357143f);
}

// Calls with a null clip or a null channel report no events. A channel that was allocated but
// given nothing to play does not count as playing.
TEST_F(AudioTest, CallsOnNothingDoNothing) {
    SoundClip clip = clipFrom("tone.wav", halfSecondWav());
    AudioChannel ch = allocAudioChannel();
    EXPECT_FALSE(playSoundOnChannel(nullptr));
    EXPECT_FALSE(playSoundOnChannel(nullptr, ch));
    EXPECT_FALSE(cueSoundOnChannel(nullptr, ch));
    stopAudioChannel(nullptr);
    pauseAudioChannel(nullptr);
    resumeAudioChannel(nullptr);
    setVolumeOnChannel(nullptr, 0.5f);
    setPanOnChannel(nullptr, 0.5f);
    EXPECT_FALSE(isChannelPlaying(nullptr));
    EXPECT_FALSE(isChannelPlaying(ch));
    EXPECT_EQ(backend.ops(), "");
}

// With a device open, each of the four changes takes the lock at least once, and a depth of 0
// afterwards shows each lock was released.
TEST_F(AudioTest, DeviceChangesHappenUnderTheLock) {
    backend.hasDevice = true;
    SoundClip clip = clipFrom("tone.wav", halfSecondWav());
    AudioChannel ch = playSoundOnChannel(clip);
    const int before = backend.lockCount;
    pauseAudioChannel(ch);
    resumeAudioChannel(ch);
    setVolumeOnChannel(ch, 0.5f);
    stopAudioChannel(ch);
    EXPECT_GE(backend.lockCount - before, 4);
    EXPECT_EQ(backend.lockDepth, 0);
}

// With a device, the play position follows the frames mixed, not the clock: 5000 ms on the clock
// leaves the clip playing, while mixing 22050 frames, 500 ms at 44100 Hz, ends it.
TEST_F(AudioTest, DeviceTimeIsTheMixNotTheClock) {
    backend.hasDevice = true;
    backend.deviceRate = 44100;
    SoundClip clip = clipFrom("tone.wav", halfSecondWav());
    AudioChannel ch = playSoundOnChannel(clip);
    backend.now += 5000;
    EXPECT_TRUE(isChannelPlaying(ch));
    mix(22050);
    EXPECT_FALSE(isChannelPlaying(ch));
}

// With no backend set, the core still times the clip by the clock passed to audio_core_advance_to.
// This plain test has no fixture, so it shuts the core down itself.
TEST(AudioWithoutBackend, WorksAsASilentNullSink) {
    ASSERT_EQ(gBackend, nullptr);
    TempFolder folder;
    folder.writeFile("tone.wav", halfSecondWav());
    SoundClip clip = loadSoundClip(folder.text("tone.wav"), 0);
    AudioChannel ch = playSoundOnChannel(clip);
    EXPECT_TRUE(isChannelPlaying(ch));
    audio_core_advance_to(1000);
    EXPECT_FALSE(isChannelPlaying(ch));
    audio_core_shutdown();
}

} // namespace
