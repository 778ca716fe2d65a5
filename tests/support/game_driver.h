#pragma once
// The game driver: the real game scene (hub, level manager, menus, panels, home screen, picture
// camera, lists) around a ladder of the test's own templates, or the game's own content, with the
// steps a player takes. A mini-game test reads like this:
//
//   class MyGameTest : public GameDriver {};
//   TEST_F(MyGameTest, ATimelyTapWins) {
//       BuildWith({MyGameTemplate()});          // the ladder holds only this game
//       PlayLadder(TypeMiniGame::Lv12);         // the home screen's Play road to its level
//       WaitAppeared();                         // the level's curtain has gone
//       Seconds(0.8f);                          // the game plays on for 0.8 s
//       TapWorld(GameAs<MyGame>()->target->position());
//       ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 3));
//       EXPECT_EQ(LevelPlaying(), 1);
//       TapOn(complete()->btnPlayAgain.get()); // the completion panel's Next
//   }
//
// Level steps: PlayLadder (core ladder, by index or type), PlayPick (list or event mode, from
// home or the list).
// Input: Tap / TapWorld / TapOn / TapPlayArea, Press (down only), Hold, Drag along a path.
// Time: Frames, Seconds (real time, game time follows its scale), GameSeconds, SecondsUntil.
// Results: PanelUp() names the panel that is up; step(), complete(), lose() reach their buttons;
// RecordSounds() and SoundsHeard() tell the effects that sounded.
#include <functional>
#include <string>
#include <vector>

#include "core/core_game.h"
#include "core/game_prepare.h"
#include "core/global_config.h"
#include "core/ui_element_mini_game.h"
#include "engine/storage/save_store.h"
#include "minigames/ladder.h"
#include "services/ads_manager.h"
#include "support/harness.h"

// The controller of the driver's own templates: it does only what the test tells it.
class TestGame : public IGamePrepare {};

// A test template: a level root with the real curtain, a red ground in the middle and a title.
struct TemplateSpec {
    TypeMiniGame type = TypeMiniGame::Lv1;
    int steps = 1;
    float timePlay = 30;
    bool countDownOverWin = false;
    float duringFade = 0.5f;  // the curtain's fade when the level appears
};

enum class ShownPanel { None, Step, Completion, Loss };
const char* PanelName(ShownPanel p);

class GameDriver : public testing_support::EngineTest {
  protected:
    void TearDown() override;

    // --- Building the scene (a second build starts over in a fresh engine on the same saves).
    // The test templates by group; the normal and event lists follow the ladder.
    void BuildGame(std::vector<TemplateSpec> easy, std::vector<TemplateSpec> normal = {},
                   std::vector<TemplateSpec> hard = {});
    // Any templates, all on the easy group.
    void BuildWith(std::vector<engine::PrefabRef> easy);
    void BuildLadder(const LadderTemplates& ladder);
    // The game's own content, launched as the executable launches it (services, loading panel)
    // for a returning player, up to the home screen.
    void LoadGameScene();
    static engine::PrefabRef MakeTemplate(const TemplateSpec& tpl, const std::string& name);
    // Replaces the normal list (home tiles, list mode): one entry per type.
    void SetNormalList(const std::vector<TypeMiniGame>& types);

    // --- Starting a level.
    // The core Play road for the saved ladder counter, or for `index` when it is given.
    void PlayLadder(int index = -1);
    // The same for the first ladder level that plays `type`.
    void PlayLadder(TypeMiniGame type);
    // A list or event pick of `type`, started at home or from the list screen.
    void PlayPick(TypeMiniGame type, MODEGAME mode = MODEGAME::SUBMODE,
                  TypeStart start = TypeStart::ATHOME);
    // Plays until the curtain is gone.
    void WaitAppeared();
    // A ladder of just the template `make` builds, played until its curtain is gone; its game.
    template <class T>
    T* PlayAlone(engine::PrefabRef (*make)()) {
        BuildWith({make()});
        PlayLadder(0);
        WaitAppeared();
        return GameAs<T>();
    }

