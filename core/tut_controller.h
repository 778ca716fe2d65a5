#pragma once
// The first-level tutorial hand of the home screen.
#include "foundation/singleton.h"

class TutController : public UIExample::Singleton<TutController> {
  public:
    engine::Ref<engine::GameObject> handTapPlay;
    static constexpr const char* kTutDoneKey = "TutDone";
    void CheckTut();
    void DoneTut();
};
