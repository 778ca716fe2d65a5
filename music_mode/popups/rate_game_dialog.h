#pragma once
// The music mode's star-rating dialog: the top two stars and Rate open the store page; a store
// visit or "later" ends it for good.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "foundation/base_dialog.h"

class RateGameDialog : public BasePopUp::BaseDialog {
  public:
    static constexpr const char* kResource = "UI/RateGameDialog";
    static constexpr const char* CAN_SHOW_RATE = "CAN_SHOW_RATE";
    static constexpr const char* kCannotShow = "=== CanShowRate: false ===";
    static constexpr const char* kStoreUrl = "market://details?id=";

    // The one copy; it reads as null once its scene has gone, and Setup makes a new one.
    static inline engine::Ref<engine::GameObject> instance;
    bool canRateStore = true;
    std::vector<engine::Ref<engine::ui::Button>> starButton;
    engine::SpritePtr yellowStar, grayStar;

    // Stored inverted: 0 means the dialog may show.
    static bool CanShowRate();
    static void SetCanShowRate(bool v);

    // The one copy, hidden; null (with an error line) when the template is missing.
    static RateGameDialog* Setup();
    void Show() override;
    void OnClickRate();
    void OnClickMaybeLater();
    void UpdateView(int star);
    void OnCheckStarNumber(int star);
    void OnStart() override;

    void Start() override;

  private:
    bool starsHooked_ = false;
};

// Builds the dialog's template (a resource under kResource).
void BuildRateGameDialog(engine::GameObject& root);
