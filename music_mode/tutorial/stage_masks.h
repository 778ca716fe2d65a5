#pragma once
// The masks of the stages' first visits: the mix mask until "KeyTutMix", the solo mask (with the
// tray held still) until "KeyTutSolo". Each flag is set once and never cleared.
#include "engine/ui/scroll_rect.h"
#include "foundation/singleton.h"

namespace BobzyMode {
// Shows `mask` while the flag is false; gone for good once it is set. True while the mask shows.
bool StartStageMask(engine::Component* tut, engine::GameObject* mask, const char* key);
void EndStageMask(engine::Component* tut, engine::GameObject* mask, const char* key);
}  // namespace BobzyMode

class TUTStageMix : public UIExample::Singleton<TUTStageMix> {
  public:
    engine::Ref<engine::GameObject> ImageMask;

    void Start() override;
    void EndTuT();
};

class TUTStageSolo : public UIExample::Singleton<TUTStageSolo> {
  public:
    engine::Ref<engine::GameObject> ImageMask;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;

    void Start() override;
    void EndTuT();
};
