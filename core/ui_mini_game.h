#pragma once
// The mini-game list screen, as far as the core panels reach it; its grid and tiles come with the
// list screen itself.
#include "engine/engine.h"

class UIMiniGame : public engine::Component {};
