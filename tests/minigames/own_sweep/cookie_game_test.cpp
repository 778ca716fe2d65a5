// The candy carving played headless: the arc test on and across 0°, presses in and out of the arc
// while the pointer really turns, the carving (pause, crackle, needle, next piece the other way
// and faster from the third on), the win when no piece is left, the broken candy, presses while
// carving or after a miss, leaving mid-carve, and the time-out.
#include "minigames/own_sweep/cookie_game.h"
#include "core/global_config.h"
#include "engine/events/event_system.h"
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;

namespace {
class CandyCarving : public SweepDriver {
  protected:
    CookieGame* Play(PrefabRef tpl = CookieGameTemplate()) {
        BuildWith({tpl});
        PlayLadder(0);
        WaitAppeared();
        return candy();
    }
    CookieGame* candy() const { return GameAs<CookieGame>(); }
    float PointerAngle() const { return candy()->anchor->localEulerAngles().z; }
    bool OnArc() const {
        const Piece& p = *candy()->piece;
        return CookieGame::InArc(PointerAngle(), p.RotationZ, p.Size);
    }
    // A press on the candy's press area (which covers the play area).
    void PressCandy() { Press(kPlayPoint); }
    // Waits for the pointer to come onto (or off) the arc, then presses.
    bool PressWhen(bool onArc) {
        if (!eng().StepUntil([&] { return OnArc() == onArc; }, 3)) return false;
        PressCandy();
        Frames(1);
        return true;
    }
    // Degrees the pointer turns in `s` seconds, signed.
    float TurnIn(float s) {
        float a = PointerAngle();
        Seconds(s);
        float d = PointerAngle() - a;
        while (d > 180)
            d -= 360;
        while (d < -180)
            d += 360;
        return d;
    }
    int ActivePieces() const {
        int n = 0;
        for (const Piece& p : candy()->pieceCandy->pieces)
            n += p.Obj->activeSelf();
        return n;
    }
};
}  // namespace

TEST_F(CandyCarving, TheArcTestHoldsOnAndAcrossZeroDegrees) {
    struct Case {
        float angle, rotationZ, size;
        bool hits;
    };
    const Case cases[] = {
        {10, 30, 0.25f, true},    {350, 30, 0.25f, true},      {40, 30, 0.25f, false},
        {10, -330, 0.25f, true},  {350, -330, 0.25f, true},    {40, -330, 0.25f, false},
        {30, 30, 0.25f, false},   {300, 30, 0.25f, false},     {-10, 30, 0.25f, true},
        {730, 30, 0.25f, true},   {-680, 30, 0.25f, false},    {130, 165, 0.16f, true},
        {165, 165, 0.16f, false}, {107.4f, 165, 0.16f, false}, {200, 165, 0.16f, false},
        {-230, 165, 0.16f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " on " << c.rotationZ << "/" << c.size);
        EXPECT_EQ(CookieGame::InArc(c.angle, c.rotationZ, c.size), c.hits);
    }
}

TEST_F(CandyCarving, EveryPieceCarvedInItsArcWinsAndEachTurnsTheOtherWay) {
    CookieGame* g = Play();
    RecordSounds();
    const int pieces = ActivePieces();
    ASSERT_GE(pieces, 3);
    float lastTurn = TurnIn(0.25f);
    std::vector<float> speeds;
    for (int i = 0; i < pieces; ++i) {
        SCOPED_TRACE(i);
        speeds.push_back(std::abs(lastTurn) / 0.25f);
        ASSERT_TRUE(PressWhen(true));
        // Carving: the level is paused, presses are off, the needle is out and crackles.
        EXPECT_TRUE(GlobalConfig::Ins()->isPauseGame);
        EXPECT_FALSE(g->input->raycastTarget());
        EXPECT_TRUE(g->Needle->activeSelf());
        const float at = PointerAngle();
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(PointerAngle(), at);  // the pointer waits
        EXPECT_TRUE(Heard("SFX_Egg_Crack"));
        ASSERT_TRUE(eng().StepUntil([&] { return ActivePieces() == pieces - i - 1; }, 3));
        EXPECT_FALSE(g->Needle->activeSelf());
        if (i + 1 == pieces) break;
        ASSERT_TRUE(eng().StepUntil([] { return !GlobalConfig::Ins()->isPauseGame; }, 2));
        EXPECT_TRUE(g->input->raycastTarget());
        Frames(2);
        float turn = TurnIn(0.25f);
        EXPECT_NE(turn > 0, lastTurn > 0);  // the other way round
        lastTurn = turn;
    }
    // The second piece turns as fast as the first; the third 0.1 s per turn faster.
    EXPECT_NEAR(speeds[1], speeds[0], 4);
    EXPECT_NEAR(360 / speeds[2], 360 / speeds[0] - g->timeRotateMinus, 0.03f);
    ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 3));
    EXPECT_FALSE(g->anchor->gameObject()->activeSelf());
    EXPECT_FALSE(g->destination->gameObject()->activeSelf());
    EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
}

