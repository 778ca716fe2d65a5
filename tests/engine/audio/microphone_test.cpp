// Microphone recording as the voice-play games read it: position, and the last samples before
// it, against an injected signal.
#include <cmath>
#include <numbers>

#include "audio_fixture.h"

using testing_support::ExpectError;

using namespace engine;
using audio_test::AudioTest;

namespace {

using AudioMicrophoneTest = AudioTest;

// The loudness rule of the voice games: mean |sample| of the 64 samples before the position.
float Loudness(const AudioClipPtr& clip, int64_t position) {
    // With fewer than 64 samples before the position, the read would start at a negative offset,
    // so the answer is 0: position 40 would ask for offset -24. The same happens just after a
    // looping clip wraps, when the position is small again.
    if (position < 64) return 0.0f;
    std::vector<float> w(64);
    clip->GetData(w, position - 64);
    float sum = 0;
    for (float v : w)
        sum += std::fabs(v);
    return sum / 64.0f;
}

// An empty name asks for the default device. With none present, Start gives null and logs why, and
// the queries answer false and 0.
TEST_F(AudioMicrophoneTest, WithoutADeviceNothingRecords) {
    EXPECT_TRUE(Microphone::devices().empty());
    EXPECT_EQ(Microphone::Start("", true, 20, 48000), nullptr);
    EXPECT_TRUE(Log::Contains("Microphone: no microphone device"));
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    // A device exists from here on, so the refusal below is about the unknown name.
    MicrophoneTest::Inject(MicrophoneSignal::Silence());
    EXPECT_EQ(Microphone::Start("Other Mic", true, 20, 48000), nullptr);
}

TEST_F(AudioMicrophoneTest, InjectedSineIsRecordedSampleExact) {
    MicrophoneTest::Inject(MicrophoneSignal::Sine(440.0f, 0.5f));
    ASSERT_EQ(Microphone::devices(), std::vector<std::string>{MicrophoneTest::kDefaultDevice});
    // Read before Start, so that the position can be compared with the output frames that have
    // passed since. The two counts match one to one because the clip records at 48000 Hz.
    const int64_t start = AudioSettings::dspFrames();
    AudioClipPtr clip = Microphone::Start("", true, 20, 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 20 * 48000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_TRUE(Microphone::IsRecording(MicrophoneTest::kDefaultDevice));

    // Sixty frames make one second, so each frame brings in 800 samples.
    eng().StepFrames(60);
    const int64_t pos = Microphone::GetPosition("");
    EXPECT_EQ(pos, AudioSettings::dspFrames() - start);
    EXPECT_EQ(pos, 48000);
    std::vector<float> w(64);
    clip->GetData(w, pos - 64);
    for (int i = 0; i < 64; ++i) {
        // k counts samples since the recording began, where the sine starts at phase zero. With
        // pos at 48000, the window covers k from 47936 to 47999.
        int64_t k = pos - 64 + i;
        EXPECT_NEAR(w[size_t(i)],
                    0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(k) / 48000.0), 1e-5)
            << k;
    }
}

TEST_F(AudioMicrophoneTest, PositionFollowsTheRecordingRateAndWraps) {
    MicrophoneTest::Inject(MicrophoneSignal::Sine(100.0f, 0.25f));
    // The clip holds 2 s at 16000 Hz, which is 32000 samples, while the output clock runs at
    // 48000.
    AudioClipPtr clip = Microphone::Start(MicrophoneTest::kDefaultDevice, true, 2, 16000);
    ASSERT_NE(clip, nullptr);
    eng().StepFrames(30);  // 0.5 s
    EXPECT_EQ(Microphone::GetPosition(""), 8000);
    // AdvanceFrames counts output frames, so this adds 3 s. By then 3.5 * 16000 = 56000 samples
    // have been recorded, and 56000 - 32000 = 24000 is the place in the clip.
    ASSERT_TRUE(audio().AdvanceFrames(48000 * 3));  // 3.5 s in: wrapped once, 1.5 s into the clip
    const int64_t pos = Microphone::GetPosition("");
    EXPECT_EQ(pos, 24000);
    std::vector<float> w(8);
    clip->GetData(w, pos - 8);
    for (int i = 0; i < 8; ++i) {
        // The expected wave is worked out from the unwrapped count, while the clip is read at the
        // wrapped place: for i = 0, k is 55992 and the clip index is 23992.
        int64_t k = 56000 - 8 + i;  // samples since the start
        EXPECT_NEAR(w[size_t(i)],
                    0.25 * std::sin(2 * std::numbers::pi * 100.0 * double(k) / 16000.0), 1e-5);
    }
}

TEST_F(AudioMicrophoneTest, ConstantReadsAsItsLevelAndStartOfClipReadsZero) {
    // Both signs must give a loudness of 0.5, since the rule averages magnitudes.
    for (float level : {0.5f, -0.5f}) {
        MicrophoneTest::Inject(MicrophoneSignal::Constant(level));
        AudioClipPtr clip = Microphone::Start("", true, 20, 48000);
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(audio().AdvanceFrames(40));
        EXPECT_EQ(Loudness(clip, Microphone::GetPosition("")), 0.0f);  // not 64 samples in yet
        eng().StepFrames(2);
        EXPECT_FLOAT_EQ(Loudness(clip, Microphone::GetPosition("")), 0.5f);
    }
    MicrophoneTest::Inject(MicrophoneSignal::Silence());
    AudioClipPtr quiet = Microphone::Start("", true, 20, 48000);
    eng().StepFrames(5);
    EXPECT_EQ(Loudness(quiet, Microphone::GetPosition("")), 0.0f);
}

TEST_F(AudioMicrophoneTest, RecordingWithoutLoopEndsWhenFull) {
    MicrophoneTest::Inject(MicrophoneSignal::Constant(0.3f));
    // One second without looping, so the clip is full after 48000 samples. The two steps below
    // stop at 0.5 s and then at 1.1 s, either side of that point.
    AudioClipPtr clip = Microphone::Start("", false, 1, 48000);
    ASSERT_NE(clip, nullptr);
    eng().StepSeconds(0.5f);
    EXPECT_TRUE(Microphone::IsRecording(""));
    eng().StepSeconds(0.6f);
    EXPECT_FALSE(Microphone::IsRecording(""));
    // The position drops to 0 once recording ends, even though the clip is full, so it can't serve
    // as the recorded length.
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    std::vector<float> all(48000);
    clip->GetData(all, 0);
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), 0.3f);  // every sample was recorded
}

