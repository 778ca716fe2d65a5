// Short effects. Each keyword family has its own sound; a hash of the whole name nudges pitch
// and timing, so two names of one family still differ.
#include <algorithm>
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

// Rounds to the nearest frame, so a product such as 0.09 * i does not lose a frame to
// floating-point error.
int64_t Sec(double s) {
    return int64_t(std::llround(s * kRate));
}

// Notes are MIDI numbers, from 72 for "do" to 84 for "doo" an octave above. None is 0, which
// SolfegeNote returns for no match.
struct Solfege {
    const char* word;
    float note;
};
constexpr Solfege kSolfege[] = {{"do", 72},  {"re", 74}, {"mi", 76}, {"fa", 77}, {"son", 79},
                                {"sol", 79}, {"la", 81}, {"si", 83}, {"ti", 83}, {"doo", 84}};

float SolfegeNote(const NameWords& w) {
    for (const auto& s : kSolfege)
        if (w.Word(s.word)) return s.note;
    return 0;
}

// Fragments match anywhere in the name; those written "=word" only as a whole word, where a
// fragment would also hit unrelated names ("ding" in "loading").
template <size_t N>
bool Any(const NameWords& w, const char* const (&frags)[N]) {
    // f + 1 skips the "=" mark: "=win" needs the whole word "win", so "window" does not match,
    // while "victory" may sit anywhere.
    for (const char* f : frags)
        if (f[0] == '=' ? w.Word(f + 1) : w.Has(f)) return true;
    return false;
}

// The order of the tests settles names that fit several families: "coin_drop" is a Coin, not a
// Thud, because coins are tested first. Solfege words come before everything else. Moving a test
// or adding a fragment can therefore change the sound of existing names.
Effect Classify(const NameWords& w) {
    static const char* const win[] = {"=win",      "=winner", "victory",
                                      "stagedone", "success", "complete"};
    static const char* const lose[] = {"lose", "fail", "gameover", "game_over", "defeat"};
    static const char* const wrong[] = {"wrong", "error", "=miss", "buzz", "deny", "invalid"};
    static const char* const coin[] = {"coin", "money", "cash", "reward"};
    static const char* const pop[] = {"pop", "bubble", "balloon", "blop"};
    static const char* const ding[] = {"=ding",   "bell",    "message", "notif",
                                       "correct", "perfect", "=right",  "chime"};
    static const char* const whoosh[] = {"whoosh", "swipe", "swish", "slash", "swing",
                                         "arrow",  "throw", "=wind", "swoosh"};
    static const char* const boom[] = {"bomb", "boom", "explo", "crash", "blast"};
    static const char* const shot[] = {"shoot", "shot", "pistol", "=gun", "=awm", "=fire"};
    static const char* const click[] = {"=tap", "button", "click", "touch", "select", "=tick"};
    static const char* const thud[] = {"drop",  "=put", "land",   "wood",  "block", "thud",
                                       "punch", "nail", "hammer", "=head", "knock", "=hit"};
    static const char* const sparkle[] = {"magic", "grow",  "sparkle", "=star",
                                          "shine", "build", "clean",   "twinkle"};
    if (SolfegeNote(w) > 0) return Effect::Note;
    if (Any(w, win)) return Effect::Win;
    if (Any(w, lose)) return Effect::Lose;
    if (Any(w, wrong)) return Effect::Buzz;
    if (Any(w, coin)) return Effect::Coin;
    if (Any(w, pop)) return Effect::Pop;
    if (Any(w, ding)) return Effect::Ding;
    if (Any(w, whoosh)) return Effect::Whoosh;
    if (Any(w, boom)) return Effect::Boom;
    if (Any(w, shot)) return Effect::Shot;
    if (Any(w, click)) return Effect::Click;
    if (Any(w, thud)) return Effect::Thud;
    if (Any(w, sparkle)) return Effect::Sparkle;
    return Effect::Generic;
}

// Only Whoosh and Generic draw from the generator; the other lengths are fixed. RenderEffect
// places its notes by absolute times, so shortening a length here can cut off the end of that
// effect.
double Seconds(Effect e, Rng& r) {
    switch (e) {
        case Effect::Click:
            return 0.08;
        case Effect::Pop:
            return 0.18;
        case Effect::Ding:
            return 1.2;
        case Effect::Buzz:
            return 0.45;
        case Effect::Whoosh:
            return r.Range(0.35, 0.55);
        case Effect::Win:
            return 1.5;
        case Effect::Lose:
            return 2.0;
        case Effect::Coin:
            return 0.5;
        case Effect::Boom:
            return 1.0;
        case Effect::Shot:
            return 0.35;
        case Effect::Thud:
            return 0.3;
        case Effect::Sparkle:
            return 1.1;
        case Effect::Note:
            return 1.6;
        case Effect::Generic:
            return r.Range(0.25, 0.7);
    }
    return 0.5;
}

