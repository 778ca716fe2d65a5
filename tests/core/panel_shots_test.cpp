// Every core screen drawn headless: home, the level under its menu, the step, loss and completion
// panels; each picture must show something.
#include "support/game_driver.h"

using namespace engine;

namespace {
class CorePanelShots : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv3, 3}, {TypeMiniGame::Lv5}});
        SetNormalList({TypeMiniGame::Lv3, TypeMiniGame::Lv5, TypeMiniGame::Lv7, TypeMiniGame::Lv9});
    }
};
}  // namespace

TEST_F(CorePanelShots, EveryPanelDrawsSomething) {
    struct Case {
        const char* name;
        std::function<void()> reach;
        std::function<Component*()> panel;
    };
    // The cases share one game and run in order, each starting from the screen the one before it
    // left, so moving or dropping one changes what the later ones start from.
    const std::vector<Case> cases = {
        {"home", [this] { Seconds(0.5f); }, [this] { return (Component*)home(); }},
        {"level",
         [this] {
             PlayLadder();
             Seconds(1.2f);
         },
         [this] { return (Component*)menu(); }},
        {"step",
         [this] {
             game()->GameWin(1.0f);
             Seconds(0.5f);
         },
         [this] { return (Component*)hub()->panelWin.get(); }},
        {"loss",
         [this] {
             // The step panel is hidden by hand, as nothing else here closes it and it could still
             // be up in the loss picture.
             hub()->panelWin->gameObject()->SetActive(false);
             game()->GameLose(1.0f);
             Seconds(1.5f);
         },
         [this] { return (Component*)lose(); }},
        {"completion",
         [this] {
             lose()->gameObject()->SetActive(false);
             // The same GameWin call that brought the step panel brings completion here, because
             // the ladder is first started again with the playing level set to 1.
             SetLevelPlaying(1);
             PlayLadder();
             WaitAppeared();
             game()->GameWin(1.0f);
             Seconds(2.0f);
         },
         [this] { return (Component*)complete(); }},
        {"listmenu",
         [this] {
             complete()->gameObject()->SetActive(false);
             GlobalConfig::Ins()->SetGamePlay(MODEGAME::SUBMODE, TypeMiniGame::Lv5);
             lm()->PlayMiniGameSelect(TypeMiniGame::Lv5);
             Seconds(1.0f);
         },
         [this] { return (Component*)lm()->menuMiniGame.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        // A panel that is not up ends the whole test, since later cases build on it; a picture
        // that shows too little is only noted and the loop goes on.
        ASSERT_TRUE(Shown(c.panel()));
        EXPECT_GT(Shot(c.name), 8);
    }
}