TEST_F(AudioMicrophoneTest, EndStopsAndKeepsTheClip) {
    MicrophoneTest::Inject(MicrophoneSignal::Constant(0.1f));
    AudioClipPtr clip = Microphone::Start("", true, 20, 48000);
    eng().StepFrames(10);
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    std::vector<float> w(4);
    // Ten frames recorded 8000 samples, so offset 100 lies well inside the data.
    EXPECT_TRUE(clip->GetData(w, 100));
    EXPECT_FLOAT_EQ(w[0], 0.1f);
}

TEST_F(AudioMicrophoneTest, BadRequestIsRefused) {
    // Both errors are declared before the calls that log them, because an undeclared error line
    // fails the test.
    ExpectError("Microphone: cannot record 0 s at 48000 Hz; recording not started");
    ExpectError("Microphone: cannot record 20 s at -5 Hz; recording not started");
    // With a device present, the refusals can only come from the length and the rate.
    MicrophoneTest::Inject(MicrophoneSignal::Silence());
    EXPECT_EQ(Microphone::Start("", true, 0, 48000), nullptr);
    EXPECT_EQ(Microphone::Start("", true, 20, -5), nullptr);
    EXPECT_TRUE(Log::Contains("Microphone: cannot record"));
    EXPECT_FALSE(Microphone::IsRecording(""));
}

}  // namespace
