/*
 * Builds the step panel's objects in code and returns the component with its Next button set; the
 * callback and camera controller are left for others to fill.
 */
#include "core/game_win.h"
#include "core/state_animator.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

GameWin* GameWin::Build(Transform* parent) {
    GameObject* root = Stretch("PanelWin", parent, false);
    // Awake listens to btnNext just if it is set, so the panel has to sleep until Build is done.
    auto* panel = root->AddComponent<GameWin>();
    Dimmer(root->transform());
    GameObject* card = Node("Card", root->transform(), {0.5f, 0.5f}, {0, 60}, {860, 720});
    // Drawn for the card's own size; keep the two pairs of numbers equal.
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 860, 720, 0.12f));
    StateAnimator::Add(root, card, "Intro_Win", 0.3f);

    GameObject* star = Node("Star", card->transform(), {0.5f, 1}, {0, -150}, {200, 200});
    AddImage(star, Color::White(), StarSprite(palette::kGold, 200));
    Label("Title", card->transform(), {0.5f, 0.5f}, {0, 20}, {800, 110}, "Step complete", 76,
          palette::kInk);
    Label("Hint", card->transform(), {0.5f, 0.5f}, {0, -70}, {800, 70},
          "Get ready for the next one", 44, palette::kGrey);
    panel->btnNext = TextButton("BtnNext", card->transform(), {0.5f, 0}, {0, 140}, {520, 160},
                                "Next", palette::kGreen, 64);
    return panel;
}
