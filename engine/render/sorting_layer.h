#pragma once
// Named sorting layers, drawn in the order they were added ("Default" is always there).
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
  public:
    // Adds a layer after the existing ones (or returns the id of an existing one).
    static int Add(const std::string& name);
    static int NameToID(const std::string& name);  // 0 (Default) when unknown
    static std::string IDToName(int id);
    // Position in the drawing order.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(const std::string& name);
    static std::vector<std::string> layers();
    static void Reset();  // back to just "Default"
};

}  // namespace engine
