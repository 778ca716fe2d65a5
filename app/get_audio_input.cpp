/*
 * Records the microphone and turns its newest samples into a loudness that drives an object's
 * scale and a status icon. MicrophoneToAudioClip must run first; until then readings are 0. Both
 * displays poll the reader every frame, multiply by their own sensibility and apply their own
 * threshold.
 */
#include "app/get_audio_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/microphone.h"
#include "engine/device/permissions.h"

using namespace engine;

void GetAudioInput::MicrophoneToAudioClip() {
    std::vector<std::string> devices = Microphone::devices();
    if (devices.empty()) {
        Log::Warning("GetAudioInput: no microphone on this device, voice play hears nothing");
        microphoneClip = nullptr;
        device_.clear();
        return;
    }
    device_ = devices.front();
    microphoneClip =
        Microphone::Start(device_, true, kClipSeconds, AudioSettings::outputSampleRate());
    // A failed start clears the device too, so clip and device are either both set or both empty.
    if (!microphoneClip) device_.clear();
}

float GetAudioInput::GetLoudnessFromMicrophone() const {
    if (!microphoneClip || device_.empty()) return 0;
    return GetLoudnessFromAudioClip(int(Microphone::GetPosition(device_)), microphoneClip);
}

float GetAudioInput::GetLoudnessFromAudioClip(int clipPosition, const AudioClipPtr& clip) const {
    if (!clip || sampleWindow <= 0) return 0;
    // The window ends at the recording position: position 1000 with 64 samples starts at 936.
    // Position 40 would start at -24 and reads as silence.
    const int start = clipPosition - sampleWindow;
    if (start < 0) return 0;
    std::vector<float> data(size_t(sampleWindow) * size_t(std::max(1, clip->channels())));
    clip->GetData(data, start);
    float sum = 0;
    // Samples swing around zero, so absolute values are averaged; a plain sum would nearly cancel
    // out.
    for (int i = 0; i < sampleWindow; ++i)
        sum += std::fabs(data[size_t(i)]);
    return sum / float(sampleWindow);
}

bool GetAudioInput::HasPermission() {
    return Permissions::Has(kMicPermission);
}

void ScaleFollowAudio::Update() {
    float l = inputAudio ? inputAudio->GetLoudnessFromMicrophone() * loudnessSensibility : 0;
    // The threshold applies to the scaled value, before clamping. With the defaults a level of
    // 0.0005 becomes 0.05 and drops to 0, while 0.004 becomes 0.4, or 40% of the way from minScale
    // to maxScale.
    if (l < thresshold) l = 0;
    l = std::clamp(l, 0.0f, 1.0f);
    transform()->SetLocalScale(minScale + (maxScale - minScale) * l);
}

void CheckAudioAcess::OnEnable() {
    if (!inputAudio) inputAudio = FindObjectOfType<GetAudioInput>();
    ShowPermission();
}

void CheckAudioAcess::OnApplicationPause(bool paused) {
    // The permission can change in the system settings while the app is away, so it is read again
    // on return.
    if (!paused) ShowPermission();
}

void CheckAudioAcess::ShowPermission() {
    Show(GetAudioInput::HasPermission() ? haveMic : offMic);
}

void CheckAudioAcess::Update() {
    // A denied permission hears nothing: the icon keeps saying so.
    if (!GetAudioInput::HasPermission()) {
        loudness = 0;
        Show(offMic);
        return;
    }
    loudness = (inputAudio ? inputAudio->GetLoudnessFromMicrophone() : 0) * loudnessSensibility;
    // A loudness equal to the threshold counts as speaking.
    if (thresshold > loudness) {
        loudness = 0;
        Show(haveMic);
    } else {
        Show(onMic);
    }
}

void CheckAudioAcess::Show(const SpritePtr& s) {
    if (micStas) micStas->SetSprite(s);
}
