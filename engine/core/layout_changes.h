#pragma once
// A count of the changes an interface layout depends on: the hierarchy, activation, components
// and their switches, rectangles and what sizes them, and the local positions of objects a layout
// group places. The layout pass runs again only once the count has moved since it last settled;
// anything unsure marks.
#include <cstdint>

namespace engine {

class LayoutChanges {
  public:
    static void Mark() { ++count_; }
    static uint64_t Count() { return count_; }
    // Writes a field, marking when its value changes.
    template <class T, class U>
    static void Set(T& field, U&& value) {
        const bool changed = !(field == value);
        field = static_cast<U&&>(value);
        if (changed) Mark();
    }

  private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
