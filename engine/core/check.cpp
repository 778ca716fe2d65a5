#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void CheckFailed(const char* file, int line, const char* condition, std::string_view what) {
    std::string text =
        Log::Concat("check failed at ", file, ":", line, ": ", what, " (", condition, ")");
#ifdef NDEBUG
    Log::Error(text);
#else
    // Straight to stderr: the log may be silenced or switched off.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
#endif
}

}  // namespace engine
