/*
 * Builds the overlay closed: a dimmer and a card, both switched off, under a root that is left on.
 * The root has to stay active because the panel's Update watches the network from there. The
 * references are set before it wakes, as Awake listens to the button and hands _content to the
 * global config.
 */
#include "core/panel_no_internet.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

PanelNoInternet* PanelNoInternet::Build(Transform* canvas) {
    GameObject* root = Stretch("PanelNoInternet", canvas);
    // Built inactive so that it wakes with its parts in place.
    root->SetActive(false);
    auto* panel = root->AddComponent<PanelNoInternet>();
    GameObject* dim = Dimmer(root->transform(), Color(0.02f, 0.02f, 0.08f, 0.8f));
    dim->name = "Content";
    dim->SetActive(false);
    GameObject* card =
        Node("Content1", root->transform(), {0.5f, 0.5f}, {0, 80}, {860, 760}, false);
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 860, 760, 0.08f));
    Transform* c = card->transform();
    GameObject* sign = Node("Sign", c, {0.5f, 1}, {0, -170}, {200, 200});
    AddImage(sign, Color::White(), CircleSprite(palette::kPink, 200));
    AddText(Stretch("Glyph", sign->transform()), "!", 130, Color::White());
    Label("Title", c, {0.5f, 1}, {0, -350}, {780, 100}, "No internet", 72, palette::kInk);
    Label("Text", c, {0.5f, 1}, {0, -450}, {780, 90}, "Check your connection", 48, palette::kGrey);
    panel->_btnOk =
        TextButton("BtnOk", c, {0.5f, 0}, {0, 120}, {520, 140}, "Wi-Fi settings", palette::kBlue);
    auto* anim = StateAnimator::Add(root, card, kStateOpen, 0.3f, false);
    // PanelNoInternet::Outro waits the same kOutroLength before it hides the card.
    anim->clips[kStateClose] = {kOutroLength, true};
    // The overlay pauses the game, so its own animation has to run on real time.
    anim->unscaledTime = true;
    panel->_anim = anim;
    panel->_content = dim;
    panel->_content1 = card;
    root->SetActive(true);
    return panel;
}
