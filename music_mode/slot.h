#pragma once
// A sound slot of the stage's tray: the sound's icon, the ads badge of a locked sound, and the
// used look while its sound is on a spot. What a slot does to the stage goes out as "UseBobzi".
#include <functional>

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "music_mode/bobzi_database.h"

class Character;

class Slot : public engine::Component {
  public:
    static constexpr const char* kUnlockPlacement = "Unlock_item_ingame";

    engine::Ref<engine::ui::Button> btn;
    engine::Color material{0.45f, 0.45f, 0.45f, 1};  // icon tint while used
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> hand;
    BobziDatabasePtr bobziDatabase;
    engine::Ref<engine::Canvas> canvas;
    std::function<void()> onUseEvent;
    engine::Ref<engine::GameObject> adsIcon;
    engine::Ref<engine::ui::Text> adsCountTxt;
    engine::Ref<engine::ParticleSystem> fxClick;
    engine::Ref<Character> dragCharacterTarget;
    bool isUse = false;
    bool tempUnlock = false;

    bool SlotIsUse() const { return isUse; }
    const BobziDatabasePtr& Data() const { return bobziDatabase; }
    // Unlocked for good, or by an ad in this visit.
    bool Unlocked() const;

    virtual void Init(const BobziDatabasePtr& data);
    virtual void OnBtnClick() {}
    virtual void SlotClickUse();
    virtual void UntargetUse();
    void OnClickUse();
    void PlayFxShiny();
    void StopFxShiny() {}
    void ActiveTargetBtn(bool on);

    void Awake() override;
    void Start() override;

  protected:
    void PlayFx();
};
