// MiniPool is a class template; this unit checks that its header stands on its own.
#include "foundation/mini_pool.h"
