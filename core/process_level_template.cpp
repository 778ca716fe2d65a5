/*
 * Builds the strip of step dots with both looks, one dot and three, as hidden children of one
 * fading root. SetVisual later wakes the look it needs.
 */
#include "core/process_level.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

ProcessLevel* ProcessLevel::Build(Transform* parent) {
    GameObject* root = Node("ProcessLevel", parent, {0.5f, 1}, {0, -330}, {420, 90}, false);
    auto* dotsComp = root->AddComponent<ProcessLevel>();
    dotsComp->canvasGroup = root->AddComponent<CanvasGroup>();

    GameObject* one = Stretch("OneStep", root->transform(), false);
    GameObject* oneDot = Node("Dot", one->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70});
    AddImage(oneDot, Color::White(), CircleSprite(palette::kGold, 70, Color::White()));
    dotsComp->oneStep = one;

    GameObject* three = Stretch("ThreeStep", root->transform(), false);
    for (int i = 0; i < 3; ++i) {
        // Slots are centred at -130, 0 and 130.
        GameObject* slot = Node("Slot" + std::to_string(i + 1), three->transform(), {0.5f, 0.5f},
                                {float(i - 1) * 130.0f, 0}, {70, 70});
        AddImage(slot, Color::White(), CircleSprite(Color(0, 0, 0, 0.35f), 70, Color::White()));
        // Only the first dot starts lit, which matches progress 0.
        GameObject* lit = Stretch("Lit", slot->transform(), i == 0);
        AddImage(lit, Color::White(), CircleSprite(palette::kGold, 70, Color::White()));
        // The gold overlay is stored, not its slot, so switching a dot off leaves the dark circle
        // visible.
        dotsComp->dots.push_back(lit);
    }
    dotsComp->threeStep = three;
    // Woken last, once the component's fields are filled.
    root->SetActive(true);
    return dotsComp;
}
