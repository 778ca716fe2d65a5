// The play-mode choice: touch starts at once, voice after the microphone permission (granted,
// denied, granted later in the settings), and Back returns to where the pick started.
#include "core/mode_play_select.h"
#include "app/get_audio_input.h"
#include "core/ui_mini_game.h"
#include "engine/audio/microphone.h"
#include "engine/device/permissions.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// Two levels, of which Lv2 alone offers voice, so picking its tile opens the choice panel in place
// of the level. The tests share OpenChoiceFromHome and differ in the button pressed and in how the
// microphone permission is scripted beforehand.
class CoreModePlay : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv1}, {TypeMiniGame::Lv2}});
        // The flags are changed on a copy that then replaces the list, so the original object
        // stays as it was for whatever else holds it.
        auto list = std::make_shared<ILevel>(*GlobalConfig::Ins()->m_DataLevelNormal);
        for (auto& e : list->Levels)
            e.IsHaveModeVoice = e.TypeMiniGame == TypeMiniGame::Lv2;
        GlobalConfig::Ins()->m_DataLevelNormal = list;
        Seconds(0.4f);
    }
    ModePlaySelect* choice() const { return hub()->panelModePlay.get(); }
    // Returns null when the home list has no Lv2 tile, so callers check the result before tapping.
    UIElementMiniGame* VoiceTile() const {
        for (auto& t : home()->miniGameList)
            if (t->TypeMiniGame() == TypeMiniGame::Lv2) return t.get();
        return nullptr;
    }
    // Home is hidden and opened again first, so that each call starts from the same screen even
    // after an earlier round. It ends with the choice panel up, home hidden and no level created.
    void OpenChoiceFromHome() {
        home()->gameObject()->SetActive(false);
        hub()->ActivePanel(TYPEPANEL::HomePanel, true, 0);
        Seconds(0.5f);
        UIElementMiniGame* tile = VoiceTile();
        ASSERT_NE(tile, nullptr);
        TapOn(tile);
        // Calls the handler directly, since home may already be closing. The tests that count the
        // click event expect 1 in spite of this second press.
        tile->OnClickedBtnSelf();  // a second quick tap
        Frames(2);
        ASSERT_TRUE(Shown(choice()));
        EXPECT_FALSE(Shown(home()));
        EXPECT_EQ(level(), nullptr);
    }
};
}  // namespace

TEST_F(CoreModePlay, TouchStartsTheLevelOnceInTouchMode) {
    OpenChoiceFromHome();
    TapOn(choice()->btnTapAndHold.get());
    Frames(2);
    EXPECT_FALSE(Shown(choice()));
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv2);
    EXPECT_EQ(GlobalConfig::Ins()->ModePlay, MODEPLAY::TAPANDHOLD);
    EXPECT_EQ(Events("Click_minigame_Lv2"), 1);
}

TEST_F(CoreModePlay, VoiceWithThePermissionStartsOnceAndTheMicrophoneHearsTheSignal) {
    SetMicLevel(0.004f);
    // NotAsked together with the scripted Grant makes the voice button go through the prompt. Both
    // are set before the tap, which is what brings the prompt up.
    Permissions::SetState(Permission::Microphone, PermissionState::NotAsked);
    Permissions::ScriptAnswer(Permission::Microphone, PermissionAnswer::Grant);
    OpenChoiceFromHome();
    TapOn(choice()->btnVoice.get());
    Seconds(1.0f);  // the prompt answers, then the game resumes: one start for both
    EXPECT_FALSE(Shown(choice()));
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(GlobalConfig::Ins()->ModePlay, MODEPLAY::VOICE);
    EXPECT_EQ(Events("Click_minigame_Lv2"), 1);
    GetAudioInput* in = hub()->AudioInput.get();
    ASSERT_NE(in, nullptr);
    // 0.004 x 100 is above the 0.1 threshold the voice games use.
    EXPECT_NEAR(in->GetLoudnessFromMicrophone() * 100, 0.4f, 1e-3f);
    SetMicLevel(0);
    // Gives the input time to take in the silence, so the loudness read next no longer holds the
    // earlier signal.
    Seconds(0.2f);
    EXPECT_EQ(in->GetLoudnessFromMicrophone(), 0.0f);
}

TEST_F(CoreModePlay, ADeniedPermissionShowsTheNoticeAndStartsNothingUntilGrantedLater) {
    for (PermissionAnswer answer : {PermissionAnswer::Deny, PermissionAnswer::DenyDontAskAgain}) {
        SCOPED_TRACE(int(answer));
        // The answer from the round before would otherwise still stand, and the second kind of
        // refusal would never be asked for.
        Permissions::SetState(Permission::Microphone, PermissionState::NotAsked);
        Permissions::ScriptAnswer(Permission::Microphone, answer);
        OpenChoiceFromHome();
        TapOn(choice()->btnVoice.get());
        Seconds(0.5f);
        EXPECT_TRUE(choice()->toastRequirePermit->activeSelf());
        EXPECT_TRUE(Shown(choice()));
        EXPECT_EQ(level(), nullptr);
        // With the 0.5 s above this makes 1.8 s since the tap, past the 1.5 s of the notice.
        Seconds(1.3f);
        EXPECT_FALSE(choice()->toastRequirePermit->activeSelf());  // shown for 1.5 s
        // Back home without a pick.
        TapOn(choice()->btnBack.get());
        Seconds(0.6f);
        EXPECT_FALSE(Shown(choice()));
        EXPECT_TRUE(Shown(home()));
    }
    // Granted in the system settings while the game was away: the level starts on return.
    Permissions::SetState(Permission::Microphone, PermissionState::Denied);
    // With Wait the prompt gives no answer, so the state set by hand further down is what grants
    // the permission.
    Permissions::ScriptAnswer(Permission::Microphone, PermissionAnswer::Wait);
    OpenChoiceFromHome();
    TapOn(choice()->btnVoice.get());
    Frames(2);
    EXPECT_EQ(level(), nullptr);
    Permissions::SetState(Permission::Microphone, PermissionState::Granted);
    // The pair plays leaving the game and coming back. The permission is granted before it, so the
    // return already finds the new state.
    choice()->OnApplicationPause(true);
    choice()->OnApplicationPause(false);
    Frames(2);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv2);
    EXPECT_FALSE(Shown(choice()));
}
