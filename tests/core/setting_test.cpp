// The settings popup: every button that names it opens it, game time stands still while it is
// up and only its own pause is given back, its switches are heard and saved, and its close runs
// once.
#include "core/setting.h"
#include "app/sound_controller.h"
#include "engine/device/screen.h"
#include "engine/storage/save_store.h"
#include "engine/ui/image.h"
#include "foundation/holds.h"
#include "foundation/ui_manager.h"
#include "services/native_full_controller.h"
#include "support/game_driver.h"
#include "support/rooms_probe.h"

using namespace engine;

namespace {

class CoreSetting : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        Build();
    }
    void Build() {
        BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}});
        SetNormalList({TypeMiniGame::Lv3, TypeMiniGame::Lv5});
    }
    Setting* setting() const {
        UIManager* m = UIManager::Existing();
        return m && m->IsLoaded<Setting>() ? m->GetUI<Setting>() : nullptr;
    }
    bool SettingUp() const { return Shown(setting()); }
    // Opens the popup from the home screen and lets its opening play.
    void OpenFromHome() {
        TapOn(home()->btnSetting.get());
        Seconds(0.4f);
        ASSERT_TRUE(SettingUp());
    }
    static bool OnPicture(ui::Button* b, Setting* s) {
        return b->GetComponent<ui::Image>()->sprite() == s->UIBtn;
    }
};

