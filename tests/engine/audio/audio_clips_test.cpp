// Synthesized clips: one object per name, exact loop lengths, distinct and usable sounds.
#include <map>
#include <set>

#include "audio_fixture.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

using namespace engine;
using audio_test::AudioTest;

namespace {

using AudioClipsTest = AudioTest;

// Checks clips got by name through AudioClips: which requests share an object, how many frames a
// length gives, and whether the sounds differ. Samples loads a clip and copies all its interleaved
// channels, so tests compare whole sounds by comparing vectors. Its checks are EXPECTs, so a
// failure is recorded and the buffer is still returned. The later tests cover unloading, refused
// lengths, and reads and writes that run over the end of a clip.
std::vector<float> Samples(const AudioClipPtr& c) {
    EXPECT_TRUE(c->LoadAudioData()) << c->name();
    std::vector<float> d(size_t(c->samples() * c->channels()));
    EXPECT_TRUE(c->GetData(d, 0));
    return d;
}

TEST_F(AudioClipsTest, SameNameGivesTheSameClip) {
    EXPECT_EQ(AudioClips::Get("SFX_Win"), AudioClips::Get("SFX_Win"));
    EXPECT_EQ(AudioClips::Get("Lead_a", 4.8), AudioClips::Get("Lead_a", 4.8));
    // The length is part of what identifies a clip, so asking for no length gives another object
    // than asking for 4.8 s.
    EXPECT_NE(AudioClips::Get("Lead_a", 4.8), AudioClips::Get("Lead_a"));
    EXPECT_NE(AudioClips::Get("SFX_Win"), AudioClips::Get("SFX_Lose"));
}

TEST_F(AudioClipsTest, LoopsHaveExactlyTheAskedFrames) {
    // Announced before the loop because its fourth case logs this error: 0.00001 s is 0.48 of a
    // frame at 48 kHz.
    ExpectError(HasSubstr("AudioClips: clip \"Stage_Trill_a\" asked with length 1e-05 s"));
    // Frames are seconds times 48000, for example 4.785 x 48000 = 229680. A frame too many or too
    // few would let loops drift apart.
    const std::pair<double, int64_t> cases[] = {
        {4.8, 230400}, {4.785, 229680}, {1.0 / 3.0, 16000}, {0.00001, 0}, {9.6, 460800}};
    for (auto [seconds, frames] : cases) {
        auto c = AudioClips::Get("Stage_Trill_a", seconds);
        if (frames == 0) {  // below one frame: refused
            EXPECT_EQ(c->loadState(), AudioDataLoadState::Failed);
            continue;
        }
        EXPECT_EQ(c->samples(), frames) << seconds;
        EXPECT_EQ(c->frequency(), 48000);
        EXPECT_EQ(c->channels(), 2);
        EXPECT_FLOAT_EQ(c->length(), float(double(frames) / 48000.0));
    }
    // Songs at an asked length too.
    EXPECT_EQ(AudioClips::Get("BG_Gameplay", 4.8)->samples(), 230400);
}

TEST_F(AudioClipsTest, DistinctNamesSoundDistinct) {
    const char* names[] = {"SFX_Win",       "Win",          "SFX_Lose",     "SFX_Wrong",
                           "SFX_Tapbutton", "SFX_PopRight", "SFX_PopWrong", "SFX_Do",
                           "SFX_Re",        "SFX_Doo",      "SFX_Bomb",     "SFX_Teddy",
                           "SFX_Apple",     "SFX_Kiss",     "SFX_Coin",     "SFX_Swipe",
                           "SFX_Pistol",    "SFX_Build",    "BG_Gameplay",  "Home"};
    std::vector<std::vector<float>> data;
    for (const char* n : names) {
        auto d = Samples(AudioClips::Get(n));
        EXPECT_GT(Peak(d), 0.1f) << n << " is near silent";
        EXPECT_LE(Peak(d), 1.0f) << n;
        data.push_back(std::move(d));
    }
    // Each pair is compared once, 190 pairs for 20 names. Vectors are equal only if both the
    // length and every sample match.
    for (size_t i = 0; i < data.size(); ++i)
        for (size_t j = i + 1; j < data.size(); ++j)
            EXPECT_NE(data[i], data[j]) << names[i] << " and " << names[j];
}

TEST_F(AudioClipsTest, LayersOfOneBarAreDistinctAndAudible) {
    const char* names[] = {"Lead_a",   "Deux_a",    "Kosh_a",  "Shpok_a", "Tom_a",
                           "Nouana_a", "Scratch_a", "Trill_a", "Bass_a"};
    // Keyed by the whole sample data, so an insert fails exactly when an earlier layer has the
    // same samples.
    std::set<std::vector<float>> seen;
    for (const char* n : names) {
        auto d = Samples(AudioClips::Get(n, 4.8));
        EXPECT_GT(Peak(d), 0.1f) << n;
        EXPECT_TRUE(seen.insert(std::move(d)).second) << n << " repeats another layer";
    }
}

TEST_F(AudioClipsTest, SynthesizedDataLoadsOnDemand) {
    auto c = AudioClips::Get("SFX_Message");
    // The clip object is shared by name, so it is unloaded first to start from a known state.
    c->UnloadAudioData();
    EXPECT_EQ(c->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_GT(c->samples(), 0);  // known before loading
    // Filled with ones so that the zero peak below proves the failed read cleared the buffer
    // rather than left it alone.
    std::vector<float> buf(16, 1.0f);
    EXPECT_FALSE(c->GetData(buf, 0));
    EXPECT_EQ(Peak(buf), 0.0f);

    auto* s = NewSource(c);
    s->Play();  // playing loads
    EXPECT_EQ(c->loadState(), AudioDataLoadState::Loaded);
    auto first = Samples(c);
    EXPECT_TRUE(c->UnloadAudioData());
    EXPECT_EQ(Samples(c), first);  // made again, the same
}

TEST_F(AudioClipsTest, BadLengthIsRefusedAndNeverPlays) {
    ExpectError(HasSubstr("AudioClips: clip \"Loop\" asked with length"));
    // Zero, negative, far too long and not a number. Get still returns a clip object for each, in
    // the Failed state, so callers can use the pointer and Play simply does nothing.
    for (double bad : {0.0, -1.0, 1e9, std::nan("")}) {
        auto c = AudioClips::Get("Loop", bad);
        EXPECT_EQ(c->loadState(), AudioDataLoadState::Failed);
        EXPECT_FALSE(c->LoadAudioData());
    }
    EXPECT_TRUE(Log::Contains("AudioClips: clip \"Loop\" asked with length"));
    auto* s = NewSource(AudioClips::Get("Loop", -1.0));
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("failed to load"));
}

TEST_F(AudioClipsTest, ReadsAndWritesWrapAroundTheEnd) {
    auto c = Ramp(10);
    std::vector<float> out(4);
    ASSERT_TRUE(c->GetData(out, 8));
    EXPECT_EQ(out, (std::vector<float>{RampValue(8), RampValue(9), RampValue(0), RampValue(1)}));
    // The first value lands on frame 9 and the second wraps to frame 0. Reading from -1 starts at
    // frame 9, so both come back first, followed by the untouched frames 1 and 2.
    ASSERT_TRUE(c->SetData(std::vector<float>{-1.0f, -2.0f}, 9));
    ASSERT_TRUE(c->GetData(out, -1));
    EXPECT_EQ(out, (std::vector<float>{-1.0f, -2.0f, RampValue(1), RampValue(2)}));
}

}  // namespace
