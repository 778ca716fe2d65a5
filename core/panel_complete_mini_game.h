#pragma once
// The completion panel: pays a ticket for home building with its fly-in, shows the picture of the
// finished level and offers the next level (or play again and the next entry), home, home
// building, saving the picture and the settings.
#include <functional>

#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class PanelCompleteMiniGame : public engine::Component {
  public:
    // The save action reports whether the picture reached the gallery.
    using SaveDone = std::function<void(bool saved)>;

    engine::Ref<engine::ui::Button> btnHome, btnSetting, btnSavePhoto, btnPlayAgain, btnBuild,
        btnNext;
    engine::Ref<engine::GameObject> iconWarringBuild;
    engine::Ref<engine::ui::Text> txtPlayAgain;
    engine::Ref<engine::GameObject> objSaveSuccessfull;
    engine::Ref<engine::ui::Image> previewPhoto;
    std::function<void(SaveDone)> callSavePhoto;
    engine::Ref<engine::ui::Text> txtStiker;
    engine::Ref<engine::Transform> transformIconStiker;
    engine::Ref<engine::GameObject> animStiker;
    engine::Ref<engine::Component> panelBuildHome;  // an IPanelBuildHome
    engine::SpritePtr sprBtnPlayAgain;
    engine::FontPtr tmpfBtnPlayAgain;
    engine::SpritePtr sprBtnNext;
    engine::FontPtr tmpfBtnNext;
    engine::Ref<engine::GameObject> objBgTut, objHandTut;
    // A leaving button was pressed; cleared when the panel shows again.
    bool isOnClicked = false;

    static constexpr const char* kStikerKey = "StikerValue";
    static constexpr const char* kFirstWinKey = "firstWin";
    static constexpr const char* kPlayAgain = "Play again";
    static constexpr const char* kNext = "Next";
    static constexpr const char* kHideSavedInvoke = "HideSaveSuccessfull";
    static constexpr float kSavedNoticeTime = 1.5f;
    // When the opening animation lets the ticket fly.
    static constexpr float kStikerStartTime = 0.35f;

    int stiker() const;
    void SetStiker(int v);
    bool firstWin() const;
    void SetFirstWin(bool v);

    void GetPreview(engine::SpritePtr preview);
    void AnimStikerStart();

    void OnClickedBtnHome();
    void OnClickedBtnSetting();
    void OnClickedBtnSavePhoto();
    void OnClickedBtnPlayAgain();
    void OnClickedBtnBuild();
    void OnClickedBtnNext();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static PanelCompleteMiniGame* Build(engine::Transform* parent);

  private:
    engine::Routine ShowMrecLater();
    engine::Routine StikerLater();
    // False when the next pick has no template (the finished level stays).
    bool PlayNextEntry();
    void StayOrHide(bool started);
};
