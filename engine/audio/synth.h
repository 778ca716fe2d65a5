#pragma once
// Small synthesis toolkit behind the procedural clips: a seeded generator, oscillators, a
// resonant filter, enveloped notes, drum hits and a buffer whose writes can wrap, so a loop's
// tails land at its start and the loop joins without a click.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::synth {

constexpr int kRate = 48000;

// Deterministic generator (xorshift64*), seeded from a clip's name.
class Rng {
  public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    float Uniform();  // [0, 1)
    float Signed() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }

  private:
    uint64_t s_;
};

uint64_t Hash(std::string_view text);  // FNV-1a, 64 bits
float MidiHz(float note);

enum class Wave { Sine, Triangle, Saw, Square };

// Interleaved float frames (1 or 2 channels).
class Buffer {
  public:
    Buffer(int64_t frames, int channels, bool wrap);
    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    // Adds a frame; pan -1 left .. 1 right (mono buffers ignore it).
    void Add(int64_t frame, float value, float pan = 0.0f);
    void AddStereo(int64_t frame, float left, float right);
    // Adds a run of frames from `start` on, one Put a frame (cheaper than Add for notes).
    class Writer {
      public:
        Writer(Buffer& b, int64_t start, float pan);
        void Put(float v);

      private:
        Buffer& b_;
        int64_t i_;
        float left_ = 1.0f, right_ = 1.0f;
    };
    // Feedback echo, ping-ponged across the channels of a stereo buffer.
    void Echo(int64_t delay, float gain, int repeats);
    void Normalize(float peak);
    // Fades the last frames to zero, so a clip cut before its tail ends without a click.
    void FadeOut(int64_t frames);
    std::vector<float> Take() { return std::move(data_); }

  private:
    int64_t Index(int64_t frame) const;  // -1 when the frame falls outside a non-wrapping buffer
    int64_t frames_;
    int channels_;
    bool wrap_;
    std::vector<float> data_;
    float pan_ = 0.0f, left_ = 1.0f, right_ = 1.0f;  // gains of the last pan asked for
};

// Topology-preserving state-variable filter; cutoff changes are cheap enough per block.
class Filter {
  public:
    void Set(float cutoffHz, float q);
    struct Out {
        float low, band, high;
    };
    Out Process(float x);

  private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
};

struct Tone {
    Wave wave = Wave::Sine;
    float detuneCents = 0;  // a second oscillator this far above, for width
    float attack = 0.004f;  // seconds
    float decay = 0.25f;    // time constant of the fall towards sustain
    float sustain = 0.0f;   // level held while the note is held
    float release = 0.05f;  // time constant after the hold
    float cutoff = 0;       // low-pass in Hz, 0 = open
    float cutoffEnv = 0;    // extra cutoff at the start, falling with `decay`
    float resonance = 0.7f;
    float vibratoHz = 0, vibratoSemis = 0;
    float glideSemis = 0, glideTime = 0.04f;  // starts off pitch and slides onto it
    float fmRatio = 0, fmIndex = 0;           // bell-like frequency modulation
    float noise = 0;                          // share of noise in the source
};

// One note: held for `hold` frames, then released; the tail is rendered to silence. A hold of at
// most one frame lets the note ring out its decay (plucks, bells).
void Note(Buffer& b, int64_t start, int64_t hold, float hz, float amp, float pan, const Tone& t,
          Rng& rng);
void Kick(Buffer& b, int64_t start, float amp, float tune = 1.0f);
void Snare(Buffer& b, int64_t start, float amp, Rng& rng);
void Hat(Buffer& b, int64_t start, float amp, bool open, float pan, Rng& rng);
void Clap(Buffer& b, int64_t start, float amp, Rng& rng);
void Shaker(Buffer& b, int64_t start, float amp, float pan, Rng& rng);
// Band-passed noise whose centre slides from one frequency to another (whoosh, scratch).
void NoiseSweep(Buffer& b, int64_t start, int64_t len, float fromHz, float toHz, float q, float amp,
                float pan, Rng& rng);

}  // namespace engine::synth
