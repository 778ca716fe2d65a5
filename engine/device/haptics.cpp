#include "engine/device/haptics.h"
#include "engine/core/engine.h"

#include <string>

namespace engine {
namespace {
// This engine's copy: a new Engine starts from here.
struct World {
    std::vector<HapticImpact> played;
    CallLog calls;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
}  // namespace

void Haptics::Play(HapticImpact impact) {
    W().played.push_back(impact);
    W().calls.Add("Play " + std::string(Name(impact)));
}

const std::vector<HapticImpact>& Haptics::Played() {
    return W().played;
}

std::string_view Haptics::Name(HapticImpact impact) {
    return impact == HapticImpact::Light ? "Light" : "Medium";
}

CallLog& Haptics::Calls() {
    return W().calls;
}

void Haptics::Reset() {
    W().played.clear();
    W().calls.Clear();
}

}  // namespace engine
