// The sample screens, played through taps on their templates' buttons.
#include "foundation/ui_example.h"

#include "engine/device/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "foundation/ui_manager.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A full-width button at height y (canvas centre = 0).
template <class S>
ui::Button* AddButton(GameObject& root, const char* name, float y, S* screen, void (S::*fn)()) {
    auto* g = UiObject::Create(name, root.transform());
    auto* rt = UiObject::Rect(g);
    // Buttons on one template stand at least 400 apart and are 200 high, so a tap meant for one
    // cannot reach its neighbour: Win at 400 covers 300 to 500, Lose at 0 covers -100 to 100.
    rt->SetSizeDelta({1000, 200});
    rt->SetAnchoredPosition({0, y});
    g->AddComponent<ui::Image>();
    auto* b = g->AddComponent<ui::Button>();
    b->onClick.AddListener(screen, fn);
    return b;
}
RectTransform* FullScreen(GameObject& root) {
    auto* rt = UiObject::Rect(&root);
    // Anchors from corner to corner with no extra size stretch the screen over its parent, so the
    // buttons' heights count from the middle of the canvas.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}
template <class S>
void ScoreText(GameObject& root, S* screen) {
    auto* g = UiObject::Create("Score", root.transform());
    // The screen writes its score into this text, so the field has to be wired while the template
    // is built.
    screen->score = g->AddComponent<ui::Text>();
}

class FoundationUIExample : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace UIExample;
        // Each builder binds the buttons to the component it has just added, so a copy's buttons
        // act on that copy and not on another one.
        Resources::Register("UI/MainMenu", [](GameObject& root) {
            FullScreen(root);
            auto* s = root.AddComponent<MainMenu>();
            AddButton(root, "Play", 0, s, &MainMenu::PlayButton);
        });
        Resources::Register("UI/GamePlay", [](GameObject& root) {
            FullScreen(root);
            auto* s = root.AddComponent<GamePlay>();
            AddButton(root, "Win", 400, s, &GamePlay::WinButton);
            AddButton(root, "Lose", 0, s, &GamePlay::LoseButton);
            AddButton(root, "Setting", -400, s, &GamePlay::SettingButton);
        });
        Resources::Register("UI/Win", [](GameObject& root) {
            FullScreen(root);
            auto* s = root.AddComponent<Win>();
            ScoreText(root, s);
            AddButton(root, "MainMenu", -600, s, &Win::MainMenuButton);
        });
        Resources::Register("UI/Lose", [](GameObject& root) {
            FullScreen(root);
            auto* s = root.AddComponent<Lose>();
            ScoreText(root, s);
            AddButton(root, "MainMenu", -600, s, &Lose::MainMenuButton);
        });
        // Screens are parented to the object with this name, so it has to stand before the first
        // OpenUI.
        auto* root = UiObject::Create(UIManager::kCanvasRoot);
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>();
        // A fixed seed makes the random scores repeat from run to run.
        Random::InitState(7);
    }
    void TearDown() override {
        // The hook is static and outlives the test, while the lambda set below captures a local by
        // reference. Left in place, it would point into a finished test.
        UIExample::GamePlay::openSetting = nullptr;
        EngineTest::TearDown();
    }
    // The middle of a 1080 by 1920 screen is (540, 960), so TapAt(-600) lands at (540, 360), the
    // centre of a MainMenu button.
    void TapAt(float y) { Tap({540, 960 + y}); }
    template <class T>
    bool Opened() {
        return UIManager::Ins()->IsOpened<T>();
    }
};

TEST_F(FoundationUIExample, MenuToPlayToWinAndLoseAndBack) {
    using namespace UIExample;
    UIManager::Ins()->OpenUI<MainMenu>();
    Frames(1);
    TapAt(0);
    EXPECT_TRUE(Opened<GamePlay>());
    EXPECT_FALSE(Opened<MainMenu>());

    TapAt(400);
    ASSERT_TRUE(Opened<Win>());
    EXPECT_FALSE(Opened<GamePlay>());
    int win = std::stoi(UIManager::Ins()->GetUI<Win>()->score->text());
    EXPECT_GE(win, 100);
    EXPECT_LE(win, 199);

    TapAt(-600);
    EXPECT_TRUE(Opened<MainMenu>());
    TapAt(0);
    // Same spot, different screen: the first tap pressed Play on the menu, this one presses Lose
    // on the game screen that replaced it.
    TapAt(0);
    ASSERT_TRUE(Opened<Lose>());
    int lose = std::stoi(UIManager::Ins()->GetUI<Lose>()->score->text());
    EXPECT_GE(lose, 0);
    EXPECT_LE(lose, 99);
    EXPECT_EQ(UIManager::Ins()->backCanvas.size(), 1u) << "only the lose screen is listed";
}

TEST_F(FoundationUIExample, SettingButtonOpensTheSettingsThroughItsHook) {
    using namespace UIExample;
    int opened = 0;
    UIManager::Ins()->OpenUI<GamePlay>();
    Frames(1);
    TapAt(-400);
    EXPECT_TRUE(Opened<GamePlay>()) << "no hook set: nothing happens";
    GamePlay::openSetting = [&] { ++opened; };
    TapAt(-400);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Opened<GamePlay>());
}

TEST_F(FoundationUIExample, GameManagerSetsTouchFrameRateAndSleep) {
    // Set to true first, so the check below cannot pass on a flag that was already false.
    Input::multiTouchEnabled = true;
    UIExample::GameManager::Ins();
    EXPECT_FALSE(Input::multiTouchEnabled);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::kNeverSleep);
    // The flag is global, so it is switched back on for the tests that follow.
    Input::multiTouchEnabled = true;
}

}  // namespace
