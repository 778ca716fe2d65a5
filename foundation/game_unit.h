#pragma once
// Base of the objects SimplePool recycles, keyed by their kind.
#include "engine/engine.h"

enum class PoolType { None = 0, UIMiniGame = 1 };

class GameUnit : public engine::Component {
  public:
    engine::Ref<engine::Transform> tf;
    PoolType poolType = PoolType::None;  // set on the template

    engine::Transform* TF() {
        if (!tf) tf = transform();
        return tf.get();
    }

  private:
    friend class SimplePool;
    engine::PrefabRef origin_;  // the template its pool made it from
};
