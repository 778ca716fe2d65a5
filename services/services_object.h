#pragma once
// The services template ("Services"): the managers that start the outside services and the
// ad facade with its panels. The scene data registers it as a resource.
#include "engine/engine.h"

namespace services {

constexpr const char* kServicesResource = "Services";

// Fills `root` with the services' components and the facade's panel objects.
void BuildServicesObject(engine::GameObject& root);

}  // namespace services