    // --- The scene.
    LevelManager* lm() const;
    ManagerGame* hub() const;
    LevelController* level() const;
    IGamePrepare* game() const { return GameAs<IGamePrepare>(); }
    template <class T>
    T* GameAs() const {
        LevelController* lc = level();
        return lc ? lc->GetComponentInChildren<T>(true) : nullptr;
    }
    MenuGame* menu() const;
    HomePanel* home() const;
    GameWin* step() const;
    PanelCompleteMiniGame* complete() const;
    GameLose* lose() const;
    engine::Camera* camera() const;
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // --- Time. Frames and Seconds (from the harness) step real time.
    // Steps until `s` seconds of game time have passed; false if they did not within maxReal.
    bool GameSeconds(float s, float maxReal = 30);
    // Real seconds until pred() holds (stepping frames), or -1 after maxSeconds.
    float SecondsUntil(const std::function<bool()>& pred, float maxSeconds);

    // --- Input. Points are logical screen points (1080 x 1920).
    // A finger down and up at a world point as the level camera sees it.
    void TapWorld(engine::Vec3 world);
    // A tap on an interface element's centre, or on a world object's position.
    void TapOn(engine::Component* c);
    // The finger goes down for one frame; it lifts in the next frame the test steps.
    void Press(engine::Vec2 screen);
    // Down, held for `seconds`, then up.
    void Hold(engine::Vec2 screen, float seconds);
    // Down at the first point, along the path over `seconds`, up at the last.
    void Drag(const std::vector<engine::Vec2>& path, float seconds);
    static engine::Vec2 ScreenOf(engine::Vec3 world);
    static engine::Vec2 ScreenCentre(engine::Component* c);
    // A point of the play area that no interface element covers, and taps there.
    static constexpr engine::Vec2 kPlayPoint{540, 700};
    void TapPlayArea();
    void PressPlayArea();
    // A point over the in-level menu (its level box), and a tap there.
    engine::Vec2 InterfacePoint() const;
    void TapInterface();
    // The microphone's loudness through the engine's synthetic device (0 is silence).
    void SetMicLevel(float level);

    // --- Panels.
    // The result panel that is up (the step panel first, then completion, then loss).
    ShownPanel PanelUp() const;
    // Plays until `panel` is up; false after maxSeconds.
    bool WaitPanel(ShownPanel panel, float maxSeconds);

    // --- Sounds. From the call on, every effect or voice that starts sounding is recorded by its
    // clip's name ("SFX_Win"), in the order they start.
    void RecordSounds();
    const std::vector<std::string>& SoundsHeard() const { return sounds_; }
    bool Heard(const std::string& clip) const;

    // --- Saves and logs.
    int LevelPlaying() const;
    void SetLevelPlaying(int v);
    template <class T>
    static T Saved(const std::string& key, T fallback) {
        return engine::SaveStore::Load<T>(key, fallback);
    }
    // How often an analytics event was logged (sent to the service or, without it, logged).
    static int Events(const std::string& name);

    // --- Ads.
    // The services object with ads that load and answer at once; interstitials switched on.
    void StartAds();
    AdsManager* ads() const { return AdsManager::Instance(); }
    // Closes the full-screen ad and then the native panel after it.
    void CloseAds();

    // Renders the frame to <test dir>/<name>.png (also to $LADDER_SHOT_DIR when set) and returns
    // how many distinct colours it has (1 for a blank frame).
    int Shot(const std::string& name);

    CoreGame core;
    engine::Ref<engine::GameObject> services;
    // The rating prompt pauses the game at the level starts it picks; off unless a test wants it
    // (set before building).
    bool ratingPrompt = false;

  private:
    bool built_ = false;
    std::vector<std::string> sounds_;
    engine::Ref<engine::Component> recorder_;
};
