#pragma once
// The core rating prompt: a five-star popup shown on the core flow's cadence.
#include "engine/engine.h"

class PanelRating : public engine::Component {
  public:
    static constexpr const char* kIsRatedKey = "PanelRating_IsRated";
    static constexpr const char* kIsCallShowRateKey = "PanelRating_IsCallShowRate";
    static inline bool _isShow = false;

    bool IsRated() const;
    void SetIsRated(bool v);
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool v);

    // The level test against remote `level_show_rate`, then the same as the overload below.
    bool ShowIfSatisfiedCondition(int level, bool isShowImmediate);
    bool ShowIfSatisfiedCondition(bool isShowImmediate);
    void Show();
    void Hide();
    int shownCount = 0;  // times the popup came up in this run
};
