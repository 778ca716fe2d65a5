/*
 * Mixes voices into stereo blocks and fills microphone clips, all on one audio clock. For a block,
 * Process runs or freezes each voice, moves the clock and the timelines, then records and
 * soft-clips. Run adds one playhead's sound and leaves its movement to Advance, so a muted voice
 * ends up where an audible one would. The caller holds the core's lock and clip locks are taken
 * inside it, so code holding a clip's lock must not then wait for the core's.
 */
#include "engine/audio/audio_mix_core.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"

namespace engine {
namespace {

// Linear up to 0.8, then a smooth knee to 1: many loops at once bend instead of cracking.
inline float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= 0.8f) return x;
    // The knee meets the straight part with the same value and slope, so there is no corner at
    // 0.8. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952.
    float y = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
    return x < 0 ? -y : y;
}

}  // namespace

int64_t AudioMixCore::PlayAnchor() {
    if (!device) return dspFrames;
    // The anchor holds until the clock passes it, so starts in between line up. With a block of
    // 512 and the clock at 1024 it is 1536; once the clock reads 2048 it moves to 2560.
    if (dspFrames > frameAnchor) frameAnchor = dspFrames + deviceBlock;
    return frameAnchor;
}

void AudioMixCore::AnchorFrame() {
    if (device) frameAnchor = dspFrames + deviceBlock;
}

void AudioMixCore::Advance(AudioPlayhead& p, bool loop, double rate, int64_t frames) {
    const int64_t len = p.clip->samples();
    int64_t np;
    if (rate == 1.0 && p.frac == 0.0) {
        np = p.pos + frames;
    } else {
        // Whole frames go to the position and the rest is carried to the next block. From frac 0.5
        // at rate 1.5, three frames give 5.0: five frames on, nothing left over.
        double total = p.frac + rate * double(frames);
        double whole = std::floor(total);
        p.frac = total - whole;
        np = p.pos + int64_t(whole);
    }
    // Reaching the length exactly already counts as the end. In a looping clip of 100 frames, 25
    // frames from position 90 lead to 115, which wraps to 15; without looping the playhead stops
    // and rewinds.
    if (np >= len) {
        if (loop) {
            np %= len;
        } else {
            p.active = false;
            np = 0;
            p.frac = 0.0;
        }
    }
    p.pos = np;
}

void AudioMixCore::Run(AudioPlayhead& p, bool loop, float pitch, float gain, int64_t t0,
                       int64_t frames, float* out) {
    int64_t skip = 0;
    if (!p.started) {
        if (p.start >= t0 + frames) return;
        // A start inside the block leaves silence before it: with t0 1000 and start 1100, the
        // first 100 frames are skipped. A start already past gives 0, and the clip plays from its
        // position without catching up.
        skip = std::max<int64_t>(0, p.start - t0);
        p.started = true;
    }
    const AudioClip& c = *p.clip;
    const int64_t len = c.samples();
    if (len <= 0) {
        p.active = false;
        return;
    }
    // Clip frames per output frame. A 44100 Hz clip at pitch 1 gives 0.91875; a 48000 Hz one gives
    // exactly 1 and takes the copying path below.
    const double rate = double(pitch) * c.frequency() / kRate;
    if (rate <= 0.0) return;  // pitch 0 holds the playhead
    const int64_t m = frames - skip;
    // Only the mixing depends on a buffer, a gain and loaded data. Advance below runs regardless,
    // so a clip whose data arrives late comes in at the position it would have reached.
    if (out && gain > 0.0f) {
        std::lock_guard lock(c.mu_);
        if (c.state_ == AudioDataLoadState::Loaded && !c.data_.empty()) {
            const float* data = c.data_.data();
            const int ch = c.channels();
            float* o = out + 2 * skip;
            if (rate == 1.0 && p.frac == 0.0) {
                int64_t pos = p.pos;
                for (int64_t done = 0; done < m;) {
                    // Copies up to the end of the clip at most, then wraps, so a clip shorter than
                    // the block can repeat several times within it.
                    int64_t take = std::min(m - done, len - pos);
                    const float* s = data + pos * ch;
                    if (ch == 1) {
                        for (int64_t i = 0; i < take; ++i) {
                            float v = s[i] * gain;
                            o[2 * i] += v;
                            o[2 * i + 1] += v;
                        }
                    } else {
                        for (int64_t i = 0; i < take; ++i) {
                            o[2 * i] += s[i * ch] * gain;
                            o[2 * i + 1] += s[i * ch + 1] * gain;
                        }
                    }
                    o += 2 * take;
                    done += take;
                    pos += take;
                    if (pos >= len) {
                        if (!loop) break;
                        pos = 0;
                    }
                }
            } else {
                // Linear interpolation; each frame's position is computed from the block's
                // start, so the end state matches Advance exactly.
                for (int64_t i = 0; i < m; ++i) {
                    double x = p.frac + rate * double(i);
                    double whole = std::floor(x);
                    int64_t idx = p.pos + int64_t(whole);
                    if (idx >= len) {
                        if (!loop) break;
                        idx %= len;
                    }
                    int64_t next = idx + 1;
                    // The last frame blends into frame 0 when looping and into silence otherwise:
                    // a final value of 0.8 at t 0.25 gives 0.6 in a clip that ends.
                    bool nextIn = next < len || loop;
                    if (next >= len) next = 0;
                    float t = float(x - whole);
                    const float* a = data + idx * ch;
                    const float* b = data + next * ch;
                    float al = a[0], ar = ch > 1 ? a[1] : a[0];
                    float bl = nextIn ? b[0] : 0.0f, br = nextIn ? (ch > 1 ? b[1] : b[0]) : 0.0f;
                    o[2 * i] += (al + (bl - al) * t) * gain;
                    o[2 * i + 1] += (ar + (br - ar) * t) * gain;
                }
            }
        }
    }
    Advance(p, loop, rate, m);
}