// A major pentatonic degree, so the hashed effects stay consonant with each other.
float PentatonicNote(Rng& r, int lowOctave, int octaves) {
    static const int kDeg[] = {0, 2, 4, 7, 9};
    // An octave is 12 MIDI notes, so lowOctave 6 with 2 octaves gives notes from 72 to 84 + 9 =
    // 93.
    return float(12 * (lowOctave + r.Below(octaves)) + kDeg[r.Below(5)]);
}

// Draws a base note, then one of six shapes. The shapes place their notes by fractions of the
// buffer length, because that length varies from name to name.
void Generic(Buffer& b, Rng& r, float tune) {
    const float base = PentatonicNote(r, 6, 2);
    const int64_t len = b.frames();
    Tone t;
    switch (r.Below(6)) {
        case 0: {  // two plucked notes, up
            t.wave = Wave::Triangle;
            t.decay = 0.12f;
            t.cutoff = 2500;
            t.cutoffEnv = 3000;
            Note(b, 0, 1, MidiHz(base) * tune, 0.8f, 0, t, r);
            // The second note enters a third of the way in, 7 semitones (a fifth) above the first.
            Note(b, len / 3, 1, MidiHz(base + 7) * tune, 0.8f, 0, t, r);
            break;
        }
        case 1: {  // two plucked notes, down
            t.wave = Wave::Square;
            t.decay = 0.1f;
            t.cutoff = 1800;
            t.cutoffEnv = 2500;
            Note(b, 0, 1, MidiHz(base + 5) * tune, 0.6f, 0, t, r);
            Note(b, len / 3, 1, MidiHz(base) * tune, 0.6f, 0, t, r);
            break;
        }
        case 2: {  // rising chirp
            t.decay = 0.08f;
            // The offset is where the glide starts: -12 begins an octave below the note and rises
            // to it, while the +5 of the default shape begins above and falls.
            t.glideSemis = -12;
            t.glideTime = 0.05f;
            Note(b, 0, len / 2, MidiHz(base) * tune, 0.9f, 0, t, r);
            break;
        }
        case 3: {  // bell
            t.fmRatio = r.Below(2) ? 3.5f : 1.4f;
            t.fmIndex = 2.0f;
            // Ties the decay to the length of the buffer, a quarter of it: 0.4 s of sound gets a
            // decay of 0.1 s.
            t.decay = float(len) / kRate / 4.0f;
            Note(b, 0, 1, MidiHz(base - 12) * tune, 0.8f, 0, t, r);
            break;
        }
        case 4: {  // marimba triplet
            t.wave = Wave::Sine;
            t.decay = 0.07f;
            t.fmRatio = 4.0f;
            t.fmIndex = 0.8f;
            // The notes start at 0, a quarter and half of the buffer and climb 4 semitones each,
            // from base - 12 to base - 4.
            for (int i = 0; i < 3; ++i)
                Note(b, len * i / 4, 1, MidiHz(base - 12 + 4 * i) * tune, 0.7f, 0, t, r);
            break;
        }
        default: {  // soft square blip with a falling glide
            t.wave = Wave::Square;
            t.decay = 0.09f;
            t.cutoff = 1500;
            t.glideSemis = 5;
            t.glideTime = 0.03f;
            Note(b, 0, len / 3, MidiHz(base - 12) * tune, 0.6f, 0, t, r);
            break;
        }
    }
}

// Lays a low kick under noise from the filter's low output. The noise grows darker and quieter as
// it dies away, while the kick gives the weight.
void Boom(Buffer& b, Rng& r, float tune) {
    synth::Kick(b, 0, 1.0f, 0.6f * tune);
    synth::Filter f;
    for (int64_t i = 0; i < b.frames(); ++i) {
        double s = double(i) / kRate;
        // The cutoff falls from 1800 Hz at the start to about 789 Hz after 0.12 s and on towards
        // 200 Hz. It is refreshed every 16 frames only, which spares the exp and the filter setup
        // on the frames between.
        if ((i & 15) == 0) f.Set(float(200 + 1600 * std::exp(-s / 0.12)), 0.6f);
        // The gain is down to e^-4, about 0.018, at the end of the one-second buffer, so little is
        // left to cut off.
        b.Add(i, f.Process(r.Signed()).low * float(std::exp(-s / 0.25)) * 1.6f);
    }
}

