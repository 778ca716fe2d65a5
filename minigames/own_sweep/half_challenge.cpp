/*
 * Sweeps an object between two boundaries until a tap, then cuts the piece at that point, shows
 * both shares and reports a win or loss. Start begins the sweep, and Update stops it and calls
 * Cut, which runs the rest as the coroutine SetMaskCut. CutAndSplit fixes isWin and distance while
 * everything is still at the cut; the chained tweens that follow only display them, and the last
 * one ends the game.
 */
#include "minigames/own_sweep/half_challenge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void HalfChallenge::Start() {
    IGamePrepare::Start();
    if (boundaryLeft && boundaryRight)
        distanceMoves =
            level_kit::PlaneDistance(boundaryLeft->position(), boundaryRight->position());
    MoveLeftLoop();
}

void HalfChallenge::MoveLeftLoop() {
    Leg(boundaryLeft.get(), false);
}

void HalfChallenge::MoveRightLoop() {
    Leg(boundaryRight.get(), true);
}

// Both directions share this. The turn callback gets a Ref, not a bare pointer, so it can tell
// whether the component still exists.
void HalfChallenge::Leg(Transform* boundary, bool towardsRight) {
    if (!boundary || !objMove) return;
    Ref<HalfChallenge> self(this);
    level_kit::SweepLeg(
        objMove.get(), boundary->position(),
        {.fullLegSeconds = speedLoopVertical, .fullLength = distanceMoves, .ease = curve},
        level_kit::TurnRound(self, towardsRight));
}

void HalfChallenge::Update() {
    if (GameNotReady() || !Input::GetMouseButtonDown(0)) return;
    // The sweep must stop before the cut, or the saw would move on while its position is being
    // judged and copied.
    if (objMove) GameTween::Kill(objMove.get());
    Cut();
}

void HalfChallenge::Cut() {
    if (hint) hint->SetActive(false);
    if (Animator* a = anim.get()) a->Play(kSawState);
    StartCoroutine(SetMaskCut());
}

void HalfChallenge::CheckMatch() {
    // Set before the early return, so the level is marked done even when a reference is missing
    // and the cut counts as lost.
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    if (!objMove || !posMatch) {
        isWin = false;
        return;
    }
    Vec3 p = objMove->position();
    float middle = posMatch->position().x;
    isWin = std::fabs(p.x - middle) <= distanceMatch;
    // A winning cut is moved to the exact middle before CutAndSplit reads the saw's x. With the
    // saw under objMove, a stop at 0.15 therefore shows 50.00 and 50.00.
    if (isWin) objMove->SetPosition({middle, p.y, 0});
}

void HalfChallenge::CalculateDistance() {
    if (!posWoodLeft || !posWoodLeftLimit || !posWoodRightLimit) return;
    float length =
        level_kit::PlaneDistance(posWoodLeftLimit->position(), posWoodRightLimit->position());
    if (length <= 0) {
        // Both ends at one point: there is no plank to share out.
        Log::Errorf("HalfChallenge ", gameObject()->name, ": the plank's ends are at one point");
        distance = 0;
        return;
    }
    // For a plank from -2 to 2 cut at 0.5, the left share is 100 * 2.5 / 4 = 62.5.
    distance = distanceRequire *
               std::fabs(posWoodLeft->position().x - posWoodLeftLimit->position().x) / length;
}

// The order matters: CheckMatch may still move the saw, so x is read after it. The pivots go to
// the cut before the pieces are parented to them, and the share is measured before anything slides
// apart.
Routine HalfChallenge::CutAndSplit() {
    CheckMatch();
    float x = handSaw ? handSaw->position().x : 0;
    for (Transform* mask : {maskCutLeft.get(), maskCutRight.get()})
        if (mask) mask->SetPosition({x, mask->position().y, 0});
    if (posWoodLeft && barWoodLeft) posWoodLeft->SetPosition({x, barWoodLeft->position().y, 0});
    if (posWoodRight && posWoodLeft) posWoodRight->SetPosition(posWoodLeft->position());
    CalculateDistance();
    if (barWoodLeft && posWoodLeft) barWoodLeft->SetParent(posWoodLeft.get(), true);
    if (barWoodRight && posWoodRight) barWoodRight->SetParent(posWoodRight.get(), true);
    co_await WaitForSeconds(timeForCol);
}

Routine HalfChallenge::SetMaskCut() {
    co_await CutAndSplit();
    if (!posWoodLeft || !posWoodRight) co_return;
    const float t = duringbarCutMoveHorizotal;
    TweenMoveX(posWoodLeft.get(), -barCutMoveHorizotal, t);
    Ref<HalfChallenge> self(this);
    // Both slides last equally long, so the right one's completion alone drives the next step.
    TweenMoveX(posWoodRight.get(), barCutMoveHorizotal, t).OnComplete([self, t] {
        if (!self) return;
        HalfChallenge& g = *self;
        if (g.posSortleft) TweenMove(g.posWoodLeft.get(), g.posSortleft->position(), t);
        // Half a turn about the cut makes the right piece extend leftwards from its pivot, as the
        // left piece does, so their lengths can be compared from one aligned end.
        TweenRotate(g.posWoodRight.get(), Vec3{0, 0, 180}, 0.1f).OnComplete([self, t] {
            if (!self) return;
            HalfChallenge& h = *self;
            h.StartAnimText(h.distance, h.distanceRequire - h.distance, 1);
            for (auto& txt : {h.txtWoodLeft, h.txtWoodRight})
                if (txt) txt->gameObject()->SetActive(true);
            // Without a sort point the piece tweens to where it already is, so the completion
            // still arrives and the result is still reported.
            Vec3 end = h.posSortRight ? h.posSortRight->position() : h.posWoodRight->position();
            TweenMove(h.posWoodRight.get(), end, t).OnComplete([self] {
                if (!self) return;
                if (self->txtRequire) self->txtRequire->SetActive(false);
                if (self->isWin)
                    self->GameWin(1.3f);
                else
                    self->GameLose(1.3f);
            });
        });
    });
}

void HalfChallenge::StartAnimText(float endValueLeft, float endValueRight, float duration) {
    StartCoroutine(JumpToNumber(txtWoodLeft, 0, endValueLeft, duration));
    StartCoroutine(JumpToNumber(txtWoodRight, 0, endValueRight, duration));
}

std::string HalfChallenge::FormatShare(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(value));
    return buf;
}

Routine HalfChallenge::JumpToNumber(Ref<TextMesh> text, float startValue, float endValue,
                                    float duration) {
    float elapsed = 0;
    // A duration of zero skips the loop, and with it the division, and goes straight to the end
    // value. Counting to 62.5 in one second shows 25.00 after 0.4 seconds.
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (text) text->SetText(FormatShare(startValue + (endValue - startValue) * t));
        co_await NextFrame{};
    }
    if (text) text->SetText(FormatShare(endValue));
}
