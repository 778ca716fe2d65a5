/*
 * Plays a bomb game of three wires cut in a fixed order. Start spreads the safe marks over the
 * wires and sends the first bar sweeping; from then on Update shows the clock and turns a tap into
 * CheckWinLose. A hit goes to NextLineBoom, which switches to the next wire's data at once and
 * lets the cut animation's callback bring in its bar, or win after the last one. A miss or the end
 * of the clock leads to Boomzz.
 */
#include "minigames/own_sweep/cut_line_boom.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "engine/tween/game_tween.h"
#include "minigames/kit/pointer.h"
#include "minigames/kit/sweep.h"

using namespace engine;

AttributeDifficultyLevel CutLineBoom::CurrentStep() const {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    int index = lm ? lm->typeDifficultyCur : 0;
    const ::LevelController* lc = levelController.get();
    if (lc && index >= 0 && index < lc->StepCount()) return lc->difficultyLevel[size_t(index)];
    // The fallback hands back the current speed, so InitAttribute then leaves speedLoopVertical
    // unchanged.
    return AttributeDifficultyLevel{TypeDifficulty::Level1, TypePos::Left, speedLoopVertical};
}

void CutLineBoom::Start() {
    // Taking the starting time as already seen keeps the first frame from playing the tick while
    // the clock still shows it.
    if (::LevelController* lc = levelController.get()) floatTimeCurr = lc->timePlay;
    InitAttribute();
    SetupDifficilyLevel();
    IGamePrepare::Start();
    barCurr = barPointYellow;
    timeRemaing = secondCountDown;
    // Valid only after SetupDifficilyLevel, which sizes this list through SetPosSafeAre.
    paramDistanceCurr = distanceMatchSort[0];
    areaPointCurr = listPosSafeArea[0];
    MoveRightLoop();
}

void CutLineBoom::InitAttribute() {
    speedLoopVertical = CurrentStep().Speed;
}

void CutLineBoom::SetupDifficilyLevel() {
    switch (CurrentStep().typePos) {
        case TypePos::Left:
            SetPosSafeAre(0, 1, 2);
            break;
        case TypePos::Right:
            SetPosSafeAre(2, 0, 1);
            break;
        case TypePos::Middle:
            SetPosSafeAre(1, 2, 0);
            break;
    }
}

// Each argument names the wire (0 yellow, 1 blue, 2 red) that gets the mark of that position. The
// three must be 0, 1 and 2 in some order, as they index the arrays unchecked. For Right, (2, 0, 1)
// puts mark 0 on red, mark 1 on yellow and mark 2 on blue, so distanceMatchSort takes the limits
// of marks 1, 2 and 0.
void CutLineBoom::SetPosSafeAre(int pos1, int pos2, int pos3) {
    // The list is written by wire below: it must hold all three, whatever the template gave.
    distanceMatchSort.resize(3, 0);
    indexSortSafeAre = {pos1, pos2, pos3};
    const std::array<Ref<LineBoomAnimCut>, 3> wires{lineYellowCuted, lineBlueCuted, lineRedCuted};
    for (size_t mark = 0; mark < 3; ++mark) {
        size_t wire = size_t(indexSortSafeAre[mark]);
        distanceMatchSort[wire] = distanceMatch[mark];
        Transform* at = listPosSafeArea[wire].get();
        Transform* shown = areaPoint[mark].get();
        if (!at || !shown) continue;
        shown->SetPosition(at->position());
        // The mark now on this wire is the one its cut clears away.
        if (LineBoomAnimCut* w = wires[wire].get())
            w->safeArea = shown->GetComponent<SpriteRenderer>();
    }
}

void CutLineBoom::MoveLeftLoop() {
    Leg(boundaryLeft.get(), false);
}

void CutLineBoom::MoveRightLoop() {
    Leg(boundaryRight.get(), true);
}

void CutLineBoom::Leg(Transform* boundary, bool towardsRight) {
    if (!boundary || !barCurr) return;
    Ref<CutLineBoom> self(this);
    // Only x moves, so one pair of boundaries serves the bars of all three wires at their own
    // heights.
    level_kit::SweepLeg(barCurr.get(), boundary->position(),
                        {.axis = level_kit::SweepAxis::X,
                         .fullLegSeconds = speedLoopVertical,
                         .shareByDistance = false,
                         .ease = curve},
                        level_kit::TurnRound(self, towardsRight));
}

