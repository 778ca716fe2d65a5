#include "engine/device/haptics.h"

#include <string>

namespace engine {
namespace {
std::vector<HapticImpact> g_played;
CallLog g_calls;
}  // namespace

void Haptics::Play(HapticImpact impact) {
    g_played.push_back(impact);
    g_calls.Add("Play " + std::string(Name(impact)));
}

const std::vector<HapticImpact>& Haptics::Played() {
    return g_played;
}

std::string_view Haptics::Name(HapticImpact impact) {
    return impact == HapticImpact::Light ? "Light" : "Medium";
}

CallLog& Haptics::Calls() {
    return g_calls;
}

void Haptics::Reset() {
    g_played.clear();
    g_calls.Clear();
}

}  // namespace engine
