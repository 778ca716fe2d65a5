// Timelines: starts placed on a timeline's frames keep its grid however late they are asked
// for, and pausing a timeline holds it and its sources on the same frame.
#include "audio_fixture.h"

using namespace engine;
using audio_test::AudioTest;

namespace {

// Checks sources whose starts are given as frames of an AudioTimeline instead of the audio clock.
// The timeline counts along with the clock but stops while it or the listener is paused, and its
// sources stop with it. OnTimeline attaches the timeline before the test calls
// PlayAtTimelineFrame, which needs one. Positions are then expected to equal the timeline's frame
// less the start frame, wrapped to the clip's length for loops.
class AudioTimelineTest : public AudioTest {
  protected:
    AudioSource* OnTimeline(const AudioClipPtr& clip, bool loop, const AudioTimelinePtr& t,
                            const std::string& name = "Source") {
        auto* s = NewSource(clip, loop, name);
        s->SetTimeline(t);
        return s;
    }
};

TEST_F(AudioTimelineTest, StartsOnPastFramesEnterTheClipWhereItWouldBeByNow) {
    struct Case {
        const char* what;
        int64_t clipFrames;
        bool loop;
        int64_t startAt;  // timeline frame; the timeline stands at 5000
        bool plays;
        int64_t firstPos;    // clip frame heard first
        int64_t waitFrames;  // silent frames before it
    };
    // A past start skips what would have been heard by now. With the timeline at 5000, a start at
    // 1000 is 4000 frames old: a 1500-frame loop enters at 1000, while a 2000-frame one-shot is
    // already over and does not play.
    const Case cases[] = {
        {"now", 4000, true, 5000, true, 0, 0},
        {"past, looping", 1500, true, 1000, true, 4000 % 1500, 0},
        {"past, one-shot still going", 6000, false, 2000, true, 3000, 0},
        {"past, one-shot already over", 2000, false, 1000, false, 0, 0},
        {"future", 4000, true, 5300, true, 0, 300},
    };
    for (const Case& c : cases) {
        // A new timeline counts from 0 wherever the clock stands, so each case begins at the same
        // 5000.
        auto t = AudioTimeline::Create();
        ASSERT_TRUE(audio().AdvanceFrames(5000));
        ASSERT_EQ(t->frames(), 5000);
        ASSERT_EQ(t->StartFrame(), 5000);
        auto* s = OnTimeline(Ramp(c.clipFrames), c.loop, t, c.what);
        s->PlayAtTimelineFrame(c.startAt);
        EXPECT_EQ(s->isPlaying(), c.plays) << c.what;
        std::vector<float> out = MixLeft(400);
        if (!c.plays) {
            EXPECT_EQ(Peak(out), 0.0f) << c.what;
        } else {
            for (int64_t i = 0; i < c.waitFrames; ++i)
                ASSERT_EQ(out[size_t(i)], 0.0f) << c.what << " frame " << i;
            EXPECT_FLOAT_EQ(out[size_t(c.waitFrames)], RampValue(c.firstPos)) << c.what;
        }
        // Keeps a source that still sounds out of the next case's mix.
        s->Stop();
    }
}

TEST_F(AudioTimelineTest, APausedTimelineHoldsItsSourcesAndTheyResumeInStep) {
    auto t = AudioTimeline::Create();
    auto* onIt = OnTimeline(Ramp(7919), true, t, "OnTimeline");
    auto* free = NewSource(Ramp(7919), true, "Free");
    onIt->PlayAtTimelineFrame(0);
    free->Play();
    ASSERT_TRUE(audio().AdvanceFrames(3000));

    t->SetPaused(true);
    const int64_t heldAt = onIt->timeSamples();
    std::vector<float> out = MixLeft(20000);
    EXPECT_EQ(t->frames(), 3000);
    EXPECT_EQ(onIt->timeSamples(), heldAt);
    // The source without a timeline is the control: it ran on through the 20000 paused frames, to
    // 23000 in all, or 7162 after wrapping.
    EXPECT_EQ(free->timeSamples(), 23000 % 7919);
    free->Stop();

    // A start asked for while paused keeps the grid too.
    auto* late = OnTimeline(Ramp(7919), true, t, "Late");
    // Frame 1000 is already 2000 frames behind the held 3000, so on resuming this source enters
    // its clip at 2000 and stays 1000 frames behind the first one.
    late->PlayAtTimelineFrame(1000);
    eng().StepSeconds(2.0f);
    EXPECT_EQ(t->frames(), 3000);

    t->SetPaused(false);
    for (int64_t block : {1, 4800, 333, 7919 * 3}) {
        ASSERT_TRUE(audio().AdvanceFrames(block));
        EXPECT_EQ(onIt->timeSamples(), t->frames() % 7919);
        EXPECT_EQ(late->timeSamples(), (t->frames() - 1000) % 7919);
    }
}

TEST_F(AudioTimelineTest, AFutureStartAskedForWhilePausedWaitsForTheTimelineNotTheClock) {
    auto t = AudioTimeline::Create();
    auto* s = OnTimeline(Constant(0.5f, 1000), false, t);
    t->SetPaused(true);
    // The timeline is held at 0, so the 5000 frames mixed next use up none of the 200-frame wait.
    // It runs in full after the pause ends.
    s->PlayAtTimelineFrame(200);
    EXPECT_EQ(Peak(MixLeft(5000)), 0.0f);
    t->SetPaused(false);
    std::vector<float> out = MixLeft(300);
    EXPECT_EQ(out[199], 0.0f);
    EXPECT_EQ(out[200], 0.5f);
}

TEST_F(AudioTimelineTest, TheListenersPauseHoldsTimelinesWithTheirSources) {
    auto t = AudioTimeline::Create();
    auto* s = OnTimeline(Ramp(997), true, t);
    s->PlayAtTimelineFrame(0);
    ASSERT_TRUE(audio().AdvanceFrames(100));
    AudioListener::SetPause(true);
    ASSERT_TRUE(audio().AdvanceFrames(5000));
    AudioListener::SetPause(false);
    // The clock moved by 5100 but the timeline only by the 100 before the pause, so source and
    // timeline still agree.
    EXPECT_EQ(t->frames(), 100);
    EXPECT_EQ(s->timeSamples(), 100);
}

TEST_F(AudioTimelineTest, WithoutATimelineTheStartIsRefusedWithALine) {
    auto* s = NewSource(Ramp(100), true);
    s->PlayAtTimelineFrame(0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("PlayAtTimelineFrame needs a timeline"));
}

}  // namespace
