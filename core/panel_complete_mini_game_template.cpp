/*
 * Builds the level-complete screen in code and stores its parts in the panel's fields, so that the
 * panel's other methods find ready references. Later children lie over earlier ones: the dimmer
 * comes first, then the content, and inside it the picture, the buttons and the tutorial. The tree
 * is returned still inactive, with the saved notice, warning mark, flying ticket and tutorial
 * parts switched off as well, so whoever shows the panel turns on a fully wired root.
 */
#include "core/immersive_ads.h"
#include "core/panel_complete_mini_game.h"
#include "core/state_animator.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

PanelCompleteMiniGame* PanelCompleteMiniGame::Build(Transform* parent) {
    GameObject* root = Stretch("PanelCompleteMiniGame", parent, false);
    auto* panel = root->AddComponent<PanelCompleteMiniGame>();
    // The outside SDK's native card, between the MREC and the banner.
    AddImmersiveAds(root);
    Dimmer(root->transform(), Color(0.08f, 0.06f, 0.2f, 0.88f));
    GameObject* content = Stretch("Content", root->transform());
    // The 0.35 equals kStikerStartTime, the moment the ticket may fly; it is written out here, so
    // change the two together.
    StateAnimator::Add(root, content, "Intro_Complete", 0.35f);
    Transform* c = content->transform();

    // Tickets, top left.
    GameObject* ticketBar = Node("Tickets", c, {0, 1}, {210, -110}, {320, 120});
    AddImage(ticketBar, Color::White(), RoundedSprite(Color(0, 0, 0, 0.35f), 320, 120, 0.5f));
    GameObject* icon = Node("IconStiker", ticketBar->transform(), {0, 0.5f}, {60, 0}, {110, 110});
    AddImage(icon, Color::White(), StarSprite(palette::kGold, 110));
    panel->transformIconStiker = icon->transform();
    panel->txtStiker = Label("TxtStiker", ticketBar->transform(), {0, 0.5f}, {200, 0}, {170, 100},
                             "0", 64, Color::White());
    panel->btnSetting =
        IconButton("BtnSetting", c, {1, 1}, {-110, -110}, 130, "\u2699", palette::kGrey, 68);

    Label("Title", c, {0.5f, 1}, {0, -232}, {1000, 90}, "Level complete!", 76, palette::kGold);

    // The picture of the level, with the buttons beside it: the middle of the lower half is the
    // medium rectangle's, the bottom strip the banner's.
    GameObject* frame = Node("PhotoFrame", c, {0.5f, 1}, {0, -575}, {336, 590});
    AddImage(frame, Color::White(), RoundedSprite(Color::White(), 336, 590, 0.05f));
    // 306 by 544 is a 9:16 picture; centred in the 336 by 590 frame it leaves a white border of 15
    // at the sides and 23 above and below.
    GameObject* photo = Node("PreviewPhoto", frame->transform(), {0.5f, 0.5f}, {0, 0}, {306, 544});
    panel->previewPhoto =
        AddImage(photo, Color::White(), RoundedSprite(palette::kGrey, 306, 544, 0.02f));
    panel->previewPhoto->SetPreserveAspect(true);
    panel->previewPhoto->SetRaycastTarget(false);
    GameObject* saved =
        Node("ObjSaveSuccessfull", frame->transform(), {0.5f, 0}, {0, 80}, {280, 96}, false);
    AddImage(saved, Color::White(), RoundedSprite(palette::kGreen, 280, 96, 0.5f));
    AddText(Stretch("Label", saved->transform()), "saved", 50, Color::White());
    panel->objSaveSuccessfull = saved;

    // The flying ticket starts over the picture.
    GameObject* flyStart = Node("StikerStart", c, {0.5f, 1}, {0, -575}, {10, 10});
    // The star rests at zero under StikerStart, whose -575 repeats the frame's offset; moving the
    // picture means moving both.
    GameObject* fly =
        Node("AnimStiker", flyStart->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}, false);
    AddImage(fly, Color::White(), StarSprite(palette::kGold, 110))->SetRaycastTarget(false);
    panel->animStiker = fly;

    panel->btnHome =
        IconButton("BtnHome", c, {0, 1}, {180, -420}, 160, "\u2302", palette::kPurple, 84);
    panel->btnSavePhoto =
        IconButton("BtnSavePhoto", c, {0, 1}, {180, -660}, 160, "\u2B07", palette::kBlue, 76);
    panel->btnBuild =
        IconButton("BtnBuild", c, {1, 1}, {-180, -420}, 160, "\u2692", palette::kOrange, 80);
    GameObject* warn =
        Node("IconWarringBuild", panel->btnBuild->transform(), {1, 1}, {-20, -20}, {50, 50}, false);
    AddImage(warn, Color::White(), CircleSprite(Color::Red(), 50, Color::White()));
    panel->iconWarringBuild = warn;
    panel->btnNext =
        TextButton("BtnNext", c, {1, 1}, {-180, -800}, {250, 120}, kNext, palette::kGreen, 54);

    // One button can serve as Next and as Play again: both looks are drawn at its own 560 by 100,
    // so swapping them leaves its size alone.
    panel->sprBtnNext = RoundedSprite(palette::kGreen, 560, 100, 0.45f, Color(1, 1, 1, 0.85f));
    panel->sprBtnPlayAgain = RoundedSprite(palette::kBlue, 560, 100, 0.45f, Color(1, 1, 1, 0.85f));
    panel->tmpfBtnNext = BoldFont();
    panel->tmpfBtnPlayAgain = RegularFont();
    panel->btnPlayAgain =
        TextButton("BtnPlayAgain", c, {0.5f, 1}, {0, -945}, {560, 100}, kNext, palette::kGreen, 58);
    panel->txtPlayAgain = ButtonLabel(panel->btnPlayAgain.get());

    // The first-win tutorial: the screen dims and a hand points at home building.
    GameObject* tutBg = Stretch("ObjBgTut", c, false);
    // Taps pass through the dimming to the buttons under it.
    AddImage(tutBg, Color(0, 0, 0, 0.45f))->SetRaycastTarget(false);
    panel->objBgTut = tutBg;
    // The order counts: the dimming was added after the buttons and covers them, so home building
    // moves to the front, and the hand, created next, lands in front of both.
    panel->btnBuild->transform()->SetAsLastSibling();
    // Same x as the home building button and 170 lower, so the raised finger sits under it.
    GameObject* hand = Node("ObjHandTut", c, {1, 1}, {-180, -590}, {160, 160}, false);
    AddText(hand, "\u261D", 140, Color::White());
    Bob(hand, 30);
    panel->objHandTut = hand;
    return panel;
}
