#include "core/game_lose.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

GameLose* GameLose::Build(Transform* parent) {
    GameObject* root = Stretch("PanelLose", parent, false);
    auto* panel = root->AddComponent<GameLose>();
    Dimmer(root->transform());
    GameObject* card = Node("Card", root->transform(), {0.5f, 0.5f}, {0, 40}, {880, 1040});
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 880, 1040, 0.1f));
    auto* anim = root->AddComponent<StateAnimator>();
    anim->target = card->transform();
    anim->group = card->AddComponent<CanvasGroup>();
    anim->clips["Intro_Lose"] = {0.3f, false};
    anim->clips[kStateClose] = {0.5f, true};
    anim->defaultState = "Intro_Lose";
    panel->anim = anim;

    GameObject* face = Node("Face", card->transform(), {0.5f, 1}, {0, -160}, {190, 190});
    AddImage(face, Color::White(), CircleSprite(palette::kPink, 190, Color::White()));
    AddText(Stretch("Glyph", face->transform()), "\u2715", 110, Color::White());
    Label("Title", card->transform(), {0.5f, 1}, {0, -340}, {800, 110}, "Level failed", 80, palette::kInk);

    panel->btnKeepGoing = TextButton("BtnKeepGoing", card->transform(), {0.5f, 0.5f}, {0, -40}, {660, 170}, "",
                                     palette::kOrange, 60);
    ui::Text* label = ButtonLabel(panel->btnKeepGoing.get());
    label->SetText(kSkipLevel);
    UiObject::Rect(label)->SetAnchoredPosition({40, 0});
    GameObject* video = Node("Video", panel->btnKeepGoing->transform(), {0, 0.5f}, {90, 0}, {90, 90});
    AddImage(video, Color::White(), CircleSprite(Color(1, 1, 1, 0.3f), 90));
    AddText(Stretch("Glyph", video->transform()), "\u25B6", 48, Color::White());
    panel->txtConfig = label;

    panel->btnRetry = TextButton("BtnRetry", card->transform(), {0.5f, 0.5f}, {0, -240}, {660, 150},
                                 "Try again", palette::kBlue, 56);
    panel->btnHome =
        IconButton("BtnHome", card->transform(), {0.5f, 0}, {-220, 130}, 140, "\u2302", palette::kPurple, 72);
    panel->btnSetting =
        IconButton("BtnSetting", card->transform(), {0.5f, 0}, {220, 130}, 140, "\u2699", palette::kGrey, 72);
    return panel;
}
