#pragma once
// A trigger that reports the first contact after a tap-timing game's tap.
#include <functional>

#include "minigames/tap_timing/move_loop.h"

class GetInterative : public engine::Component {
  public:
    engine::Ref<::MoveLoop> moveLoop;
    bool isMarch = false;
    std::function<void()> callAction;  // a "Match" contact after a won tap
    std::function<void()> callIsCol;   // the first "Match" or "CheckColFirst" contact
    bool isChecked = false;

    static constexpr const char* kMatchTag = "Match";
    static constexpr const char* kCheckColFirstTag = "CheckColFirst";
    static constexpr const char* kMatchLog = "Match";
    static constexpr const char* kConfirmLog = "Xac nhan va cham";
    static constexpr const char* kNotMatchLog = "NotMatch";

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
