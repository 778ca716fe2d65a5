/*
 * Adds the tutorial objects to a stage's canvas and wires them to the managers that drive them.
 * What it builds splits into visuals that mostly start hidden (masks, popups, hand, home button)
 * and components that decide when to show them. The stage reaches the mix popup and the solo
 * tutorial through callbacks set here, which check that their target still exists before using it.
 */
#include "music_mode/tutorial/tutorial_templates.h"

#include "core/ui_kit.h"
#include "engine/core/prefab.h"
#include "music_mode/slot_click.h"
#include "music_mode/tutorial/sound_mode_tut_popup.h"
#include "music_mode/tutorial/stage_masks.h"
#include "music_mode/tutorial/tut_popups.h"
#include "music_mode/tutorial/tutorial_two_step.h"

using namespace engine;
namespace pal = ui_kit::palette;

namespace BobzyMode {

namespace {
constexpr float kHandSize = 90;

// Masks only dim: the stage under them still takes the finger.
GameObject* Dim(const std::string& name, Transform* canvas, Color c) {
    GameObject* g = ui_kit::Stretch(name, canvas);
    ui_kit::AddImage(g, c)->SetRaycastTarget(false);
    return g;
}

// The hand ignores raycasts because it is drawn over the slots the player has to drag from.
GameObject* Hand(const std::string& name, Transform* parent) {
    GameObject* g = ui_kit::Node(name, parent, {0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize});
    ui_kit::AddImage(g, Color::White(), ui_kit::CircleSprite(pal::kOrange, int(kHandSize)))
        ->SetRaycastTarget(false);
    return g;
}

// A stage mask just under the tray: the world and the HUD dim, the tray stays bright.
template <class T>
T* StageMask(const std::string& name, Transform* canvas, GameObject* tray) {
    GameObject* mask = Dim(name + "Mask", canvas, Color(0, 0, 0, 0.35f));
    mask->SetActive(false);
    // The mask was just created at the end of the canvas. Taking the tray's index, say 4, moves
    // the tray to 5, so the tray is drawn above the mask.
    mask->transform()->SetSiblingIndex(tray->transform()->GetSiblingIndex());
    // The component gets a zero-sized node of its own, so it stays active while its mask is
    // switched off.
    auto* tut = ui_kit::Node(name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<T>();
    tut->ImageMask = mask;
    return tut;
}
}  // namespace

void AddMixTutorial(Transform* canvas, GameObject* tray, BobziManager* bm, CharacterManager* cm) {
    StageMask<TUTStageMix>("TUTStageMix", canvas, tray);

    GameObject* g = ui_kit::Stretch("SoundModeTutPopup", canvas);
    auto* popup = g->AddComponent<SoundModeTutPopup>();
    popup->GrupMask = Dim("GrupMask", g->transform(), Color(1, 1, 1, 0.12f));
    popup->hand = Hand("Hand", g->transform())->transform();
    popup->chars = cm->characters;
    g->SetActive(false);
    Ref<SoundModeTutPopup> ref(popup);
    Ref<BobziManager> stage(bm);
    bm->soundModeTutPopup = popup;
    // IsModeMix is read at each call, so the hint follows the mode of that moment and not the one
    // at build time.
    bm->onAnimTutHandDrangItem = [ref, stage](float delay) {
        if (ref && stage) ref->AnimTutHandDrangItem(delay, stage->IsModeMix);
    };
}

void AddSoloTutorial(Transform* canvas, GameObject* tray, ui::ScrollRect* scroll) {
    StageMask<TUTStageSolo>("TUTStageSolo", canvas, tray)->_scrollRect = scroll;
    // The hook is static and captures nothing: it looks up the current solo tutorial when called,
    // and does nothing if there is none.
    SlotClick::endSoloTutorial = [] {
        if (TUTStageSolo* t = TUTStageSolo::Existing()) t->EndTuT();
    };
}

void AddTwoStepTutorial(Transform* canvas, CharacterManager* cm, UIManager* hud) {
    auto* tut = ui_kit::Node("TutorialTwoStep", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})
                    ->AddComponent<TutorialTwoStep>();
    // Points are added in the order of the characters, because TutorialTwoStep picks one by
    // character index. The characters must therefore be in place before this call.
    for (auto& spot : cm->characters) {
        Transform* point = GameObject::Create("HandPoint", spot->transform())->transform();
        point->SetLocalPosition({0, 1.0f, 0});
        tut->characterPoints.push_back(point);
    }
    auto* home = ui_kit::TextButton("BtnTutHome", canvas, {0.5f, 0.5f}, {0, 420}, {520, 150},
                                    "Home", pal::kGreen, 64);
    home->onClick.AddListener(hud, &UIManager::BackToHome);
    home->gameObject()->SetActive(false);
    tut->homeBtn = home->gameObject();
    GameObject* hand = Hand("HandDrag", canvas);
    hand->SetActive(false);
    tut->handObjDrag = hand;
}

void AddHelp(Transform* stageRoot, Transform* canvas, BobziManager* bm) {
    // The prefab is made on the first call and reused; each call instantiates its own dialog from
    // it.
    static const PrefabRef dialog = MakePrefab("PopupTut", BuildPopupTut);
    auto* popup = Instantiate<PopupTut>(dialog, stageRoot);
    popup->gameObject()->SetActive(false);
    bm->PopupTut = popup;
    ui_kit::IconButton("Help", canvas, {1, 1}, {-90, -600}, 100, "?", pal::kBlue, 52)
        ->onClick.AddListener(bm, &BobziManager::OnClickButtonTut);
}

}  // namespace BobzyMode
