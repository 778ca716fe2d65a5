/*
 * Keeps each pulse twice, as an enum value in the played list and as a named entry in the call
 * log.
 */
#include "engine/device/haptics.h"
#include "engine/core/stand_in.h"

#include <string>

namespace engine {
namespace {
struct World {
    std::vector<HapticImpact> played;
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;
}  // namespace

void Haptics::Play(HapticImpact impact) {
    W().played.push_back(impact);
    W().calls.Add("Play " + std::string(Name(impact)));
}

const std::vector<HapticImpact>& Haptics::Played() {
    return W().played;
}

std::string_view Haptics::Name(HapticImpact impact) {
    // Anything but Light reads as "Medium", so a value added to the enum needs its own branch.
    return impact == HapticImpact::Light ? "Light" : "Medium";
}

CallLog& Haptics::Calls() {
    return W().calls;
}

void Haptics::Reset() {
    StandIn<World>::Reset();
}

}  // namespace engine
