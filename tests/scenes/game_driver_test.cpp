// The driver's steps reach the game as a finger and a microphone would: world points land where
// the level camera shows them, holds and drags move the pointer frame by frame, the microphone
// records the level set, and the panel read is the one on screen.
#include <cmath>

#include "engine/audio/microphone.h"
#include "engine/render/camera.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
class GameDriverSteps : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5, 3}});
    }
    Vec3 PointerInWorld() const {
        Vec3 p = camera()->ScreenToWorldPoint(Input::mousePosition());
        return {p.x, p.y, 0};
    }
};
}  // namespace

TEST_F(GameDriverSteps, AWorldTapLandsWhereTheCameraShowsThePoint) {
    PlayLadder(0);
    WaitAppeared();
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{1.5f, -2.0f, 0}, Vec3{-2.2f, 3.1f, 0}}) {
        Press(ScreenOf(w));
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_LT(Vec3::Distance(PointerInWorld(), w), 0.01f) << w.x << "," << w.y;
        Frames(1);
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(GameDriverSteps, AHoldKeepsTheFingerDownAndADragFollowsItsPath) {
    PlayLadder(0);
    WaitAppeared();
    int down = 0;
    auto* probe = GameObject::Create("Probe");
    struct Count : Component {
        int* n = nullptr;
        void Update() override {
            if (Input::GetMouseButton(0)) ++*n;
        }
    };
    probe->AddComponent<Count>()->n = &down;
    Hold({540, 700}, 0.5f);
    EXPECT_NEAR(down, 31, 1);  // the down frame and half a second of frames
    EXPECT_FALSE(Input::GetMouseButton(0));

    std::vector<Vec2> seen;
    struct Trace : Component {
        std::vector<Vec2>* out = nullptr;
        void Update() override {
            if (Input::GetMouseButton(0))
                out->push_back({Input::mousePosition().x, Input::mousePosition().y});
        }
    };
    probe->AddComponent<Trace>()->out = &seen;
    Drag({{200, 600}, {800, 600}, {800, 1200}}, 1.0f);
    ASSERT_GE(seen.size(), 50u);
    EXPECT_FLOAT_EQ(seen.front().x, 200);
    EXPECT_FLOAT_EQ(seen.back().x, 800);
    EXPECT_FLOAT_EQ(seen.back().y, 1200);
    bool turned = false;  // it passes the corner, not a straight line to the end
    for (Vec2 p : seen)
        turned = turned || (std::abs(p.x - 800) < 15 && std::abs(p.y - 600) < 15);
    EXPECT_TRUE(turned);
}

TEST_F(GameDriverSteps, TheMicrophoneRecordsTheLevelSet) {
    SetMicLevel(0.4f);
    AudioClipPtr clip = Microphone::Start("", true, 5, 48000);
    ASSERT_NE(clip, nullptr);
    Frames(10);
    std::vector<float> w(64);
    clip->GetData(w, Microphone::GetPosition("") - 64);
    for (float v : w)
        EXPECT_NEAR(std::fabs(v), 0.4f, 1e-4f);
    SetMicLevel(0);
    Frames(10);
    clip->GetData(w, Microphone::GetPosition("") - 64);
    for (float v : w)
        EXPECT_NEAR(v, 0.0f, 1e-4f);
}

TEST_F(GameDriverSteps, ThePanelReadIsTheOneOnScreen) {
    PlayLadder(TypeMiniGame::Lv5);
    EXPECT_EQ(LevelPlaying(), 1);
    WaitAppeared();
    EXPECT_EQ(PanelUp(), ShownPanel::None);
    game()->GameWin(1.0f);
    EXPECT_EQ(PanelUp(), ShownPanel::Step);  // a step with steps left shows at once
    step()->gameObject()->SetActive(false);
    game()->GameLose(1.0f);
    EXPECT_EQ(PanelUp(), ShownPanel::None);
    ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 2));
    EXPECT_STREQ(PanelName(PanelUp()), "loss");
}
