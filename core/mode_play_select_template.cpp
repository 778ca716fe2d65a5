/*
 * Builds the play-mode screen: a dimmer over the parent, then a content layer with the card, its
 * two choice buttons, the back button and the permission toast. The widgets go into the
 * component's fields, which Awake later wires to the click handlers.
 */
#include "core/mode_play_select.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

ModePlaySelect* ModePlaySelect::Build(Transform* parent) {
    GameObject* root = Stretch("ModePlaySelect", parent, false);
    Dimmer(root->transform());
    auto* panel = root->AddComponent<ModePlaySelect>();
    GameObject* content = Stretch("Content", root->transform());
    auto* anim = StateAnimator::Add(root, content, "In_ModePlaySelect", 0.3f);
    // The key has to be the constant that OnClickedBack plays.
    anim->clips[AnimOutPanel] = {0.3f, true};
    // Lets the panel animate even when the game's time scale is zero.
    anim->unscaledTime = true;
    panel->anim = anim;
    Transform* c = content->transform();

    GameObject* card = Node("Card", c, {0.5f, 0.5f}, {0, 150}, {900, 1100});
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 900, 1100, 0.08f));
    Transform* k = card->transform();
    Label("Title", k, {0.5f, 1}, {0, -100}, {800, 100}, "How do you play?", 70, palette::kInk);
    GameObject* icon = Node("IconLevel", k, {0.5f, 0.5f}, {0, 130}, {330, 375});
    // The sprite is drawn at 220 by 250 and shown at 330 by 375, 1.5 times on both axes, so its
    // corners are not distorted.
    panel->iconLevel =
        AddImage(icon, Color::White(), RoundedSprite(palette::kGrey, 220, 250, 0.2f));
    panel->btnTapAndHold = TextButton("BtnTapAndHold", k, {0.5f, 0}, {-200, 170}, {380, 170},
                                      "\u261D Touch", palette::kBlue, 56);
    panel->btnVoice = TextButton("BtnVoice", k, {0.5f, 0}, {200, 170}, {380, 170}, "\u266A Voice",
                                 palette::kGreen, 56);
    panel->btnBack =
        IconButton("BtnBack", c, {0, 1}, {110, -120}, 130, "\u2190", palette::kPurple, 64);

    // Starts hidden. The card ends at 150 - 550 = -400 and the toast begins at -520 + 65 = -455,
    // so they do not overlap.
    GameObject* toast = Node("ToastRequirePermit", c, {0.5f, 0.5f}, {0, -520}, {900, 130}, false);
    AddImage(toast, Color::White(), RoundedSprite(Color(0, 0, 0, 0.8f), 900, 130, 0.5f));
    AddText(toast, "Allow the microphone to play by voice", 40, Color::White());
    panel->toastRequirePermit = toast;
    return panel;
}
