#pragma once
// The microphone loudness of the game scene: recording into a looping clip and the mean level of
// the latest samples; and two small displays built on it.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/ui/image.h"

class GetAudioInput : public engine::Component {
  public:
    engine::AudioClipPtr microphoneClip;
    int sampleWindow = 64;

    static constexpr const char* kMicPermission = "android.permission.RECORD_AUDIO";
    static constexpr int kClipSeconds = 20;

    // Records the first microphone into a looping clip; without a microphone nothing starts and
    // every reading stays 0.
    void MicrophoneToAudioClip();
    float GetLoudnessFromMicrophone() const;
    float GetLoudnessFromAudioClip(int clipPosition, const engine::AudioClipPtr& clip) const;
    static bool HasPermission();

  private:
    std::string device_;  // the device recording into microphoneClip
};

// Scales its object between two sizes with the loudness.
class ScaleFollowAudio : public engine::Component {
  public:
    float loudnessSensibility = 100;
    float thresshold = 0.1f;
    engine::Vec3 minScale{1, 1, 1}, maxScale{1, 1, 1};
    engine::Ref<GetAudioInput> inputAudio;

    void Update() override;
};

// The microphone icon: speaking, no permission, or permission but quiet.
class CheckAudioAcess : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> micStas;
    engine::SpritePtr onMic, offMic, haveMic;
    float loudnessSensibility = 100;
    float thresshold = 0.1f;
    float loudness = 0;
    engine::Ref<GetAudioInput> inputAudio;  // the scene's one reader when left empty

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void Update() override;

  private:
    void ShowPermission();
    void Show(const engine::SpritePtr& s);
};