// Sharper than Boom: the kick is tuned higher, and the noise comes from the filter's high output
// at a fixed cutoff. It fades to about 0.37 of its level in 35 ms.
void Shot(Buffer& b, Rng& r, float tune) {
    synth::Kick(b, 0, 0.6f, 1.6f * tune);
    synth::Filter f;
    f.Set(1800 * tune, 0.7f);
    for (int64_t i = 0; i < b.frames(); ++i) {
        double s = double(i) / kRate;
        b.Add(i, f.Process(r.Signed()).high * float(std::exp(-s / 0.035)) * 1.2f);
    }
}

}  // namespace

// Settles kind, note, seed and length from the name alone without rendering a sample. The seed is
// a hash of the whole name, so names of one family get their own variations.
EffectPlan PlanEffect(std::string_view name) {
    NameWords w(name);
    EffectPlan p;
    p.seed = synth::Hash(name);
    p.kind = Classify(w);
    // Nonzero exactly when kind is Note, since Classify makes the same test first; RenderEffect
    // relies on that to read the pitch.
    p.note = SolfegeNote(w);
    Rng r(p.seed);
    p.frames = Sec(Seconds(p.kind, r));
    return p;
}

std::vector<float> RenderEffect(const EffectPlan& p) {
    Buffer b(p.frames, 1, false);
    // The changed seed gives the rendering a sequence of its own, apart from the one that chose
    // the length. The draws below follow in order, so an added or removed draw shifts the later
    // ones and changes how existing names sound.
    Rng r(p.seed ^ 0x5bd1e995ull);
    // For a draw from 0 to 1 this runs from 0.96 to 1.04, about 0.7 of a semitone either way.
    const float tune = 1.0f + 0.08f * (r.Uniform() - 0.5f);
    const int64_t len = b.frames();
    Tone t;
    switch (p.kind) {
        case Effect::Click: {
            t.attack = 0.0005f;
            t.decay = 0.016f;
            t.glideSemis = 7;
            t.glideTime = 0.005f;
            float f = 1400 * tune;
            Note(b, 0, 1, f, 0.9f, 0, t, r);
            Tone h;
            h.attack = 0.0005f;
            h.decay = 0.007f;
            // A quieter, shorter overtone just off the octave: at tune 1 it sounds at 2814 Hz over
            // 1400 Hz.
            Note(b, 0, 1, f * 2.01f, 0.3f, 0, h, r);
            break;
        }
        case Effect::Pop: {
            t.attack = 0.001f;
            t.decay = 0.05f;
            // Starts 14 semitones up, near 1347 Hz at tune 1, and drops to 600 Hz within 15 ms.
            t.glideSemis = 14;
            t.glideTime = 0.015f;
            Note(b, 0, 1, 600 * tune, 1.0f, 0, t, r);
            break;
        }
        case Effect::Ding: {
            // A ratio that is not a whole number gives inharmonic partials, which the ear takes
            // for a bell. The plain tone an octave up adds a clear top.
            t.fmRatio = 3.5f;
            t.fmIndex = 2.2f;
            t.decay = 0.35f;
            float f = MidiHz(88) * tune;
            Note(b, 0, 1, f, 0.8f, 0, t, r);
            Tone o;
            o.decay = 0.2f;
            Note(b, 0, 1, f * 2, 0.25f, 0, o, r);
            break;
        }
        case Effect::Buzz: {
            t.wave = Wave::Square;
            t.detuneCents = 35;
            t.cutoff = 1200;
            t.decay = 0.1f;
            t.sustain = 0.8f;
            t.release = 0.02f;
            // Two blasts, at 0 to 0.14 s and 0.19 to 0.37 s, the second about a semitone lower;
            // both end inside the 0.45 s buffer.
            Note(b, 0, Sec(0.14), 150 * tune, 0.7f, 0, t, r);
            Note(b, Sec(0.19), Sec(0.18), 141 * tune, 0.7f, 0, t, r);
            break;
        }
        case Effect::Whoosh: {
            // The name's seed picks the direction, so some names sweep up and others down between
            // the same two frequencies.
            bool up = r.Below(2) == 0;
            synth::NoiseSweep(b, 0, len, up ? 350 : 2600, up ? 2600 : 350, 1.3f, 2.0f, 0, r);
            break;
        }
        case Effect::Win: {
            static const int kArp[] = {0, 4, 7, 12};
            static const int kKeys[] = {0, 2, 5, 7};
            int key = 72 + kKeys[r.Below(4)];
            t.wave = Wave::Square;
            t.detuneCents = 8;
            t.cutoff = 2500;
            t.cutoffEnv = 2000;
            t.decay = 0.15f;
            t.sustain = 0.35f;
            t.release = 0.12f;
            // A major chord climbs to the octave, one note every 0.09 s. The last starts at 0.27 s
            // and is held to 0.82 s, well inside the 1.5 s buffer.
            for (int i = 0; i < 4; ++i) {
                int64_t at = Sec(0.09 * i);
                int64_t hold = i < 3 ? Sec(0.08) : Sec(0.55);
                Note(b, at, hold, MidiHz(float(key + kArp[i])) * tune, 0.5f, 0, t, r);
            }
            Tone bell;
            bell.fmRatio = 3.5f;
            bell.fmIndex = 1.5f;
            bell.decay = 0.3f;
            // The bells enter with the last arpeggio note, an octave and a fifth above it.
            Note(b, Sec(0.27), 1, MidiHz(float(key + 24)) * tune, 0.3f, 0, bell, r);
            Note(b, Sec(0.27), 1, MidiHz(float(key + 19)) * tune, 0.25f, 0, bell, r);
            break;
        }
        case Effect::Lose: {
            t.wave = Wave::Saw;
            t.cutoff = 600;
            t.cutoffEnv = 1200;
            t.resonance = 1.5f;
            t.decay = 0.12f;
            t.sustain = 0.6f;
            t.release = 0.08f;
            for (int i = 0; i < 4; ++i) {
                // Each note gets a copy of the tone, so the vibrato set for the last one stays out
                // of the shared settings.
                Tone n = t;
                if (i == 3) {
                    n.vibratoHz = 6;
                    n.vibratoSemis = 0.4f;
                }
                int64_t hold = i < 3 ? Sec(0.24) : Sec(0.8);
                // Steps down by semitones from 55 to 52, every 0.3 s. The last note is held from
                // 0.9 to 1.7 s, which leaves room for its release in the 2 s buffer.
                Note(b, Sec(0.3 * i), hold, MidiHz(float(55 - i)) * tune, 0.7f, 0, n, r);
            }
            break;
        }
        case Effect::Coin: {
            t.wave = Wave::Square;
            t.cutoff = 5000;
            t.decay = 0.1f;
            t.sustain = 0.5f;
            t.release = 0.1f;
            // A short note leads straight into a longer one 5 semitones higher. Hold and release
            // end by 0.37 s of the 0.5 s buffer.
            Note(b, 0, Sec(0.07), MidiHz(83) * tune, 0.5f, 0, t, r);
            Note(b, Sec(0.07), Sec(0.2), MidiHz(88) * tune, 0.5f, 0, t, r);
            break;
        }
        case Effect::Boom:
            Boom(b, r, tune);
            break;
        case Effect::Shot:
            Shot(b, r, tune);
            break;
        case Effect::Thud: {
            synth::Kick(b, 0, 1.0f, 0.8f * tune);
            // A brief filtered noise tick marks the impact on top of the kick's low body.
            Tone n;
            n.noise = 1.0f;
            n.cutoff = 900;
            n.decay = 0.012f;
            Note(b, 0, 1, 100, 0.6f, 0, n, r);
            break;
        }
        case Effect::Sparkle: {
            Tone bell;
            bell.fmRatio = 3.5f;
            bell.fmIndex = 1.2f;
            bell.decay = 0.18f;
            float base = PentatonicNote(r, 6, 1);
            static const int kUp[] = {0, 2, 4, 7, 9, 12};
            for (int i = 0; i < 6; ++i)
                Note(b, Sec(0.06 * i), 1, MidiHz(base + kUp[i]) * tune, 0.45f, 0, bell, r);
            // Must follow the loop, since it works on what the notes have already put in the
            // buffer.
            b.Echo(Sec(0.12), 0.35f, 2);
            break;
        }
        case Effect::Note: {
            // Exact pitch; only the timbre follows the name.
            t.wave = Wave::Triangle;
            t.decay = 0.45f;
            t.cutoff = 2500;
            t.cutoffEnv = 3000;
            Note(b, 0, 1, MidiHz(p.note), 0.8f, 0, t, r);
            Tone o;
            o.decay = 0.25f;
            // The octave above is mixed in at 0.15 to 0.35, drawn from the seed, so two names with
            // one note differ in colour but not in pitch.
            Note(b, 0, 1, MidiHz(p.note + 12), 0.15f + 0.2f * r.Uniform(), 0, o, r);
            break;
        }
        case Effect::Generic:
            Generic(b, r, tune);
            break;
    }
    // The 5 ms fade brings the end to silence, so a sound still ringing there does not click.
    // Levelling comes after it and so works on the finished signal, which evens out the families'
    // different gains.
    b.FadeOut(Sec(0.005));
    b.Normalize(0.7f);
    return b.Take();
}

}  // namespace engine::recipes
