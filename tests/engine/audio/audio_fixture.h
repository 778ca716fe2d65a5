#pragma once
// A headless engine with helpers to make clips of known samples and to read the mixed output.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "support/harness.h"

namespace audio_test {

class AudioTest : public testing_support::EngineTest {
  protected:
    engine::AudioSystem& audio() { return eng().Service<engine::AudioSystem>(); }

    engine::AudioSource* NewSource(const engine::AudioClipPtr& clip, bool loop = false,
                                   const std::string& name = "Source") {
        auto* s = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(loop);
        return s;
    }

    // Mono clip whose frame i holds Ramp(i): every position within 997 frames reads differently.
    static float RampValue(int64_t i) { return 0.001f + float(i % 997) / 2000.0f; }
    static engine::AudioClipPtr Ramp(int64_t frames, const std::string& name = "ramp") {
        auto c = engine::AudioClip::Create(name, frames, 1, 48000);
        std::vector<float> d(static_cast<size_t>(frames));
        for (int64_t i = 0; i < frames; ++i)
            d[size_t(i)] = RampValue(i);
        c->SetData(d, 0);
        return c;
    }
    static engine::AudioClipPtr Constant(float v, int64_t frames, const std::string& name = "dc") {
        auto c = engine::AudioClip::Create(name, frames, 1, 48000);
        c->SetData(std::vector<float>(size_t(frames), v), 0);
        return c;
    }

    // Mixes the next frames; returns the left channel (mono clips mix equally to both sides).
    std::vector<float> MixLeft(int64_t frames) {
        std::vector<float> out(static_cast<size_t>(2 * frames));
        EXPECT_TRUE(audio().MixFrames(out.data(), frames));
        std::vector<float> left(static_cast<size_t>(frames));
        for (int64_t i = 0; i < frames; ++i)
            left[size_t(i)] = out[size_t(2 * i)];
        return left;
    }
    static float Peak(const std::vector<float>& v) {
        float m = 0;
        for (float x : v)
            m = std::max(m, std::abs(x));
        return m;
    }
};

}  // namespace audio_test
