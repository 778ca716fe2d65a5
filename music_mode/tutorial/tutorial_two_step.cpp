/*
 * Runs the drag tutorial: a hand loops from a free slot to a target character until the player has
 * been led through the steps. Start shows the first hint, and each UseBobziComplete event moves on
 * to the next target and restarts the reminder timer. The drag counter, the hand and its tween are
 * shared by these paths, which meet in ShowHandTut.
 */
#include "music_mode/tutorial/tutorial_two_step.h"

#include "app/fade_load_scene.h"
#include "app/scene_name.h"
#include "engine/tween/game_tween.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_manager.h"
#include "music_mode/tutorial/screen_point.h"
#include "services/ads_manager.h"

using namespace engine;
using CorvaBase::DesignPattern::CallBackObserver;
using CorvaBase::DesignPattern::Observer;

namespace BobzyMode {

namespace {
Slot* FreeSlot() {
    BobziManager* bm = BobziManager::Existing();
    return bm ? bm->GetSlotIsActive() : nullptr;
}
// The -1 for a missing manager or target fails the range check in ShowHandTut, which then hides
// the hand.
int TargetIndex() {
    CharacterManager* cm = CharacterManager::Existing();
    return cm && cm->CurrentCharacterTarget() ? cm->CurrentIndexTarget() : -1;
}
}  // namespace

void TutorialTwoStep::Start() {
    Ref<TutorialTwoStep> self(this);
    // The first hint is put off by one frame's length, so the slots are not queried during Start
    // itself.
    rx::Timer(Time::deltaTime())
        .Subscribe([self] {
            if (self) self->ShowHandTut(FreeSlot(), kFirstSpot);
        })
        .AddTo(this);
    Observer::Instance()->AddObserver(ObserverName::UseBobziComplete,
                                      CallBackObserver::Of(this, &TutorialTwoStep::OnSelectBobzi));
}

void TutorialTwoStep::OnDestroy() {
    // The callback is built again from the same object and method, so this pair must match the one
    // in Start.
    Observer::Instance()->RemoveObserver(
        ObserverName::UseBobziComplete,
        CallBackObserver::Of(this, &TutorialTwoStep::OnSelectBobzi));
    tweenMove.Kill();
    disposableLoop.Dispose();
}

void TutorialTwoStep::MoveHand(Slot* slot, int index) {
    // The tween loops without end, so the old one must be killed or two would pull the hand at
    // once.
    tweenMove.Kill();
    if (!handObjDrag) return;
    Transform* hand = handObjDrag->transform();
    hand->SetPosition(ScreenCentreOf(slot));
    tweenMove =
        TweenMove(hand, ScreenOfWorld(characterPoints[size_t(index)]->position()), kHandMove)
            .SetLoops(-1, LoopType::Restart);
}

void TutorialTwoStep::ShowHandTut(Slot* slot, int index) {
    if (!slot || index < 0 || size_t(index) >= characterPoints.size() ||
        !characterPoints[size_t(index)]) {
        if (handObjDrag) handObjDrag->SetActive(false);
        return;
    }
    // With dragCount at 0, the first valid call makes it 1 and the second makes it 2, both showing
    // the hand. The third finds 2, shows the home button and sets dragComplete. Calls without a
    // slot or point return earlier and do not count.
    if (dragCount <= 1) {
        dragCount += 1;
        if (handObjDrag) handObjDrag->SetActive(true);
        MoveHand(slot, index);
        return;
    }
    MoveHand(slot, index);
    if (homeBtn) homeBtn->SetActive(true);
    dragComplete = true;
}

void TutorialTwoStep::OnSelectBobzi(const std::any&) {
    ShowHandTut(FreeSlot(), TargetIndex());
    if (dragComplete && handObjDrag) handObjDrag->SetActive(false);
    // Dropping the old interval makes the 10 seconds count from the latest drag.
    disposableLoop.Dispose();
    Ref<TutorialTwoStep> self(this);
    disposableLoop = rx::Interval(kHintEvery).Subscribe([self] {
        if (self) self->Tick();
    });
    disposableLoop.AddTo(this);
}

void TutorialTwoStep::Tick() {
    CharacterManager* cm = CharacterManager::Existing();
    if (!cm || cm->AllCharacterPlayAll()) return;
    Character* target = cm->CurrentCharacterTarget();
    Slot* slot = FreeSlot();
    if (!target || !slot) return;
    if (handObjDrag) handObjDrag->SetActive(true);
    target->SetTarget();
    ShowHandTut(slot, cm->CurrentIndexTarget());
}

void TutorialManager::ClickPlayFullGame() {
    FadeLoadScene::Fade(SceneNameText(SceneName::StageTutorial), Color::Black(), 0.5f, [] {
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowInterstitial([] {}, kPlacement, false, true);
    });
}

}  // namespace BobzyMode
