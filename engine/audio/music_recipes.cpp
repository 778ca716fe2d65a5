// Music loops. Every note is placed on a grid of 16th steps that divides the loop's exact frame
// count, and writes past the end wrap to the start, so a loop repeats without a seam. Layers use
// one key and chord progression; a song picks its own.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/recipes.h"
#include "engine/audio/synth.h"

namespace engine::recipes {
namespace {

using synth::Buffer;
using synth::kRate;
using synth::MidiHz;
using synth::Rng;
using synth::Tone;
using synth::Wave;

using Chord = std::array<int, 3>;  // MIDI notes around middle C

// Chords of C major; layers all use vi-IV-I-V so that any of them sound together.
constexpr Chord kI{60, 64, 67}, kIii{64, 67, 71}, kIV{65, 69, 72}, kV{67, 71, 74}, kVi{69, 72, 76};
constexpr std::array<Chord, 4> kLayerProgression{kVi, kIV, kI, kV};
constexpr std::array<std::array<Chord, 4>, 4> kSongProgressions{{
    {kVi, kIV, kI, kV},
    {kI, kV, kVi, kIV},
    {kIV, kV, kIii, kVi},
    {kI, kVi, kIV, kV},
}};

// Moves a note by octaves into [lo, lo + 12).
int Into(int note, int lo) {
    while (note < lo)
        note += 12;
    while (note >= lo + 12)
        note -= 12;
    return note;
}

// Places steps in time and picks their pitches. steps has to be positive, since the methods divide
// by it; RenderLoop sets it to four a beat.
struct Grid {
    int64_t frames;
    int beats;
    int steps;  // 16ths
    std::array<Chord, 4> chords;
    int transpose = 0;