TEST_F(CandyCarving, APressOffTheArcBreaksTheCandyAndLaterPressesAreNotReceived) {
    CookieGame* g = Play();
    ASSERT_TRUE(PressWhen(false));
    const float press = Time::time();
    EXPECT_FALSE(g->input->raycastTarget());
    EXPECT_FALSE(g->anchor->gameObject()->activeSelf());
    EXPECT_FALSE(g->destination->gameObject()->activeSelf());
    EXPECT_TRUE(g->Needle->activeSelf());
    EXPECT_TRUE(g->pieceCandy->transform()->Find("Crack")->gameObject()->activeSelf());
    const int pieces = ActivePieces();
    PressCandy();
    Seconds(0.3f);
    PressCandy();
    ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 4));
    EXPECT_NEAR(Time::time() - press, 0.5f + 2.5f, 0.12f);
    EXPECT_EQ(ActivePieces(), pieces);
}

TEST_F(CandyCarving, PressesWhileCarvingAreNotReceived) {
    CookieGame* g = Play();
    ASSERT_TRUE(PressWhen(true));
    const int carving = g->pieceCandy->idPiece;
    // Even a press that reaches the handler (the press area is off) is ignored while paused,
    // with the pointer off the arc as with it on.
    Seconds(0.3f);
    g->EnvetPointerDown(nullptr);
    g->anchor->SetLocalEulerAngles({0, 0, g->piece->RotationZ + 90});
    g->EnvetPointerDown(nullptr);
    PressCandy();
    Frames(2);
    EXPECT_FALSE(level()->isGameDone);
    EXPECT_EQ(g->pieceCandy->idPiece, carving);
    EXPECT_TRUE(g->anchor->gameObject()->activeSelf());
    // The piece comes off once and the crackle ends with it.
    ASSERT_TRUE(eng().StepUntil([&] { return !g->Needle->activeSelf(); }, 3));
    Seconds(0.5f);  // the last crack's sound dies away
    RecordSounds();
    Seconds(1);
    EXPECT_FALSE(Heard("SFX_Egg_Crack"));
}

TEST_F(CandyCarving, ASheetWithNoPieceLeftWinsAtOnce) {
    BuildWith({MakePrefab("CookieGame", [](GameObject& root) {
        CookieGameTemplate()->Build(root);
        for (PieceCandy* sheet : root.GetComponentsInChildren<PieceCandy>(true))
            for (Piece& p : sheet->pieces)
                p.Obj->SetActive(false);
    })});
    PlayLadder(0);
    Frames(1);
    EXPECT_FALSE(candy()->piece.has_value());
    EXPECT_TRUE(level()->isGameDone);
    ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 2));
}

TEST_F(CandyCarving, LeavingMidCarveDoesNotLeaveTheGamePaused) {
    Play();
    ASSERT_TRUE(PressWhen(true));
    ASSERT_TRUE(GlobalConfig::Ins()->isPauseGame);
    level()->gameObject()->SetActive(false);
    EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
}

TEST_F(CandyCarving, TheCountdownStandsStillWhileCarvingAndTheTimeOutLoses) {
    CookieGame* g = Play();
    lm()->SetTimeGame(3);
    ASSERT_TRUE(PressWhen(true));
    const int left = lm()->timeGame;
    Seconds(1.5f);
    EXPECT_EQ(lm()->timeGame, left);
    ASSERT_TRUE(eng().StepUntil([] { return !GlobalConfig::Ins()->isPauseGame; }, 3));
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 4));
    ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 3));
    // A press after the time-out changes nothing.
    const int pieces = ActivePieces();
    g->EnvetPointerDown(nullptr);
    Seconds(2);
    EXPECT_EQ(ActivePieces(), pieces);
}

TEST_F(CandyCarving, ThePointerNeverTurnsFasterThanItsFastestTurn) {
    CookieGame* g = Play();
    g->timeRotate = CookieGame::kFastestTurn + 0.02f;
    ASSERT_TRUE(PressWhen(true));
    ASSERT_TRUE(eng().StepUntil([] { return !GlobalConfig::Ins()->isPauseGame; }, 3));
    Frames(1);
    EXPECT_FLOAT_EQ(g->timeRotate, CookieGame::kFastestTurn);
    ASSERT_TRUE(PressWhen(true));
    ASSERT_TRUE(eng().StepUntil([] { return !GlobalConfig::Ins()->isPauseGame; }, 3));
    Frames(1);
    EXPECT_FLOAT_EQ(g->timeRotate, CookieGame::kFastestTurn);
}

TEST_F(CandyCarving, APressOnTheInLevelMenuDoesNotReachTheCandy) {
    CookieGame* g = Play();
    for (int i = 0; i < 8; ++i) {
        Press(InterfacePoint());
        Seconds(0.25f);
    }
    EXPECT_FALSE(level()->isGameDone);
    EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
    EXPECT_TRUE(g->anchor->gameObject()->activeSelf());
    EXPECT_EQ(ActivePieces(), int(g->pieceCandy->pieces.size()));
}
