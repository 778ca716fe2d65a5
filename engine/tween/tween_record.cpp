/*
 * Works out how long a record plays over all its loops and restores it to its default state.
 */
#include "engine/tween/tween_record.h"

#include <limits>

namespace engine::tween_detail {

float Record::FullLength() const {
    float one = kind == Kind::Sequence ? (seq ? seq->length : 0) : duration;
    // Tested before the loops, so an endless tween of no length gives 0, not infinity.
    if (one <= 0) return 0;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return one * float(loops);
}

void Record::Reset() {
    *this = Record();
}

}  // namespace engine::tween_detail
