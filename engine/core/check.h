#pragma once
// Checks of what the engine relies on (live handles, the frame's phase, no destroy during a
// destroy). A failed check names its file and line: a debug build (the sanitizer preset) aborts
// there, where the fault is; a release build logs it as an error and the caller goes on its safe
// way. ENGINE_CHECK(cond, what) is true when cond holds; `what` is only evaluated on failure.
#include <string_view>

namespace engine {
void CheckFailed(const char* file, int line, const char* condition, std::string_view what);
}

#define ENGINE_CHECK(cond, what)    \
    (static_cast<bool>(cond) ? true \
                             : (::engine::CheckFailed(__FILE__, __LINE__, #cond, (what)), false))