    // Multiplies before it divides, so rounding does not pile up from step to step: with 1000
    // frames and 16 steps, step 3 starts at 187 and step 16 lands on exactly 1000, the seam.
    int64_t At(int step) const { return int64_t(step) * frames / steps; }
    int64_t Len(double stepCount) const { return int64_t(stepCount * double(frames) / steps); }
    const Chord& ChordAt(int step) const {
        // From four beats up, the four chords share the loop evenly: with 32 steps, step 9 gives 9
        // * 4 / 32 = 1, the second chord. Shorter loops stay on the first. step has to be below
        // steps, or the index can run past the array.
        int n = beats >= 4 ? 4 : 1;
        return chords[size_t(step * n / steps)];
    }
    // Transposes before the fold into the octave from lo, so a change of key keeps the part in its
    // register. Tones fold one by one, which can reorder them: 60, 64, 67 with lo 62 become 72,
    // 64, 67.
    int Note(int step, int tone, int lo) const {
        return Into(ChordAt(step)[size_t(tone % 3)] + transpose, lo);
    }
    float StepSeconds() const { return float(double(frames) / steps / kRate); }
};

int BeatsFor(int64_t frames) {
    // About 100 beats a minute; whole bars once the loop holds one.
    int beats = std::max(1, int(std::lround(double(frames) / kRate / 0.6)));
    // Rounds to the nearest multiple of four. A loop of 10 s has 10 / 0.6, about 17 beats, and
    // ends up with 16; 6 beats become 8. Below four beats the count stays.
    if (beats >= 4) beats = std::max(1, int(std::lround(beats / 4.0))) * 4;
    return beats;
}

void Drums(Buffer& b, const Grid& g, Rng& r, int variant, float amp) {
    static const std::vector<int> kKicks[] = {{0, 8},        {0, 4, 8, 12}, {0, 7, 10},
                                              {0, 3, 8, 11}, {0, 6, 8},     {0, 10}};
    const auto& kicks = kKicks[variant % 6];
    const float tune = r.Range(0.85f, 1.2f);
    bool clap = (variant / 6) % 2 == 1;
    bool sixteenths = r.Below(3) == 0;
    for (int s = 0; s < g.steps; ++s) {
        int inBar = s % 16;
        if (std::find(kicks.begin(), kicks.end(), inBar) != kicks.end())
            synth::Kick(b, g.At(s), amp, tune);
        if (inBar == 4 || inBar == 12) {
            if (clap)
                synth::Clap(b, g.At(s), amp * 0.5f, r);
            else
                synth::Snare(b, g.At(s), amp * 0.55f, r);
        }
        if (sixteenths || inBar % 2 == 0) {
            float accent = inBar % 4 == 2 ? 0.35f : 0.2f;
            synth::Hat(b, g.At(s), amp * accent, inBar == 14 && variant % 3 == 0, 0.3f, r);
        }
    }
    // A short fill closing loops of more than one bar.
    if (g.steps >= 32 && variant % 2 == 0) {
        synth::Snare(b, g.At(g.steps - 2), amp * 0.35f, r);
        synth::Snare(b, g.At(g.steps - 1), amp * 0.45f, r);
    }
}

void Bass(Buffer& b, const Grid& g, Rng& r, int variant, float amp) {
    Tone t;
    if (variant % 2 == 0) {
        t.wave = Wave::Saw;
        t.cutoff = 350;
        t.cutoffEnv = 1400;
        t.resonance = 1.2f;
    } else {
        t.wave = Wave::Square;
        t.cutoff = 700;
        t.cutoffEnv = 600;
    }
    t.decay = 0.12f;
    t.sustain = 0.55f;
    t.release = 0.04f;
    struct Hit {
        int step;
        double len;
        int octave;
    };
    static const std::vector<Hit> kPatterns[] = {
        {{0, 1.6, 0},
         {2, 1.6, 0},
         {4, 1.6, 0},
         {6, 1.6, 0},
         {8, 1.6, 0},
         {10, 1.6, 0},
         {12, 1.6, 0},
         {14, 1.6, 0}},
        {{0, 1.5, 0},
         {2, 1.5, 1},
         {4, 1.5, 0},
         {6, 1.5, 1},
         {8, 1.5, 0},
         {10, 1.5, 1},
         {12, 1.5, 0},
         {14, 1.5, 1}},
        {{0, 2.8, 0}, {3, 2.0, 0}, {6, 1.8, 0}, {8, 2.8, 0}, {11, 1.8, 0}, {14, 1.6, 1}},
        {{0, 7.5, 0}, {8, 5.5, 0}, {14, 1.5, 1}},
        {{0, 0.8, 0},
         {1, 0.8, 1},
         {4, 0.8, 0},
         {6, 0.8, 0},
         {8, 0.8, 0},
         {9, 0.8, 1},
         {12, 0.8, 0},
         {14, 0.8, 1}},
    };
    // The digits of variant are separate choices: its parity set the waveform above, the next one
    // of five picks the pattern and the last the register. 13 gives square, pattern 1 and low 40.
    const auto& pattern = kPatterns[(variant / 2) % 5];
    const int low = (variant / 10) % 2 ? 40 : 33;
    for (int bar = 0; bar * 16 < g.steps || bar == 0; ++bar) {
        for (const Hit& h : pattern) {
            // A loop under one bar squeezes the pattern into its steps: with 8 steps the hit at 14
            // moves to 14 * 8 / 16 = 7. Several hits can then share a step, and their notes add
            // up.
            int s = bar * 16 + h.step * std::min(g.steps, 16) / 16;
            if (s >= g.steps) continue;
            int note = g.Note(s, 0, low) + 12 * h.octave;
            Note(b, g.At(s), g.Len(h.len), MidiHz(float(note)), amp, 0, t, r);
        }
        if (g.steps < 16) break;
    }
}

void Chords(Buffer& b, const Grid& g, Rng& r, int variant, float amp) {
    int per = g.beats >= 4 ? g.steps / 4 : g.steps;  // steps of one chord
    static const int kLows[] = {52, 55, 58};
    const int low = kLows[(variant / 3) % 3];
    static const float kPans[] = {-0.5f, 0.0f, 0.5f};
    switch (variant % 3) {
        case 0: {  // pad
            Tone t;
            t.wave = Wave::Saw;
            t.detuneCents = 14;
            t.attack = 0.08f;
            t.decay = 1.0f;
            t.sustain = 0.8f;
            t.release = 0.25f;
            t.cutoff = 1500;
            // The hold ends half a step before the next chord, but the release runs on past it, so
            // the pads overlap and the last one wraps into the start.
            for (int s = 0; s < g.steps; s += per)
                for (int v = 0; v < 3; ++v)
                    Note(b, g.At(s), g.Len(per - 0.5), MidiHz(float(g.Note(s, v, low))), amp * 0.5f,
                         kPans[v], t, r);
            break;
        }
        case 1: {  // off-beat stabs
            Tone t;
            t.wave = Wave::Square;
            t.cutoff = 1800;
            t.cutoffEnv = 2000;
            t.decay = 0.08f;
            t.sustain = 0.2f;
            t.release = 0.06f;
            for (int s = 2; s < g.steps; s += 4)
                for (int v = 0; v < 3; ++v)
                    Note(b, g.At(s), g.Len(1), MidiHz(float(g.Note(s, v, low + 5))), amp * 0.45f,
                         kPans[v], t, r);
            break;
        }
        default: {  // electric-piano hits on each half of a chord
            Tone t;
            t.fmRatio = 1.0f;
            t.fmIndex = 1.4f;
            t.decay = 0.6f;
            t.release = 0.2f;
            for (int s = 0; s < g.steps; s += std::max(1, per / 2))
                for (int v = 0; v < 3; ++v)
                    Note(b, g.At(s), g.Len(per / 2.0), MidiHz(float(g.Note(s, v, low))), amp * 0.5f,
                         kPans[v] * 0.6f, t, r);
            break;
        }
    }
}

void Lead(Buffer& b, const Grid& g, Rng& r, int variant, float amp) {
    Tone t;
    t.wave = variant % 2 ? Wave::Square : Wave::Saw;
    t.cutoff = r.Range(800, 2000);
    t.cutoffEnv = r.Range(2000, 4500);
    t.decay = r.Range(0.06f, 0.2f);
    t.sustain = 0.15f;
    t.release = 0.05f;
    bool eighths = (variant / 2) % 2 == 1;
    int shape = (variant / 4) % 4;
    // Which 16ths of a bar sound.
    static const uint16_t kRhythms[] = {0xFFFF, 0xB6B6, 0x9292, 0xDDDD, 0xAAAA, 0xF5F5};
    const uint16_t rhythm = kRhythms[(variant / 16) % 6];
    static const int kLows[] = {62, 69, 74};
    const int low = kLows[(variant / 96) % 3];
    static const int kEchoSteps[] = {3, 2, 6};
    static const int kUp[] = {0, 1, 2, 3}, kDown[] = {3, 2, 1, 0}, kUpDown[] = {0, 1, 2, 3, 2, 1};
    int walk = 0;
    // i counts the notes that sound rather than the steps, so a rest does not skip a tone of the
    // shape.
    for (int s = 0, i = 0; s < g.steps; s += eighths ? 2 : 1) {
        // The top bit is the first 16th: 0x9292 is 1001 0010 twice, so steps 0, 3, 6, 8, 11 and 14
        // sound. In eighths the odd steps are not visited, so 0xAAAA plays the same as 0xFFFF
        // there.
        if (!(rhythm >> (15 - s % 16) & 1)) continue;
        int idx;
        if (shape == 0)
            idx = kUp[i % 4];
        else if (shape == 1)
            idx = kDown[i % 4];
        else if (shape == 2)
            idx = kUpDown[i % 6];
        else
            idx = walk = std::clamp(walk + (r.Below(3) - 1), 0, 3);
        int note = g.Note(s, idx % 3, low) + (idx == 3 ? 12 : 0);
        float pan = (i % 2 ? 0.25f : -0.25f);
        Note(b, g.At(s), g.Len(eighths ? 1.5 : 0.8), MidiHz(float(note)), amp * 0.5f, pan, t, r);
        ++i;
    }
    // The delay is a whole number of steps, so echoes stay on the grid. Echo acts on the whole
    // buffer: in a song, where this layer comes last, the drums, bass and chords are repeated too.
    b.Echo(g.At(kEchoSteps[r.Below(3)]), 0.3f, 2);
}

void Voice(Buffer& b, const Grid& g, Rng& r, int variant, float amp) {
    // A sung "ah" (or "oh", "eh", "oo"): a buzzing source through two formant filters.
    static const float kFormants[][2] = {{730, 1090}, {570, 840}, {530, 1840}, {300, 870}};
    const float* fm = kFormants[variant % 4];
    // Notes are collected in mono first, so the two filters run over the whole phrase instead of
    // once a note. It wraps like b, which carries the tail of the last note to the start.
    Buffer dry(g.frames, 1, true);
    Tone t;
    t.wave = Wave::Saw;
    t.attack = 0.05f;
    t.decay = 0.5f;
    t.sustain = 0.8f;
    t.release = 0.12f;
    t.vibratoHz = 5.5f;
    t.vibratoSemis = 0.25f;
    int noteSteps = g.steps >= 16 ? 4 : std::max(1, g.steps / 2);
    for (int s = 0; s < g.steps; s += noteSteps) {
        if (r.Below(5) == 0) continue;  // a breath
        int tone = r.Below(3);
        double len = noteSteps * (r.Below(3) == 0 ? 0.5 : 0.9);
        Note(dry, g.At(s), g.Len(len), MidiHz(float(g.Note(s, tone, 64))), 1.0f, 0, t, r);
    }
    std::vector<float> src = dry.Take();
    synth::Filter f1, f2;
    f1.Set(fm[0], 6.0f);
    f2.Set(fm[1], 8.0f);
    // Two passes: the first settles the filters on the loop's end, so the start matches it.
    for (int pass = 0; pass < 2; ++pass)
        for (int64_t i = 0; i < g.frames; ++i) {
            float x = src[size_t(i)];
            float y = f1.Process(x).band + 0.6f * f2.Process(x).band;
            if (pass == 1) b.Add(i, y * amp, 0.1f);
        }
    b.Echo(g.At(6), 0.25f, 2);
}

void Perc(Buffer& b, const Grid& g, Rng& r, int variant, float amp) {
    if (variant % 2 == 0) {  // shaker and claps
        for (int s = 0; s < g.steps; ++s) {
            float accent = s % 2 ? 0.5f : 0.9f;
            synth::Shaker(b, g.At(s), amp * accent, s % 4 < 2 ? 0.4f : -0.4f, r);
            if (s % 16 == 4 || s % 16 == 12) synth::Clap(b, g.At(s), amp * 0.6f, r);
        }
    } else {  // scratches: quick noise sweeps on a syncopated figure
        static const int kHits[] = {0, 3, 6, 8, 11, 14};
        for (int bar = 0; bar * 16 < std::max(g.steps, 16); ++bar)
            for (int h : kHits) {
                int s = bar * 16 + h;
                if (s >= g.steps) continue;
                // Over the hits h / 3 is 0, 1, 2, 2, 3 and 4, so they sweep up, down, up, up,
                // down, up.
                bool up = (h / 3) % 2 == 0;
                synth::NoiseSweep(b, g.At(s), g.Len(1.6), up ? 500 : 3000, up ? 3000 : 500, 4.0f,
                                  amp * 2.5f, up ? 0.3f : -0.3f, r);
            }
    }
}

// The first group that matches wins, so order matters for names with several keywords: "bass_drum"
// becomes Bass and "synth_pad" Chords.
Role RoleFromName(const NameWords& w, Rng& r) {
    auto any = [&](std::initializer_list<const char*> frags) {
        for (const char* f : frags)
            if (w.Has(f)) return true;
        return false;
    };
    if (any({"bass"})) return Role::Bass;
    // "tom" has to be a whole word, as it would otherwise be found inside "custom" or "bottom".
    if (any({"drum", "kick", "beat", "snare"}) || w.Word("tom")) return Role::Drums;
    if (any({"voice", "vox", "sing", "choir", "vocal"})) return Role::Voice;
    if (any({"perc", "hat", "shake", "clap", "scratch", "rim"})) return Role::Perc;
    if (any({"chord", "pad", "piano", "harmony", "keys"})) return Role::Chords;
    if (any({"lead", "melody", "synth", "arp", "trill"})) return Role::Lead;
    // Without a keyword the role is drawn. r is seeded from the name, so the same name keeps its
    // role. The 6 has to match the number of roles.
    return Role(r.Below(6));
}

}  // namespace

bool IsMusicName(std::string_view name) {
    NameWords w(name);
    static const char* const kFrags[] = {"music", "loop", "theme", "song", "track", "gameplay"};
    for (const char* f : kFrags)
        if (w.Has(f)) return true;
    // These have to be whole words, as fragments would match too much: "homerun" holds "home" but
    // is a single word, while "HomeRun" splits and counts as music.
    return w.Word("bg") || w.Word("bgm") || w.Word("home") || w.Word("menu");
}

// A given length fixes the frames and the beats are fitted to it; without one, 16 beats at a tempo
// drawn from the name's hash fix the frames. At 96 beats a minute that is 10 s.
LoopPlan PlanSong(std::string_view name, int64_t frames) {
    LoopPlan p;
    p.song = true;
    p.seed = synth::Hash(name);
    if (frames <= 0) {
        Rng r(p.seed);
        double bpm = 92 + r.Below(25);
        p.beats = 16;
        frames = int64_t(std::llround(16 * 60.0 / bpm * kRate));
    } else {
        p.beats = BeatsFor(frames);
    }
    p.frames = frames;
    return p;
}

LoopPlan PlanLayer(std::string_view name, int64_t frames) {
    LoopPlan p;
    p.seed = synth::Hash(name);
    Rng r(p.seed);
    p.role = RoleFromName(NameWords(name), r);
    p.frames = std::max<int64_t>(frames, 1);
    p.beats = BeatsFor(p.frames);
    return p;
}

std::vector<float> RenderLoop(const LoopPlan& p) {
    Buffer b(p.frames, 2, true);
    // The planners seed their generators with p.seed itself, so another seed here avoids repeating
    // their draws. The layers below share r: a draw added or moved changes whatever is drawn after
    // it for the same name.
    Rng r(p.seed ^ 0x9e3779b97f4a7c15ull);
    Grid g{p.frames, p.beats, p.beats * 4, kLayerProgression};
    // The remainder is taken on an unsigned value before the cast, so variant is 0 to 1023 and its
    // remainders can index tables.
    int variant = int(r.Next() % 1024);
    if (p.song) {
        static const int kKeys[] = {0, 2, -3, 5, -5};
        g.chords = kSongProgressions[size_t(r.Below(4))];
        g.transpose = kKeys[r.Below(5)];
        // Each layer gets a different quotient, so their choices do not move together: 100 gives
        // 100, 33, 14 and 9.
        Drums(b, g, r, variant, 0.7f);
        Bass(b, g, r, variant / 3, 0.45f);
        Chords(b, g, r, variant / 7, 0.45f);
        // At most 1023 / 11 = 93 here, under the 96 at which Lead changes register, so songs keep
        // its low at 62.
        Lead(b, g, r, variant / 11, 0.35f);
        b.Normalize(0.45f);
        return b.Take();
    }
    switch (p.role) {
        case Role::Drums:
            Drums(b, g, r, variant, 1.0f);
            break;
        case Role::Bass:
            Bass(b, g, r, variant, 1.0f);
            break;
        case Role::Chords:
            Chords(b, g, r, variant, 1.0f);
            break;
        case Role::Lead:
            Lead(b, g, r, variant, 1.0f);
            break;
        case Role::Voice:
            Voice(b, g, r, variant, 1.0f);
            break;
        case Role::Perc:
            Perc(b, g, r, variant, 1.0f);
            break;
    }
    // Lower than a song's peak, which leaves room for layers played together: three stay within
    // 0.9.
    b.Normalize(0.3f);
    return b.Take();
}

}  // namespace engine::recipes
