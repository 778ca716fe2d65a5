/*
 * Renders notes and drum hits by adding samples into a float buffer. An instrument opens a writer
 * at its start frame, shapes an oscillator or noise with an envelope and often a filter, and puts
 * one value a frame; a looping buffer takes what runs past its end at its start. Sounds add up, so
 * they can overlap freely, but Echo, Normalize and FadeOut work on whatever the buffer holds when
 * they are called. Instruments with noise or random phases advance the caller's generator, so the
 * order of calls affects the result.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Band-limits the steps of the saw and square waves.
double PolyBlep(double t, double dt) {
    // t is the phase in [0, 1) and dt its step a sample. The correction runs from -1 to 0 in the
    // sample after a wrap and from 0 to 1 in the one before. At t = 0 a saw gives -1 - (-1) = 0,
    // the middle of its jump from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// p - floor(p), without the library call floor makes on a baseline x86-64 build.
inline double Wrap01(double p) {
    // The cast truncates toward zero, so a negative p with a fraction needs the added 1: -0.25
    // gives k = 0 and 0.75.
    double k = double(int64_t(p));
    return k > p ? p - k + 1.0 : p - k;
}

// sin(2 pi x) from a table with linear interpolation (error about 1e-6): synthesis spends most of
// its time here.
class SineTable {
  public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            t_[size_t(i)] = float(std::sin(kTwoPi * i / kSize));
    }
    float operator()(double cycles) const {
        double x = Wrap01(cycles) * kSize;
        int i = int(x);
        float f = float(x - i);
        return t_[size_t(i)] + (t_[size_t(i + 1)] - t_[size_t(i)]) * f;
    }

  private:
    std::array<float, kSize + 1> t_;
};
const SineTable kSineTable;  // only used once clips are made, long after start-up
inline float Sin01(double cycles) {
    return kSineTable(cycles);
}

float Osc(Wave w, double phase, double dt) {
    switch (w) {
        case Wave::Sine:
            return Sin01(phase);
        case Wave::Triangle:
            return float(1.0 - 4.0 * std::fabs(phase - 0.5));
        case Wave::Saw:
            return float(2.0 * phase - 1.0 - PolyBlep(phase, dt));
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            // The square rises at phase 0 and falls at 0.5, so the second correction is taken half
            // a cycle away and subtracted.
            v += PolyBlep(phase, dt);
            v -= PolyBlep(phase < 0.5 ? phase + 0.5 : phase - 0.5, dt);
            return float(v);
        }
    }
    return 0.0f;
}

// exp(-t / tau), one multiply a sample.
class Decay {
  public:
    explicit Decay(double tau) : k_(std::exp(-1.0 / (std::max(tau, 1e-5) * kRate))) {}
    float Next() {
        float v = float(v_);
        v_ *= k_;
        return v;
    }

  private:
    double v_ = 1.0;
    double k_;
};

}  // namespace

// The state must not be 0: shifts and XORs would leave it 0 and each draw would return 0.
uint64_t Rng::Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
}

float Rng::Uniform() {
    // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
    // round up to 1.
    return float(Next() >> 40) / float(1 << 24);
}

uint64_t Hash(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

float MidiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// At least one frame, since Index divides by frames_. data_ is sized from frames_ and channels_,
// so those two must be declared before it.
Buffer::Buffer(int64_t frames, int channels, bool wrap)
    : frames_(std::max<int64_t>(frames, 1)),
      channels_(channels),
      wrap_(wrap),
      data_(size_t(frames_ * channels), 0.0f) {}

int64_t Buffer::Index(int64_t frame) const {
    if (wrap_) {
        frame %= frames_;
        // % keeps the sign of the dividend: frame -1 of 1000 stays -1 and becomes 999 here.
        if (frame < 0) frame += frames_;
        return frame;
    }
    return frame >= 0 && frame < frames_ ? frame : -1;
}

void Buffer::Add(int64_t frame, float value, float pan) {
    int64_t i = Index(frame);
    if (i < 0) return;
    if (channels_ == 1) {
        data_[size_t(i)] += value;
        return;
    }
    if (pan != pan_) {
        // Equal-power pan, normalised so the centre keeps unit gain on each side.
        pan_ = pan;
        // pan from -1 to 1 becomes an angle from 0 to a quarter turn. At the centre cos is 0.7071,
        // which times 1.4142 gives 1; hard left gives 1.414 and 0.
        float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        left_ = std::cos(a) * 1.41421356f;
        right_ = std::sin(a) * 1.41421356f;
    }
    data_[size_t(i * 2)] += value * left_;
    data_[size_t(i * 2 + 1)] += value * right_;
}

Buffer::Writer::Writer(Buffer& b, int64_t start, float pan) : b_(b), i_(start) {
    if (b.wrap_) i_ = b.Index(start);
    if (b.channels_ == 2) {
        float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        left_ = std::cos(a) * 1.41421356f;
        right_ = std::sin(a) * 1.41421356f;
    }
}

void Buffer::Writer::Put(float v) {
    if (i_ >= 0 && i_ < b_.frames_) {
        if (b_.channels_ == 1) {
            b_.data_[size_t(i_)] += v;
        } else {
            b_.data_[size_t(i_ * 2)] += v * left_;
            b_.data_[size_t(i_ * 2 + 1)] += v * right_;
        }
    }
    // One comparison is enough because the index moves by one and the constructor brought it into
    // range. A sound longer than the loop goes round again and adds to itself.
    if (++i_ == b_.frames_ && b_.wrap_) i_ = 0;
}

void Buffer::AddStereo(int64_t frame, float left, float right) {
    int64_t i = Index(frame);
    if (i < 0) return;
    if (channels_ == 1) {
        data_[size_t(i)] += 0.5f * (left + right);
        return;
    }
    data_[size_t(i * 2)] += left;
    data_[size_t(i * 2 + 1)] += right;
}

void Buffer::Echo(int64_t delay, float gain, int repeats) {
    if (delay <= 0 || repeats <= 0) return;
    // The repeats read this copy, as reading data_ while adding to it would echo the echoes. Gain
    // 0.3 with two repeats adds 0.3 and 0.09 of the original.
    std::vector<float> dry = data_;
    float g = gain;
    for (int r = 1; r <= repeats; ++r, g *= gain) {
        for (int64_t f = 0; f < frames_; ++f) {
            int64_t to = Index(f + delay * r);
            if (to < 0) continue;
            if (channels_ == 1) {
                data_[size_t(to)] += dry[size_t(f)] * g;
            } else {
                // Odd repeats swap sides.
                int swap = r & 1;
                data_[size_t(to * 2)] += dry[size_t(f * 2 + swap)] * g;
                data_[size_t(to * 2 + 1)] += dry[size_t(f * 2 + 1 - swap)] * g;
            }
        }
    }
}

void Buffer::Normalize(float peak) {
    float m = 0;
    for (float v : data_)
        m = std::max(m, std::fabs(v));
    if (m < 1e-9f) return;
    float s = peak / m;
    for (float& v : data_)
        v *= s;
}

void Buffer::FadeOut(int64_t frames) {
    frames = std::min(frames, frames_);
    for (int64_t i = 0; i < frames; ++i) {
        float g = float(i) / float(frames);
        int64_t f = frames_ - 1 - i;
        for (int c = 0; c < channels_; ++c)
            data_[size_t(f * channels_ + c)] *= g;
    }
}

void Filter::Set(float cutoffHz, float q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.45 of it. ic1_ and ic2_ are left alone, so the cutoff can change in mid-note without a
    // restart.
    float fc = std::clamp(cutoffHz, 20.0f, kRate * 0.45f);
    float g = std::tan(3.14159265f * fc / kRate);
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// ic1_ and ic2_ carry the state, so samples must come in order and one object serves one signal.
// At the cutoff the band output has a gain of 1 / k_, that is q, so a higher q is louder as well
// as narrower.
Filter::Out Filter::Process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void Note(Buffer& b, int64_t start, int64_t hold, float hz, float amp, float pan, const Tone& t,
          Rng& rng) {
    const double fs = kRate;
    // A hold of at most one frame lets the note ring out its decay; a longer hold lasts at least
    // the attack, so short notes still reach their peak, and then damps the note.
    const bool ring = hold <= 1;
    const int64_t attackN = std::max<int64_t>(1, int64_t(double(t.attack) * fs));
    const int64_t heldN = ring ? INT64_MAX : std::max(hold, attackN);
    // After six time constants e^-6, about 0.25%, is left, so stopping there cuts off very little.
    const double decayS = t.attack + 6.0 * t.decay;
    const double tailS = ring ? decayS : double(heldN) / fs + 6.0 * t.release;
    const int64_t total =
        int64_t((t.sustain > 0 || ring ? tailS : std::min(tailS, decayS)) * fs) + 1;
    double phase1 = rng.Uniform(), phase2 = rng.Uniform(), phaseM = 0;
    const double det = std::pow(2.0, t.detuneCents / 1200.0);
    const bool bent = t.glideSemis != 0 || t.vibratoHz > 0;
    const double baseDt = hz / fs;
    Filter filter;
    const bool filtered = t.cutoff > 0;
    Buffer::Writer w(b, start, pan);
    // Exponential segments advance by one multiply a sample.
    const double decayStep = std::exp(-1.0 / (std::max(t.decay, 1e-4f) * fs));
    const double releaseStep = std::exp(-1.0 / (std::max(t.release, 1e-3f) * fs));
    double fall = 1.0;  // exp(-(time since the attack) / decay)
    double level = 0.0;
    for (int64_t i = 0; i < total; ++i) {
        if (i < attackN) {
            level = double(i) / double(attackN);
        } else if (i < heldN) {
            // Starts at 1, where the attack ends, and falls to sustain: with 0.55, one decay time
            // later it is 0.55 + 0.45 * 0.37, about 0.72.
            level = t.sustain + (1.0 - t.sustain) * fall;
            fall *= decayStep;
        } else {
            // Scales the last level rather than a fixed one, so the release starts without a jump
            // wherever the decay had got.
            level *= releaseStep;
            fall *= decayStep;
        }
        const float env = float(level);
        double dt1 = baseDt;
        if (bent) {
            const double s = i / fs;
            double semis = 0;
            if (t.glideSemis != 0)
                semis += t.glideSemis * std::exp(-s / std::max(t.glideTime, 1e-3f));
            if (t.vibratoHz > 0) {
                double depth = t.vibratoSemis * std::min(1.0, s / 0.25);  // vibrato fades in
                semis += depth * std::sin(kTwoPi * t.vibratoHz * s);
            }
            dt1 = baseDt * std::exp2(semis / 12.0);
        }
        float v;
        if (t.fmIndex > 0) {
            phaseM = Wrap01(phaseM + dt1 * t.fmRatio);
            // idx is in radians and phases are in cycles, hence the division below. It follows
            // env, so the tone loses overtones as it fades.
            double idx = t.fmIndex * env;
            v = Sin01(phase1 + idx * Sin01(phaseM) / kTwoPi);
        } else {
            v = Osc(t.wave, phase1, dt1);
        }
        if (t.detuneCents != 0) v = 0.5f * (v + Osc(t.wave, phase2, dt1 * det));
        if (t.noise > 0) v = v * (1.0f - t.noise) + rng.Signed() * t.noise;
        phase1 = Wrap01(phase1 + dt1);
        phase2 = Wrap01(phase2 + dt1 * det);
        // Set computes a tangent, so it runs once in 16 samples. The cutoff stays at cutoff +
        // cutoffEnv through the attack and then moves to cutoff along with fall.
        if (filtered) {
            if ((i & 15) == 0)
                filter.Set(t.cutoff + t.cutoffEnv * float(i < attackN ? 1.0 : fall), t.resonance);
            v = filter.Process(v).low;
        }
        w.Put(v * env * amp);
    }
}

void Kick(Buffer& b, int64_t start, float amp, float tune) {
    const int64_t len = kRate * 6 / 10;  // the body has fallen about 43 dB
    Buffer::Writer w(b, start, 0.0f);
    Decay sweep(0.03), env(0.12);
    double phase = 0;
    for (int64_t i = 0; i < len; ++i) {
        phase += tune * (45.0 + 110.0 * sweep.Next()) / kRate;
        float click = i < 96 ? float(1.0 - i / 96.0) * 0.3f : 0.0f;
        w.Put((Sin01(phase) + click) * env.Next() * amp);
    }
}

void Snare(Buffer& b, int64_t start, float amp, Rng& rng) {
    const int64_t len = kRate / 4;
    Buffer::Writer w(b, start, 0.05f);
    Filter f;
    f.Set(3500, 0.8f);
    Decay sweep(0.02), body(0.04), rattle(0.07);
    double phase = 0;
    for (int64_t i = 0; i < len; ++i) {
        phase += (180.0 + 40.0 * sweep.Next()) / kRate;
        float tone = Sin01(phase) * body.Next() * 0.6f;
        float noise = f.Process(rng.Signed()).band * rattle.Next() * 1.4f;
        w.Put((tone + noise) * amp);
    }
}

void Hat(Buffer& b, int64_t start, float amp, bool open, float pan, Rng& rng) {
    const double tau = open ? 0.12 : 0.025;
    const int64_t len = int64_t(kRate * tau * 6);
    Buffer::Writer w(b, start, pan);
    Filter f;
    f.Set(8000, 0.9f);
    Decay env(tau);
    for (int64_t i = 0; i < len; ++i)
        w.Put(f.Process(rng.Signed()).high * env.Next() * amp);
}

void Clap(Buffer& b, int64_t start, float amp, Rng& rng) {
    const int64_t len = kRate / 4;
    const int64_t burst = kRate * 11 / 1000, bursts = 3 * burst;
    Buffer::Writer w(b, start, -0.1f);
    Filter f;
    f.Set(1400, 1.2f);
    Decay flick(0.003), body(0.06);
    for (int64_t i = 0; i < len; ++i) {
        // Three quick bursts, then the body.
        if (i < bursts && i % burst == 0) flick = Decay(0.003);
        // body is not advanced during the bursts, so it starts from full level after them, at 33
        // ms.
        float env = i < bursts ? flick.Next() : body.Next();
        w.Put(f.Process(rng.Signed()).band * env * amp * 2.0f);
    }
}

void Shaker(Buffer& b, int64_t start, float amp, float pan, Rng& rng) {
    const int64_t len = kRate * 8 / 100;
    const int64_t rise = kRate / 100;
    Buffer::Writer w(b, start, pan);
    Filter f;
    f.Set(6000, 1.5f);
    Decay env(0.02);
    for (int64_t i = 0; i < len; ++i) {
        // env already falls during the 10 ms rise, so the envelope peaks at about e^-0.5 = 0.61
        // rather than 1.
        float up = i < rise ? float(i) / float(rise) : 1.0f;
        w.Put(f.Process(rng.Signed()).band * up * env.Next() * amp);
    }
}

void NoiseSweep(Buffer& b, int64_t start, int64_t len, float fromHz, float toHz, float q, float amp,
                float pan, Rng& rng) {
    Buffer::Writer w(b, start, pan);
    Filter f;
    for (int64_t i = 0; i < len; ++i) {
        double x = double(i) / double(len);
        // Moves by equal ratios, not equal steps in Hz: halfway from 500 to 3000 is about 1225.
        // Both ends must be above zero.
        if ((i & 15) == 0) f.Set(float(fromHz * std::pow(toHz / fromHz, x)), q);
        float env = Sin01(0.5 * x);
        w.Put(f.Process(rng.Signed()).band * env * env * amp);
    }
}

}  // namespace engine::synth
