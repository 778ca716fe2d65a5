#pragma once
// The over-the-interface test of the games that carry their own input gate: the finger of the
// first touch or the mouse pointer over an interface element (either counts).
namespace level_kit {

bool PointerOverInterface();

}  // namespace level_kit
