/*
 * Counts log entries containing a fragment, once per entry however often it repeats.
 */
#include "engine/device/call_log.h"

namespace engine {

int CallLog::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& e : entries_)
        n += e.find(fragment) != std::string::npos;
    return n;
}

}  // namespace engine
