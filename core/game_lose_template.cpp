/*
 * Builds the loss panel's objects in code and hands the buttons, the label and the animator to the
 * GameLose component that drives them.
 */
#include "core/game_lose.h"
#include "core/immersive_ads.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

GameLose* GameLose::Build(Transform* parent) {
    // The component is added before its buttons exist, and its Awake attaches listeners just to
    // the buttons it finds, so the panel must not wake before Build returns.
    GameObject* root = Stretch("PanelLose", parent, false);
    auto* panel = root->AddComponent<GameLose>();
    // The outside SDK's native card, between the MREC and the banner.
    AddImmersiveAds(root);
    Dimmer(root->transform());
    // The card keeps clear of the medium rectangle shown under it and the banner at the bottom.
    GameObject* card = Node("Card", root->transform(), {0.5f, 1}, {0, -590}, {880, 780});
    // The sprite is drawn for the node's own size, 880 x 780; change both together.
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 880, 780, 0.1f));
    auto* anim = StateAnimator::Add(root, card, "Intro_Lose", 0.3f);
    // Must be keyed by kStateClose, the state ClosePanel plays.
    anim->clips[kStateClose] = {0.5f, true};
    panel->anim = anim;
    Transform* c = card->transform();

    GameObject* face = Node("Face", c, {0.5f, 1}, {0, -130}, {170, 170});
    AddImage(face, Color::White(), CircleSprite(palette::kPink, 170, Color::White()));
    AddText(Stretch("Glyph", face->transform()), "\u2715", 100, Color::White());
    Label("Title", c, {0.5f, 1}, {0, -290}, {800, 110}, "Level failed", 80, palette::kInk);
    panel->btnHome =
        IconButton("BtnHome", c, {0, 1}, {100, -100}, 130, "\u2302", palette::kPurple, 72);
    panel->btnSetting =
        IconButton("BtnSetting", c, {1, 1}, {-100, -100}, 130, "\u2699", palette::kGrey, 68);

    panel->btnKeepGoing =
        TextButton("BtnKeepGoing", c, {0.5f, 0}, {0, 290}, {660, 160}, "", palette::kOrange, 60);
    // The button is made with an empty text; this label becomes txtConfig, which OnEnable rewrites
    // for the current mode.
    ui::Text* label = ButtonLabel(panel->btnKeepGoing.get());
    label->SetText(kSkipLevel);
    // Moved 40 to the right to make room for the video badge at the left edge.
    UiObject::Rect(label)->SetAnchoredPosition({40, 0});
    GameObject* video =
        Node("Video", panel->btnKeepGoing->transform(), {0, 0.5f}, {90, 0}, {90, 90});
    AddImage(video, Color::White(), CircleSprite(Color(1, 1, 1, 0.3f), 90));
    AddText(Stretch("Glyph", video->transform()), "\u25B6", 48, Color::White());
    panel->txtConfig = label;
    panel->btnRetry =
        TextButton("BtnRetry", c, {0.5f, 0}, {0, 110}, {660, 140}, "Try again", palette::kBlue, 56);
    return panel;
}
