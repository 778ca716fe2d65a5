// Sources driven the way the game drives them, read through their sample positions and the
// mixed output.
#include "audio_fixture.h"

using namespace engine;
using audio_test::AudioTest;

namespace {

using AudioSourceTest = AudioTest;

// Checks that playheads are exact to the sample, by comparing timeSamples with the audio clock and
// by reading the mix. Time moves in three ways that must agree: MixLeft renders a block,
// AdvanceFrames skips ahead, and stepping the engine runs game frames, 800 samples each at 60 Hz.
// Ramp clips show which clip frame is heard, and constant clips show where sound starts and ends.
// The bar length below is the loop length that the synthesized stage clips must have.
constexpr int64_t kBar = 230400;  // 4.8 s at 48 kHz

TEST_F(AudioSourceTest, LoopsStartedOnOneFrameStayAlignedAfterAThousandLoops) {
    auto lead = AudioClips::Get("Stage_Lead_a", 4.8);
    auto bass = AudioClips::Get("Stage_Bass_a", 4.8);
    ASSERT_EQ(lead->samples(), kBar);
    ASSERT_EQ(bass->samples(), kBar);
    auto* a = NewSource(lead, true, "Lead");
    auto* b = NewSource(bass, true, "Bass");
    eng().StepFrames(3);
    // Read with no step between it and the two Play calls, so both sources start on this frame and
    // the elapsed clock is their unwrapped position.
    const int64_t start = AudioSettings::dspFrames();
    a->Play();
    b->Play();
    eng().StepFrames(37);
    // The odd 12345 frames leave the playheads inside a bar. After whole bars alone, a source
    // wrongly reset to 0 would look right.
    ASSERT_TRUE(audio().AdvanceFrames(1000 * kBar + 12345));
    eng().StepFrames(11, 1.0f / 30.0f);

    const int64_t elapsed = AudioSettings::dspFrames() - start;
    EXPECT_GT(elapsed, 1000 * kBar);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(a->timeSamples(), elapsed % kBar);
    EXPECT_EQ(b->timeSamples(), a->timeSamples());
}

TEST_F(AudioSourceTest, MixingAndSkippingMoveThePlayheadAlike) {
    // The device path mixes in odd block sizes; its playhead must match the silent fast path.
    auto* mixed = NewSource(Ramp(4801), true, "Mixed");
    auto* muted = NewSource(Ramp(4801), true, "Muted");
    muted->SetMute(true);
    mixed->Play();
    muted->Play();
    int64_t total = 0;
    // The blocks are shorter than, equal to and longer than the 4801-frame clip. The first four
    // add up to 4943, so the playhead has wrapped to 142; 9999 passes the end twice in one block,
    // and 4801 must leave the position as it was.
    for (int64_t block : {333, 4097, 1, 512, 9999, 4801, 4800, 77}) {
        MixLeft(block);
        total += block;
        EXPECT_EQ(mixed->timeSamples(), total % 4801);
        EXPECT_EQ(muted->timeSamples(), mixed->timeSamples());
    }
}

TEST_F(AudioSourceTest, ScheduledStartBeginsExactlyOnItsFrame) {
    auto* s = NewSource(Constant(0.5f, 1000));
    const int64_t at = AudioSettings::dspFrames() + 1234;
    s->PlayScheduledFrames(at);
    EXPECT_TRUE(s->isPlaying());  // waiting counts as playing
    std::vector<float> out = MixLeft(3000);
    for (int64_t i = 0; i < 3000; ++i) {
        // The clip has 1000 frames, so it sounds on frames 1234 to 2233. Comparing each frame
        // exactly catches a start or an end that is off by one.
        float want = (i >= 1234 && i < 2234) ? 0.5f : 0.0f;
        ASSERT_EQ(out[size_t(i)], want) << "frame " << i;
    }
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ScheduledStartHoldsAcrossFrames) {
    // The music mode schedules the next bar; stepping frames must not round the start.
    auto* first = NewSource(AudioClips::Get("Stage_Drums", 4.8), true, "Drums");
    auto* next = NewSource(AudioClips::Get("Stage_Chords", 4.8), true, "Chords");
    first->Play();
    const int64_t barEnd = AudioSettings::dspFrames() + kBar;
    eng().StepFrames(10);
    // The start goes in as seconds and must come back to the exact frame barEnd, although it falls
    // inside a stepped frame's audio or on its edge.
    next->PlayScheduled(double(barEnd) / 48000.0);
    eng().StepSeconds(4.8f + 0.5f);
    ASSERT_GT(AudioSettings::dspFrames(), barEnd);
    EXPECT_EQ(next->timeSamples(), AudioSettings::dspFrames() - barEnd);
    // The drums are one bar long and started one bar before barEnd, so they wrap to 0 on the frame
    // where the chords begin.
    EXPECT_EQ(next->timeSamples(), first->timeSamples());
}

TEST_F(AudioSourceTest, DelayedAndPastSchedulesStartWhereExpected) {
    auto* delayed = NewSource(Ramp(100000), false, "Delayed");
    auto* late = NewSource(Ramp(100000), false, "Late");
    eng().StepFrames(30);
    const int64_t now = AudioSettings::dspFrames();
    delayed->PlayDelayed(0.25f);   // 12000 frames on
    late->PlayScheduledFrames(0);  // already past: starts now, from its first sample
    MixLeft(20000);
    // Both were asked for on the same frame, so 20000 mixed frames give the delayed source 8000
    // and the late one all 20000.
    EXPECT_EQ(delayed->timeSamples(), 20000 - 12000);
    EXPECT_EQ(late->timeSamples(), 20000);
    EXPECT_EQ(AudioSettings::dspFrames(), now + 20000);
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsThePlayheadMoving) {
    auto clip = Ramp(50000);
    auto* s = NewSource(clip, true);
    s->Play();
    MixLeft(1000);
    s->SetMute(true);
    EXPECT_EQ(Peak(MixLeft(7000)), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 8000);
    s->SetMute(false);
    std::vector<float> out = MixLeft(3);
    // Sound comes back at frame 8000, where the playhead has moved to, not at 1000, where the mute
    // began.
    EXPECT_EQ(out[0], RampValue(8000));
    EXPECT_EQ(out[2], RampValue(8002));
}

TEST_F(AudioSourceTest, PauseAndUnPauseResumeOnTheSameSample) {
    auto* s = NewSource(Ramp(200000), false);
    s->Play();
    MixLeft(12345);
    s->Pause();
    const int64_t at = s->timeSamples();
    EXPECT_EQ(at, 12345);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(MixLeft(5000)), 0.0f);
    // Time is moved by mixing and then by stepping the engine, as the pause must hold the playhead
    // on both paths.
    eng().StepSeconds(2.0f);
    EXPECT_EQ(s->timeSamples(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    std::vector<float> out = MixLeft(4);
    EXPECT_EQ(out[0], RampValue(at));
    EXPECT_EQ(out[3], RampValue(at + 3));
    EXPECT_EQ(s->timeSamples(), at + 4);
}

TEST_F(AudioSourceTest, PausedScheduledStartSlidesByThePausedTime) {
    auto* s = NewSource(Constant(0.5f, 100));
    s->PlayScheduledFrames(AudioSettings::dspFrames() + 1000);
    // Uses up 500 of the 1000 frames of waiting. The 2000 frames mixed during the pause do not
    // count, so 500 silent frames remain after UnPause and frame 500 is the first to sound.
    MixLeft(500);
    s->Pause();
    MixLeft(2000);
    s->UnPause();
    std::vector<float> out = MixLeft(1000);
    EXPECT_EQ(out[499], 0.0f);
    EXPECT_EQ(out[500], 0.5f);
}

TEST_F(AudioSourceTest, ClipEndsAndReportsStopped) {
    auto* s = NewSource(Constant(0.25f, 48000));
    s->Play();
    eng().StepSeconds(0.5f);
    EXPECT_TRUE(s->isPlaying());
    // The tolerance is a little over one 60 Hz frame, about 0.0167 s, since time moves in whole
    // game frames here.
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    eng().StepSeconds(0.6f);
    EXPECT_FALSE(s->isPlaying());
    // A clip that runs out leaves its playhead at 0, the same as after Stop.
    EXPECT_EQ(s->timeSamples(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndATimeSetWhileStoppedIsWhereItStarts) {
    auto* s = NewSource(Ramp(100000));
    s->Play();
    MixLeft(5000);
    s->Play();  // restarts from the start
    MixLeft(10);
    EXPECT_EQ(s->timeSamples(), 10);
    s->Stop();
    EXPECT_EQ(s->timeSamples(), 0);
    // Stop has put the playhead back to 0, so a start position must be set after it and before
    // Play. Set while playing, as below, the position moves at once: 1 s is frame 48000.
    s->SetTimeSamples(40000);
    s->Play();
    EXPECT_EQ(MixLeft(1)[0], RampValue(40000));
    s->SetTime(1.0f);
    EXPECT_EQ(s->timeSamples(), 48000);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    auto* s = NewSource(Ramp(100000), true);
    s->Play();
    MixLeft(100);
    // The source stays silent after the change, even though it loops, until Play is called again.
    s->SetClip(Constant(0.5f, 100));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(MixLeft(100)), 0.0f);
}

TEST_F(AudioSourceTest, DisabledSourceOrInactiveObjectIsSilent) {
    auto* s = NewSource(Constant(0.5f, 48000), true);
    s->Play();
    EXPECT_EQ(MixLeft(10)[5], 0.5f);

    s->SetEnabled(false);  // stops, like the usual engine
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    // Both kinds of start are refused while the source is disabled, and together they log a single
    // line.
    s->PlayOneShot(Constant(0.5f, 100, "shot"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(MixLeft(200)), 0.0f);
    EXPECT_EQ(Log::Count("cannot play"), 1);  // said once, not per call

    s->SetEnabled(true);  // playOnAwake plays it again from the start
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 0);

    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(MixLeft(200)), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsATemplatesSource) {
    // The clip and loop flag are set between BeginBuild and EndBuild, so they are in place when
    // the source starts by itself. No Play call is made.
    eng().BeginBuild();
    GameObject* g = GameObject::Create("Music");
    auto* s = g->AddComponent<AudioSource>();
    s->SetClip(AudioClips::Get("BG_Gameplay"));
    s->SetLoop(true);
    eng().EndBuild(g);
    EXPECT_TRUE(s->isPlaying());

    auto* quiet = GameObject::Create("Quiet")->AddComponent<AudioSource>();
    // Must be cleared before the source is enabled again, since enabling starts a source that has
    // this flag set.
    quiet->playOnAwake = false;
    quiet->SetClip(AudioClips::Get("BG_Gameplay"));
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, PitchResamplesAndStaysDeterministic) {
    auto* fast = NewSource(Ramp(96000), false, "Fast");
    fast->SetPitch(2.0f);
    fast->Play();
    MixLeft(1000);
    // Pitch sets how many clip frames each mixed frame uses: 1000 at pitch 2 move the playhead by
    // 2000, then 1000 at 0.5 add 500, giving 2500.
    EXPECT_EQ(fast->timeSamples(), 2000);
    fast->SetPitch(0.5f);
    MixLeft(1000);
    EXPECT_EQ(fast->timeSamples(), 2500);
    fast->SetPitch(9.0f);  // clamped to 3
    EXPECT_EQ(fast->pitch(), 3.0f);
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingUntilTheyEnd) {
    // Callers pick a free effect source by isPlaying, and animate a speaker while it is true.
    auto* s = NewSource(nullptr);
    // 4800 frames last 0.1 s, so the shot still sounds after 0.05 s and is over after 0.15 s.
    s->PlayOneShot(Constant(0.5f, 4800, "voice"));
    EXPECT_TRUE(s->isPlaying());
    eng().StepSeconds(0.05f);
    EXPECT_TRUE(s->isPlaying());
    eng().StepSeconds(0.1f);
    EXPECT_FALSE(s->isPlaying());

    s->PlayOneShot(Constant(0.5f, 48000, "long"));
    s->Stop();  // stops one-shots too
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(MixLeft(100)), 0.0f);
}

}  // namespace
