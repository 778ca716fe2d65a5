/*
 * Holds one process-wide identity, which Set replaces whole, defaults included.
 */
#include "engine/core/app_identity.h"

#include <utility>

namespace engine {
namespace {
AppIdentity& Current() {
    // Built on first use, so Get before Set returns the defaults.
    static AppIdentity identity;
    return identity;
}
}  // namespace

void AppIdentity::Set(AppIdentity identity) {
    Current() = std::move(identity);
}

const AppIdentity& AppIdentity::Get() {
    return Current();
}

}  // namespace engine
