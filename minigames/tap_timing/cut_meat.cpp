/*
 * Sets up the weight and the piece of meat for the current step, tests the tap against the cut
 * height and plays the cut. On a hit machineCut runs sideways, the piece gets gravity as the blade
 * passes the target, and the win is shown when the run ends. The scale takes the same required
 * weight but is not called by the cut: it starts counting when an object tagged as meat first
 * collides with it.
 */
#include "minigames/tap_timing/cut_meat.h"

#include <algorithm>
#include <cstdio>

#include "app/sound_controller.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "engine/physics2d/collider2d.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

namespace {
int StepNumber() {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    return lm ? lm->typeDifficultyCur : 0;
}
}  // namespace

std::string CutMeat::FormatWeight(float kg) {
    char buf[32];
    // At most six significant digits, so 2.5 prints as "2.5" and 0.1f as "0.1", without the
    // float's rounding tail.
    std::snprintf(buf, sizeof buf, "%g", double(kg));
    return buf;
}

float CutMeat::RequiredWeight() const {
    if (valueScale.empty()) return 0;
    // A negative step counts as 0. With three weights, step 5 reads index 2.
    size_t step = size_t(std::max(StepNumber(), 0));
    return valueScale[std::min(step, valueScale.size() - 1)];
}

void CutMeat::Start() {
    Init();
    MoveLoop::Start();
}

void CutMeat::Init() {
    if (valueScale.size() <= size_t(std::max(StepNumber(), 0)))
        Log::Errorf("CutMeat ", gameObject()->name, ": no weight for step ", StepNumber(),
                    "; using the last one");
    if (TextMesh* t = txtScaleMeatRequire.get()) t->SetText(FormatWeight(RequiredWeight()) + kKg);
    TypePos side = CurrentStep().typePos;
    // Left keeps the piece, the body and the target height as assigned; the other sides replace
    // them below.
    if (side == TypePos::Left) return;
    if (meat[0]) meat[0]->SetActive(false);
    size_t i = side == TypePos::Right ? 1 : 2;
    if (meat[i]) meat[i]->SetActive(true);
    if (meatDrop[i]) rigidMeatDrop = meatDrop[i];
    Transform* height = (side == TypePos::Right ? hint1 : hint2).get();
    if (height && targetObje) {
        Vec3 p = targetObje->position();
        // Only the height changes: x is kept because OnCut compares the blade's x with it to time
        // the drop.
        targetObje->SetPosition({p.x, height->position().y, 0});
    }
}

void CutMeat::CheckWinLose() {
    for (auto& h : {hint1, hint2})
        if (h) h->gameObject()->SetActive(false);
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    float d = targetObje ? PlaneDistance(transform()->position(), targetObje->position())
                         : distanceMatch + 1;
    if (d <= distanceMatch) {
        isWin = true;
        OnCut();
    } else {
        ShowLoseDirect(1);
    }
    distanceChecked = d;
}

void CutMeat::OnCut() {
    if (!machineCut) return;
    Ref<CutMeat> self(this);
    TweenMoveX(machineCut.get(), transform()->position().x + distanceMove, 2)
        .OnUpdate([self] {
            if (!self || self->isDroped || !self->targetObje) return;
            // Waits until the blade has passed the target in the direction of positive x. isDroped
            // then keeps later updates from repeating the release and the sound.
            if (self->machineCut->position().x <= self->targetObje->position().x) return;
            self->isDroped = true;
            if (Rigidbody2D* b = self->rigidMeatDrop.get()) b->SetGravityScale(1);
            SoundController::Ins()->PlayOneShot(SoundType::SFX_Slash, 1.0f);
        })
        .OnComplete([self] {
            if (self) self->ShowWinDirect(1);
        });
}

void ScaleAnim::Start() {
    // Without cutMeat the assigned weight stays, 3 by default.
    if (CutMeat* c = cutMeat.get()) valueMeasuredWeight = c->RequiredWeight();
}

void ScaleAnim::OnCollisionEnter2D(const Collision2D& c) {
    // The count runs once; a piece that bounces and lands again does not restart it.
    if (isRuned || !c.gameObject || !c.gameObject->CompareTag(kMeatTag)) return;
    isRuned = true;
    StartActionScale();
}

void ScaleAnim::StartActionScale() {
    if (txtScale) txtScale->gameObject()->SetActive(true);
    StartCoroutine(IRunScale(0, valueMeasuredWeight, txtScale));
}

Routine ScaleAnim::IRunScale(float start, float value, Ref<TextMesh> text) {
    float current = start;
    // A tenth of the range per tick: from 0 to 3 the text climbs by 0.3. The std::min below keeps
    // the last tick from passing the value.
    const float step = (value - start) * 0.1f;
    while (current < value) {
        co_await WaitForSeconds(0.001f);
        // Checked again after the wait, as the text may have gone in the meantime.
        if (!text) co_return;
        TweenScale(text->transform(), Vec3{1.2f, 1.2f, 1.2f}, 0.05f);
        text->SetColor(Color(0, 1, 0, 1));
        current = std::min(value, current + step);
        text->SetText(CutMeat::FormatWeight(current));
    }
    if (!text) co_return;
    // Also covers a value at or below the start, where the loop never runs.
    text->SetText(CutMeat::FormatWeight(value));
    TweenScale(text->transform(), Vec3{1, 1, 1}, 1);
    text->SetColor(Color(0, 0, 0, 1));
}
