#pragma once
// The drawing, interface, event and animation services come together: the first use of any of
// them creates all four, so none is added to the engine from inside another's frame callback.
// PlatformServices makes this the engine's service assembler.
namespace engine {

class Engine;

void EnsurePresentationServices(Engine& e);

}  // namespace engine
