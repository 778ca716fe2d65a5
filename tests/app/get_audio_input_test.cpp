// Microphone loudness: the mean level of the latest samples, the empty device list, the scaled
// display and the microphone icon with a denied permission.
#include "app/get_audio_input.h"
#include "engine/audio/microphone.h"
#include "engine/device/permissions.h"
#include "engine/render/shapes.h"
#include "support/harness.h"

using namespace engine;

namespace {
// The tests feed known levels to GetAudioInput, either as a hand-made clip with a position or as a
// signal injected into the microphone, and read the loudness back. The icon and the scaler take
// their level from that same component through inputAudio, so one injected signal moves all three.
// After each change the engine must run for a while before the new level can be read.
class MicLoudness : public testing_support::EngineTest {
  protected:
    GetAudioInput* Input() {
        return GameObject::Create("AudioInput")->AddComponent<GetAudioInput>();
    }
    // Each call makes a new sprite, so the three icon states differ by pointer although they look
    // the same.
    static SpritePtr Dot() {
        return Sprite::Create(Sprites::Generate(1, 1, [](int, int) { return Color::White(); }));
    }
    // With one level throughout the clip, the expected mean does not depend on where the window
    // lies.
    static AudioClipPtr ClipOf(float value, int frames) {
        auto clip = AudioClip::Create("Mic", frames, 1, 48000);
        std::vector<float> data(size_t(frames), value);
        clip->SetData(data, 0);
        return clip;
    }
};
}  // namespace

TEST_F(MicLoudness, TheReadingIsTheMeanLevelOfTheLastWindow) {
    GetAudioInput* in = Input();
    struct Case {
        float value;
        int position;
        float reading;
    };
    // The window is 64 samples that end at the position: 64 is just enough, while 63 and 0 are too
    // few and read zero. The negative level reads 0.5 because the size of a sample counts, not its
    // sign.
    for (Case c : {Case{0.5f, 64, 0.5f}, Case{-0.5f, 200, 0.5f}, Case{0.5f, 63, 0.0f},
                   Case{0.5f, 0, 0.0f}}) {
        SCOPED_TRACE(c.position);
        EXPECT_FLOAT_EQ(in->GetLoudnessFromAudioClip(c.position, ClipOf(c.value, 1000)), c.reading);
    }
    EXPECT_EQ(in->GetLoudnessFromAudioClip(100, nullptr), 0.0f);
    EXPECT_EQ(in->GetLoudnessFromMicrophone(), 0.0f);  // nothing recorded yet
}

TEST_F(MicLoudness, WithoutAMicrophoneNothingRecordsAndEveryReadingIsZero) {
    MicrophoneTest::Remove();
    ASSERT_TRUE(Microphone::devices().empty());
    GetAudioInput* in = Input();
    in->MicrophoneToAudioClip();
    // Time passes so that a recording begun a few frames late would show up too.
    Seconds(0.5f);
    EXPECT_EQ(in->microphoneClip, nullptr);
    EXPECT_EQ(in->GetLoudnessFromMicrophone(), 0.0f);
    EXPECT_TRUE(Log::Contains("GetAudioInput: no microphone"));
}

TEST_F(MicLoudness, AnInjectedSignalIsHeardAboveTheThresholdOnly) {
    MicrophoneTest::Inject(MicrophoneSignal::Constant(0.0005f));
    GetAudioInput* in = Input();
    in->MicrophoneToAudioClip();
    ASSERT_NE(in->microphoneClip, nullptr);
    GameObject* iconObj = GameObject::Create("Mic");
    auto* icon = iconObj->AddComponent<CheckAudioAcess>();
    // The references are wired by hand before the first step, since the component uses them once
    // frames run.
    icon->micStas = iconObj->AddComponent<ui::Image>();
    icon->onMic = Dot();
    icon->offMic = Dot();
    icon->haveMic = Dot();
    icon->inputAudio = in;
    auto* scaler = GameObject::Create("Scaled")->AddComponent<ScaleFollowAudio>();
    scaler->inputAudio = in;
    scaler->minScale = {1, 1, 1};
    scaler->maxScale = {2, 2, 2};
    Seconds(0.3f);
    // The raw reading is not cut off. Only the two users scale it by 100 and apply the threshold:
    // 0.0005 becomes 0.05 and counts as zero, 0.002 becomes 0.2.
    EXPECT_NEAR(in->GetLoudnessFromMicrophone(), 0.0005f, 1e-6f);
    EXPECT_EQ(icon->loudness, 0.0f);  // 0.05 is silence
    EXPECT_EQ(icon->micStas->sprite(), icon->haveMic);
    EXPECT_EQ(scaler->transform()->localScale().x, 1.0f);

    MicrophoneTest::Inject(MicrophoneSignal::Constant(0.002f));
    Seconds(0.3f);
    EXPECT_NEAR(icon->loudness, 0.2f, 1e-3f);
    EXPECT_EQ(icon->micStas->sprite(), icon->onMic);
    // The size runs from minScale to maxScale by the scaled loudness: 1 + 0.2 * (2 - 1) = 1.2. The
    // 0.9 below scales to 90 and is held at the upper end.
    EXPECT_NEAR(scaler->transform()->localScale().x, 1.2f, 1e-3f);

    MicrophoneTest::Inject(MicrophoneSignal::Constant(0.9f));
    Seconds(0.3f);
    EXPECT_EQ(scaler->transform()->localScale().x, 2.0f);  // never beyond the largest size

    // A denied permission: the icon says so however loud the input is.
    Permissions::SetState(Permission::Microphone, PermissionState::Denied);
    Frames(2);
    EXPECT_EQ(icon->micStas->sprite(), icon->offMic);
    EXPECT_EQ(icon->loudness, 0.0f);
}