TEST_F(CoreSetting, EveryButtonThatNamesItOpensItAndClosingGivesTheScreenBack) {
    struct Case {
        const char* where;
        std::function<Component*()> reach;  // gets there, returns the screen left under the popup
        std::function<ui::Button*()> button;
    };
    const Case cases[] = {
        {"home", [&] { return (Component*)home(); }, [&] { return home()->btnSetting.get(); }},
        {"core menu",
         [&] {
             PlayLadder();
             WaitAppeared();
             return (Component*)menu();
         },
         [&] { return menu()->btnSetting.get(); }},
        {"list menu",
         [&] {
             PlayPick(TypeMiniGame::Lv5);
             WaitAppeared();
             return (Component*)lm()->menuMiniGame.get();
         },
         [&] { return lm()->menuMiniGame->btnSetting.get(); }},
        {"completion",
         [&] {
             PlayLadder();
             WaitAppeared();
             game()->GameWin(1.0f);
             EXPECT_TRUE(WaitPanel(ShownPanel::Completion, 3));
             return (Component*)complete();
         },
         [&] { return complete()->btnSetting.get(); }},
        {"loss",
         [&] {
             PlayLadder();
             WaitAppeared();
             game()->GameLose(1.0f);
             EXPECT_TRUE(WaitPanel(ShownPanel::Loss, 3));
             return (Component*)lose();
         },
         [&] { return lose()->btnSetting.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Build();
        Component* under = c.reach();
        Seconds(0.5f);
        TapOn(c.button());
        Frames(1);
        ASSERT_TRUE(SettingUp());
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(GlobalConfig::Ins()->isOpenSetting);
        Seconds(0.5f);  // its opening plays while game time stands still
        EXPECT_NEAR(setting()->anim->group->alpha(), 1, 1e-3);

        TapOn(setting()->btnClosed.get());
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(setting()->anim->currentState(), Setting::kStateClose);
        Seconds(0.5f);
        EXPECT_TRUE(SettingUp());  // the screen goes 0.7 s after the press
        EXPECT_TRUE(GlobalConfig::Ins()->isOpenSetting);
        Seconds(0.3f);
        EXPECT_FALSE(SettingUp());
        EXPECT_FALSE(GlobalConfig::Ins()->isOpenSetting);
        EXPECT_TRUE(Shown(under));
    }
}

TEST_F(CoreSetting, WhileOpenTheLevelStandsStillAndRefusesInput) {
    PlayLadder();
    WaitAppeared();
    Seconds(0.5f);
    TapOn(menu()->btnSetting.get());
    Frames(1);
    std::string countdown = menu()->txtCountDown->text();
    float gameTime = Time::time();
    Seconds(2.0f);
    EXPECT_EQ(menu()->txtCountDown->text(), countdown);
    EXPECT_FLOAT_EQ(Time::time(), gameTime);
    EXPECT_TRUE(GlobalConfig::Ins()->isOpenSetting);
    EXPECT_TRUE(game()->GameNotReady());
    setting()->btnClosed->Press();
    Seconds(0.8f);
    Press(kPlayPoint);
    EXPECT_FALSE(game()->GameNotReady());
    EXPECT_GT(Time::time(), gameTime + 0.5f);
}

TEST_F(CoreSetting, ClosingGivesBackOnlyItsOwnPause) {
    StartAds();
    OpenFromHome();
    // The native panel comes over it and holds time too.
    NativeFullController::I()->ShowNativeFull();
    setting()->btnClosed->Press();
    Seconds(1.0f);
    EXPECT_FALSE(SettingUp());
    EXPECT_EQ(Time::timeScale(), 0);  // still the native panel's
    NativeFullController::I()->HideNativeFull();
    EXPECT_EQ(Time::timeScale(), 1);

    // The other way round: the native panel closing leaves the popup's pause in place (the
    // panel covers the screen, so the popup is opened as its buttons open it).
    NativeFullController::I()->ShowNativeFull();
    UIManager::Ins()->OpenUI<Setting>();
    Seconds(0.4f);
    ASSERT_TRUE(SettingUp());
    NativeFullController::I()->HideNativeFull();
    EXPECT_EQ(Time::timeScale(), 0);
    setting()->btnClosed->Press();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(CoreSetting, ASecondCloseRunsItsHideOnceAndRoomsAreLockedMeanwhile) {
    auto* rooms = GameObject::Create("Rooms")->AddComponent<RoomsProbe>();
    hub()->panelBuildHome = rooms;
    foundation::GamePause().Hold("Other");
    OpenFromHome();
    EXPECT_EQ(rooms->locks, std::vector<bool>{true});
    setting()->btnClosed->Press();
    setting()->btnClosed->Press();
    Seconds(1.0f);
    EXPECT_EQ(rooms->locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(setting()->anim->playCount(Setting::kStateClose), 1);
    EXPECT_EQ(Time::timeScale(), 0);  // a second close gave back nobody else's pause
    foundation::GamePause().Release("Other");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(CoreSetting, ItShowsTheMrecAndPutsTheBannerBackOnClose) {
    StartAds();
    OpenFromHome();
    EXPECT_TRUE(ads()->IsMrecShow());
    EXPECT_TRUE(ads()->IsMrecCustomShow());
    // The card stands clear above the MREC (placed from the top of the screen, in pixels).
    Vec3 corners[4];
    UiObject::Rect(setting()->anim->target.get())->GetWorldCorners(corners);
    float cardBottomFromTop = Screen::Height() - corners[0].y;
    float mrecTop = (Screen::SafeArea().height - ads()->GetMRecPixelSize().y) * 0.8f;
    EXPECT_LT(cardBottomFromTop, mrecTop);
    EXPECT_GT(Shot("setting"), 4);
    setting()->btnClosed->Press();
    EXPECT_FALSE(ads()->IsMrecShow());
}

TEST_F(CoreSetting, SwitchesAreHeardSavedAndShownAgainAfterARestart) {
    SoundController* sc = SoundController::Ins();
    OpenFromHome();
    Setting* s = setting();
    s->btnSound->Press();  // off: its own tap starts as the sources go quiet
    Frames(1);
    EXPECT_FALSE(sc->isSoundOn);
    EXPECT_FALSE(sc->soundSourceTap->enabled());
    EXPECT_FALSE(Saved<bool>("sound", true));
    EXPECT_FALSE(OnPicture(s->btnSound.get(), s));
    RecordSounds();
    s->btnSound->Press();  // on: the tap plays after the sources are back
    Frames(1);
    EXPECT_TRUE(Heard("SFX_Tapbutton"));
    EXPECT_TRUE(Saved<bool>("sound", false));

    s->btnMussic->Press();
    Frames(1);
    EXPECT_FALSE(Saved<bool>("music", true));
    EXPECT_FALSE(sc->musicSource->isPlaying());
    s->btnHaptic->Press();
    EXPECT_FALSE(Saved<bool>("vibration", true));
    EXPECT_FALSE(sc->isVibrationOn);

    Build();  // a new run on the same saves
    OpenFromHome();
    s = setting();
    EXPECT_TRUE(OnPicture(s->btnSound.get(), s));
    EXPECT_FALSE(OnPicture(s->btnMussic.get(), s));
    EXPECT_FALSE(OnPicture(s->btnHaptic.get(), s));
    EXPECT_FALSE(s->isMussic);
}

}  // namespace
