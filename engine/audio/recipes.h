#pragma once
// Recipes of the synthesized clips, chosen from a clip's name: short effects by keyword (or by a
// hash of the name), songs for music names, and loop layers of an exact length that share one
// key, tempo grid and chord progression so any of them play well together.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::recipes {

// Lower-case name and its words (split at non-letters and at lower-to-upper changes).
struct NameWords {
    explicit NameWords(std::string_view name);
    bool Has(std::string_view fragment) const;  // substring of the lower-case name
    bool Word(std::string_view word) const;     // a whole word
    std::string lower;
    std::vector<std::string> words;
};

enum class Effect {
    Click,
    Pop,
    Ding,
    Buzz,
    Whoosh,
    Win,
    Lose,
    Coin,
    Boom,
    Shot,
    Thud,
    Sparkle,
    Note,
    Generic
};

struct EffectPlan {
    Effect kind = Effect::Generic;
    int64_t frames = 0;
    uint64_t seed = 0;
    float note = 0;  // MIDI note of a solfege name
};
EffectPlan PlanEffect(std::string_view name);
std::vector<float> RenderEffect(const EffectPlan& plan);  // mono

enum class Role { Drums, Bass, Chords, Lead, Voice, Perc };

struct LoopPlan {
    bool song = false;  // a full arrangement rather than one layer
    Role role = Role::Drums;
    int64_t frames = 0;
    int beats = 8;
    uint64_t seed = 0;
};
// Music names: background tracks, home and menu themes, loops, songs.
bool IsMusicName(std::string_view name);
// frames <= 0: the song's own length (16 beats at its tempo).
LoopPlan PlanSong(std::string_view name, int64_t frames);
LoopPlan PlanLayer(std::string_view name, int64_t frames);
std::vector<float> RenderLoop(const LoopPlan& plan);  // stereo

}  // namespace engine::recipes
