/*
 * Keeps an ordered list of sorting layer names for the current engine, where a layer's id is its
 * index and also its sorting value, and unknown names or ids fall back to Default at 0.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct Layers {
    std::vector<std::string> names{"Default"};
};
std::vector<std::string>& L() {
    return Engine::CurrentLocal<Layers>().names;
}
}  // namespace

int SortingLayer::Add(const std::string& name) {
    auto& l = L();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return int(it - l.begin());
    // Only appended, never inserted, so ids already stored in renderers stay right.
    l.push_back(name);
    return int(l.size()) - 1;
}

int SortingLayer::NameToID(const std::string& name) {
    auto& l = L();
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) {
        Log::Warningf("sorting layer \"", name, "\" is not defined; using Default");
        return 0;
    }
    return int(it - l.begin());
}

std::string SortingLayer::IDToName(int id) {
    auto& l = L();
    return id >= 0 && size_t(id) < l.size() ? l[size_t(id)] : std::string("Default");
}

int SortingLayer::GetLayerValueFromID(int id) {
    return id >= 0 && size_t(id) < L().size() ? id : 0;
}
int SortingLayer::GetLayerValueFromName(const std::string& name) {
    return NameToID(name);
}
std::vector<std::string> SortingLayer::layers() {
    return L();
}
void SortingLayer::Reset() {
    // Ids above 0 stored before this read as Default until layers are added again.
    L() = {"Default"};
}

}  // namespace engine
