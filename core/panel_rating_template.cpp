/*
 * Builds the rating prompt as an object tree in code: a dimmed root, a card on it and two pages
 * that fill the card. The first page holds the stars and the rate, later and never buttons, the
 * second the feedback choices. Each button is handed to a PanelRating field, and no click handler
 * is attached here. The root is still asleep when it is returned, so the fields are filled before
 * the prompt is first enabled.
 */
#include "core/panel_rating.h"
#include "core/show_mrec_on_rate.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

PanelRating* PanelRating::Build(Transform* parent) {
    GameObject* root = Stretch("PanelRating", parent, false);
    auto* p = root->AddComponent<PanelRating>();
    // After the prompt's own enable (the zone gives way): the MREC at the bottom centre.
    root->AddComponent<ShowMrecOnRate>();
    p->_goldStar = StarSprite(palette::kGold, 130);
    p->_silverStar = StarSprite(Color::Hex("#C9C7D6"), 130);
    Dimmer(root->transform());
    // Clear above the MREC the prompt shows at the bottom centre.
    GameObject* card = Node("Card", root->transform(), {0.5f, 0.5f}, {0, 170}, {880, 860});
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 880, 860, 0.08f));
    Transform* c = card->transform();

    GameObject* step1 = Stretch("Step1", c);
    p->_step1 = step1;
    Transform* s1 = step1->transform();
    Label("Title", s1, {0.5f, 1}, {0, -110}, {800, 100}, "Enjoying the game?", 68, palette::kInk);
    Label("Subtitle", s1, {0.5f, 1}, {0, -200}, {800, 70}, "Tap a star to rate it", 44,
          palette::kGrey);
    for (int i = 0; i < 5; ++i) {
        // Centres run from -300 to 300 in steps of 150, so stars 130 wide leave gaps of 20. Names
        // count from 1 but the array from 0: Star1 is _btnArray[0].
        GameObject* star = Node("Star" + std::to_string(i + 1), s1, {0.5f, 1},
                                {(i - 2) * 150.0f, -340}, {130, 130});
        // The five stars share one silver sprite and start unchosen.
        AddImage(star, Color::White(), p->_silverStar);
        p->_btnArray[i] = star->AddComponent<ui::Button>();
    }
    p->_btnRate =
        TextButton("BtnRate", s1, {0.5f, 0}, {0, 300}, {560, 140}, "Rate", palette::kGreen, 60);
    p->_btnLater =
        TextButton("BtnLater", s1, {0.5f, 0}, {-150, 130}, {270, 110}, "Later", palette::kBlue, 46);
    p->_btnNever =
        TextButton("BtnNever", s1, {0.5f, 0}, {150, 130}, {270, 110}, "Never", palette::kGrey, 46);

    // Starts hidden, so the first showing opens on the star page alone.
    GameObject* step2 = Stretch("Step2", c, false);
    p->_step2 = step2;
    Transform* s2 = step2->transform();
    Label("Title", s2, {0.5f, 1}, {0, -140}, {800, 100}, "Thank you!", 72, palette::kInk);
    Label("Text", s2, {0.5f, 1}, {0, -280}, {780, 160}, "How can we do better?", 48,
          palette::kGrey);
    p->_btnGiveFeedback = TextButton("BtnGiveFeedback", s2, {0.5f, 0}, {0, 300}, {560, 140},
                                     "Give feedback", palette::kGreen, 56);
    p->_btnNoThanks = TextButton("BtnNoThanks", s2, {0.5f, 0}, {0, 140}, {560, 120}, "No thanks",
                                 palette::kGrey, 48);
    return p;
}