void CutLineBoom::UpdateTimeBoom(float time) {
    const ::LevelController* lc = levelController.get();
    // The sound plays once per change of the value and no more after the game is done, while the
    // text is refreshed on every call.
    if (time != floatTimeCurr && lc && !lc->isGameDone) {
        floatTimeCurr = time;
        SoundController::Ins()->PlayOneShot(SoundType::SFX_Bomb, 1.0f);
    }
    FormatTime(time);
}

void CutLineBoom::FormatTime(float time) {
    if (TextMesh* t = txtCountDown.get()) t->SetText(LevelManager::FormatTime(time));
}

void CutLineBoom::Update() {
    ::LevelController* lc = levelController.get();
    if (!lc || !lc->isGameAppeared || !lc->isGameRun) return;
    if (LevelManager* lm = ManagerGame::ExistingLevelManager()) UpdateTimeBoom(lm->timeGame);
    if (lc->isOverTime) {
        if (!isCallOverTime) {
            isCallOverTime = true;
            Boomzz();
        }
        return;
    }
    const bool overUi = level_kit::PointerOverInterface();
    // The three flags cover the time between the last cut and its callback, when isGameDone is not
    // yet set.
    if (overUi || lc->isGameDone || (isRunPassYellow && isRunPassBlue && isRunPassRed)) return;
    if (!Input::GetMouseButtonDown(0)) return;
    // barCurr already points to the next wire while the last cut still plays, so a bar that is
    // hidden until its turn takes no taps.
    if (!barCurr || !barCurr->gameObject()->activeSelf()) return;
    GameTween::KillAll(false);
    CheckWinLose();
}

void CutLineBoom::CheckWinLose() {
    // With a reference missing the distance lies 1 beyond the limit and counts as a miss.
    float d = barCurr && areaPointCurr
                  ? level_kit::PlaneDistance(barCurr->position(), areaPointCurr->position())
                  : paramDistanceCurr + 1;
    if (d <= paramDistanceCurr) {
        NextLineBoom();
    } else {
        CancelInvoke();
        // Set before the short wait so that Update takes no further tap during it.
        if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
        StartCoroutine(BoomSoon());
    }
    currDistance = d;
}

Routine CutLineBoom::BoomSoon() {
    co_await WaitForSecondsRealtime(0.2f);
    Boomzz();
}

void CutLineBoom::ShowNextBar(bool towardsRight) {
    if (barCurr) barCurr->gameObject()->SetActive(true);
    if (towardsRight)
        MoveRightLoop();
    else
        MoveLeftLoop();
}

void CutLineBoom::NextLineBoom() {
    Ref<CutLineBoom> self(this);
    if (!isRunPassYellow) {
        barCurr = barPointBlue;
        isRunPassYellow = true;
        paramDistanceCurr = distanceMatchSort[1];
        areaPointCurr = listPosSafeArea[1];
        if (lineYellowCuted)
            lineYellowCuted->CutLineAction([self] {
                if (self) self->ShowNextBar(false);
            });
    } else if (!isRunPassBlue) {
        barCurr = barPointRed;
        isRunPassBlue = true;
        paramDistanceCurr = distanceMatchSort[2];
        areaPointCurr = listPosSafeArea[2];
        if (lineBlueCuted)
            lineBlueCuted->CutLineAction([self] {
                if (self) self->ShowNextBar(true);
            });
    } else if (!isRunPassRed) {
        isWin = true;
        isRunPassRed = true;
        CancelInvoke();
        if (lineRedCuted)
            lineRedCuted->CutLineAction([self] {
                if (!self) return;
                if (::LevelController* lc = self->levelController.get()) lc->SetIsGameDone(true);
                self->GameWin(1.3f);
            });
    }
}

void CutLineBoom::Boomzz() {
    if (boom) boom->gameObject()->SetActive(false);
    for (auto& w : {lineYellowCuted, lineBlueCuted, lineRedCuted})
        if (w) w->gameObject()->SetActive(false);
    if (!boomBumzz) return;
    Ref<CutLineBoom> self(this);
    boomBumzz->ExplosionBoom([self] {
        if (!self) return;
        CutLineBoom* g = self.get();
        g->Invoke(kDelayChangeColor, 1.0f, [g] { g->DelayChangeColor(); });
        ManagerGame::Ins()->ActivePanel(TYPEPANEL::LOSE, true, 2.3f);
    });
}

void CutLineBoom::OnDestroy() {
    // The controller may be gone by now, so it is asked for through Existing and tested for null.
    if (SoundController* s = SoundController::Existing()) s->StopSound();
}
