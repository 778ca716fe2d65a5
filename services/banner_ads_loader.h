#pragma once
// Shows the bottom banner while its object is enabled.
#include "engine/engine.h"

class BannerAdsLoader : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};
