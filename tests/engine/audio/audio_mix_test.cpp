// Loudness as a player hears it: one-shot scales against the live source volume, mixer groups,
// the listener, and the virtual clock that stands in for a device.
#include "audio_fixture.h"

using namespace engine;
using audio_test::AudioTest;

namespace {

using AudioMixTest = AudioTest;

struct OneShotCase {
    const char* name;
    float volume;       // source volume when the one-shot starts
    float scale;        // its volume scale
    float laterVolume;  // source volume set while it still sounds
};

void PrintTo(const OneShotCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioOneShotTest : public AudioTest, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(AudioOneShotTest, LoudnessFollowsTheLiveSourceVolume) {
    const OneShotCase& c = GetParam();
    auto* s = NewSource(nullptr);
    s->SetVolume(c.volume);
    s->PlayOneShot(Constant(0.5f, 48000), c.scale);
    std::vector<float> before = MixLeft(100);
    s->SetVolume(c.laterVolume);
    std::vector<float> after = MixLeft(100);
    EXPECT_FLOAT_EQ(before[50], 0.5f * c.volume * c.scale);
    EXPECT_FLOAT_EQ(after[50], 0.5f * c.laterVolume * c.scale);
    EXPECT_TRUE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(AudioOneShot, AudioOneShotTest,
                         ::testing::Values(OneShotCase{"Halved", 1.0f, 1.0f, 0.5f},
                                           OneShotCase{"Raised", 0.2f, 1.0f, 1.0f},
                                           OneShotCase{"Scaled", 1.0f, 0.5f, 0.25f},
                                           OneShotCase{"SilencedLater", 1.0f, 1.0f, 0.0f},
                                           OneShotCase{"ScaleZeroIsSilent", 1.0f, 0.0f, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioMixTest, ScaleZeroCallCutsWhatStillSoundsOnTheSource) {
    // The effect manager sets the source volume to the scale before each one-shot: a call at
    // scale 0 silences a running sound, and the next call at 1 brings the source back.
    auto* s = NewSource(nullptr);
    auto drill = Constant(0.4f, 96000, "drill");
    s->SetVolume(1.0f);
    s->PlayOneShot(drill, 1.0f);
    EXPECT_FLOAT_EQ(MixLeft(10)[5], 0.4f);
    s->SetVolume(0.0f);
    s->PlayOneShot(drill, 0.0f);
    EXPECT_EQ(Peak(MixLeft(1000)), 0.0f);
    s->SetVolume(1.0f);
    s->PlayOneShot(Constant(0.2f, 96000, "tap"), 1.0f);
    EXPECT_FLOAT_EQ(MixLeft(10)[5], 0.4f + 0.2f);  // the drill, still running, is heard again
}

TEST_F(AudioMixTest, MainClipAndOneShotsAddUp) {
    auto* s = NewSource(Constant(0.25f, 48000), true);
    s->Play();
    s->PlayOneShot(Constant(0.125f, 100, "a"));
    s->PlayOneShot(Constant(0.125f, 200, "b"), 0.5f);
    std::vector<float> out = MixLeft(300);
    EXPECT_FLOAT_EQ(out[50], 0.25f + 0.125f + 0.0625f);
    EXPECT_FLOAT_EQ(out[150], 0.25f + 0.0625f);
    EXPECT_FLOAT_EQ(out[250], 0.25f);
}

TEST_F(AudioMixTest, GroupVolumesInDecibelsScaleTheirSources) {
    auto mixer = AudioMixer::Create("Main");
    auto sfx = mixer->AddGroup("SFX");
    auto music = mixer->AddGroup("Music");
    ASSERT_TRUE(mixer->ExposeVolume("SOUND_VOL", sfx));
    ASSERT_TRUE(mixer->ExposeVolume("MASTER_VOL", mixer->master()));
    EXPECT_FALSE(mixer->ExposeVolume("SOUND_VOL", music));  // taken

    auto* effect = NewSource(Constant(0.5f, 48000), true, "Effect");
    auto* song = NewSource(Constant(0.25f, 48000), true, "Song");
    effect->SetOutputAudioMixerGroup(sfx);
    song->SetOutputAudioMixerGroup(music);
    effect->Play();
    song->Play();

    EXPECT_TRUE(mixer->SetFloat("SOUND_VOL", -6.0206f));  // half
    EXPECT_NEAR(MixLeft(10)[5], 0.25f + 0.25f, 1e-5f);
    EXPECT_TRUE(mixer->SetFloat("MASTER_VOL", -20.0f));  // a tenth, over both groups
    EXPECT_NEAR(MixLeft(10)[5], 0.05f, 1e-5f);
    EXPECT_TRUE(mixer->SetFloat("SOUND_VOL", -80.0f));  // the floor is silence
    EXPECT_NEAR(MixLeft(10)[5], 0.025f, 1e-5f);

    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("MASTER_VOL", db));
    EXPECT_FLOAT_EQ(db, -20.0f);
    EXPECT_TRUE(mixer->SetFloat("SOUND_VOL", -200.0f));
    EXPECT_TRUE(mixer->GetFloat("SOUND_VOL", db));
    EXPECT_FLOAT_EQ(db, AudioMixer::kMinDb);
}

TEST_F(AudioMixTest, UnknownParametersAnswerFalse) {
    auto mixer = AudioMixer::Create("Main");
    float value = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("Nope", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(mixer->FindGroup("Master"), mixer->master());
    EXPECT_EQ(mixer->FindGroup("Nope"), nullptr);
}

TEST_F(AudioMixTest, ListenerVolumeAndPause) {
    auto* s = NewSource(Ramp(100000), true);
    s->Play();
    MixLeft(100);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(MixLeft(1)[0], 0.5f * RampValue(100));

    AudioListener::SetPause(true);
    const int64_t at = s->timeSamples();
    const int64_t clock = AudioSettings::dspFrames();
    EXPECT_EQ(Peak(MixLeft(1000)), 0.0f);
    EXPECT_EQ(s->timeSamples(), at);                      // sources hold
    EXPECT_EQ(AudioSettings::dspFrames(), clock + 1000);  // the clock runs on
    AudioListener::SetPause(false);
    EXPECT_FLOAT_EQ(MixLeft(1)[0], 0.5f * RampValue(at));
}

TEST_F(AudioMixTest, ListenerStartsAudibleInANewRun) {
    AudioListener::SetVolume(0.0f);
    AudioListener::SetPause(true);
    RestartEngine();
    audio();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioMixTest, VirtualClockCountsTheFramesRealTime) {
    audio();
    EXPECT_FALSE(audio().deviceOpen());  // headless
    const int64_t t0 = AudioSettings::dspFrames();
    eng().StepFrames(60);  // 60 x 1/60 s
    EXPECT_EQ(AudioSettings::dspFrames() - t0, 48000);
    eng().Step(1.0f);  // longer than the game's longest frame: audio still counts all of it
    EXPECT_EQ(AudioSettings::dspFrames() - t0, 96000);
    eng().StepFrames(7, 0.001f);
    EXPECT_EQ(AudioSettings::dspFrames() - t0, 96336);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), double(AudioSettings::dspFrames()) / 48000.0);
}

TEST_F(AudioMixTest, LoudMixBendsInsteadOfWrapping) {
    for (int i = 0; i < 8; ++i)
        NewSource(Constant(0.5f, 4800), true)->Play();
    std::vector<float> out = MixLeft(100);
    EXPECT_LE(Peak(out), 1.0f);
    EXPECT_GT(out[10], 0.95f);
}

}  // namespace