void AudioMixCore::Process(float* out, int64_t frames) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + 2 * frames, 0.0f);
    const int64_t t0 = dspFrames;
    // Read once per block, so voices and timelines agree on the pause even if the main thread
    // changes it meanwhile.
    const bool listenerPaused = AudioListener::pause();
    const float listenerVolume = AudioListener::volume();
    for (auto& vp : voices) {
        AudioVoice& v = *vp;
        if (!v.Sounding()) continue;
        if (v.paused || listenerPaused || (v.timeline && v.timeline->paused)) {
            // Frozen: playheads hold, scheduled starts slide by the paused time.
            if (v.main.active && !v.main.started) v.main.start += frames;
            for (auto& s : v.shots)
                if (!s.started) s.start += frames;
            continue;
        }
        float gain = v.mute ? 0.0f : v.volume * listenerVolume;
        if (gain > 0.0f && v.group) gain *= v.group->EffectiveGain();
        if (v.main.active) Run(v.main, v.loop, v.pitch, gain, t0, frames, out);
        for (auto& s : v.shots)
            Run(s, false, v.pitch, gain * s.scale, t0, frames, out);
        // Finished one-shots must go, since Sounding counts a voice with any shot left as
        // sounding.
        std::erase_if(v.shots, [](const AudioPlayhead& s) { return !s.active; });
    }
    // The clock moves before Record, which works out how much is due from the new time.
    dspFrames += frames;
    // The listener's pause holds every voice, so it holds their timelines too.
    if (!listenerPaused)
        for (auto& t : timelines)
            if (!t->paused) t->frames += frames;
    Record(frames);
    if (out)
        for (int64_t i = 0; i < 2 * frames; ++i)
            out[i] = SoftClip(out[i]);
}

void AudioMixCore::WriteRing(AudioClip& clip, int64_t index, float v) {
    // The index keeps growing and the modulo folds it into the clip: in 48000 samples, 50000 lands
    // on 2000. The caller holds the clip's lock and has checked that its data is loaded.
    clip.data_[size_t(index % clip.samples())] = v;
}

void AudioMixCore::Record(int64_t frames) {
    for (auto& [name, r] : recordings) {
        if (!r.recording || !r.synthetic) continue;
        auto sig = synthetic.find(name);
        MicrophoneSignal signal = sig != synthetic.end() ? sig->second : MicrophoneSignal{};
        const int64_t len = r.clip->samples();
        // Counted from the recording's start rather than added up per block, so rounding never
        // builds up. After 48000 clock frames a 16000 Hz recording has 16000 samples due.
        int64_t total = (dspFrames - r.startDsp) * r.frequency / kRate;
        // For a ring of 16000 samples with 8000 written and 40000 due, writing begins at 24000.
        if (!r.loop) total = std::min(total, len);
        // Only the last clip's worth of a long jump survives in the ring.
        int64_t from = std::max(r.written, total - len);
        {
            std::lock_guard lock(r.clip->mu_);
            if (r.clip->state_ == AudioDataLoadState::Loaded)
                for (int64_t k = from; k < total; ++k)
                    WriteRing(*r.clip, k, signal.Sample(k, r.frequency));
        }
        r.written = total;
        if (!r.loop && r.written >= len) r.recording = false;
    }
}

void AudioMixCore::Capture(const std::string& deviceName, const float* samples, int64_t count) {
    auto it = recordings.find(deviceName);
    if (it == recordings.end() || !it->second.recording) return;
    MicRecording& r = it->second;
    const int64_t len = r.clip->samples();
    // A recording that doesn't loop takes only what fits: with 47500 of 48000 written, 1000 new
    // samples are cut to 500 and the recording ends.
    if (!r.loop) count = std::min(count, len - r.written);
    {
        std::lock_guard lock(r.clip->mu_);
        if (r.clip->state_ == AudioDataLoadState::Loaded)
            for (int64_t i = 0; i < count; ++i)
                WriteRing(*r.clip, r.written + i, samples[i]);
    }
    // Counts samples even when the clip isn't loaded and they were dropped, so the position keeps
    // up with the device.
    r.written += count;
    if (!r.loop && r.written >= len) r.recording = false;
}

}  // namespace engine
