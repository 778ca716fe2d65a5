/*
 * Builds the home screen's object tree in code and returns its HomePanel with the references
 * filled in. The root carries the backdrop, the panel component and the state animator, while the
 * controls hang under Content, the object given to that animator. Button handlers are not attached
 * here, and the tile row starts empty: rectListGame and tfContain are handed over as the place
 * where tiles go.
 */
#include "core/home_panel.h"
#include "core/ui_kit.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"

using namespace engine;
using namespace ui_kit;

namespace {
// The gradient is made on the first call and kept in a static, so panels built later share one
// sprite.
SpritePtr Backdrop() {
    static SpritePtr s = GradientSprite(Color::Hex("#2A9DF4"), Color::Hex("#5B3FD9"));
    return s;
}

}  // namespace

HomePanel* HomePanel::Build(Transform* parent) {
    GameObject* root = Stretch("HomePanel", parent, false);
    AddImage(root, Color::White(), Backdrop());
    auto* home = root->AddComponent<HomePanel>();
    GameObject* content = Stretch("Content", root->transform());
    auto* anim = StateAnimator::Add(root, content, "Intro_HomePanel", 0.3f);
    anim->clips[kStateClose] = {0.45f, true};
    home->anim = anim;
    Transform* c = content->transform();

    // Positions are offsets from the anchor: {0, 1} is the top left corner, so this bar goes 210
    // right and 110 down. The settings button comes inwards from {1, 1} with negative offsets.
    GameObject* ticketBar = Node("Tickets", c, {0, 1}, {210, -110}, {320, 120});
    AddImage(ticketBar, Color::White(), RoundedSprite(Color(0, 0, 0, 0.3f), 320, 120, 0.5f));
    AddImage(Node("Icon", ticketBar->transform(), {0, 0.5f}, {60, 0}, {110, 110}), Color::White(),
             StarSprite(palette::kGold, 110));
    home->txtStiker = Label("TxtStiker", ticketBar->transform(), {0, 0.5f}, {200, 0}, {170, 100},
                            "0", 64, Color::White());
    home->btnSetting =
        IconButton("BtnSetting", c, {1, 1}, {-110, -110}, 130, "\u2699", palette::kGrey, 68);

    // Everything stands above the bottom ad zone (an MREC on its backdrop, about 780 units).
    Label("Title", c, {0.5f, 1}, {0, -250}, {1000, 140}, "Mini Games", 110, Color::White());
    Label("Subtitle", c, {0.5f, 1}, {0, -350}, {1000, 60}, "One tap. One second. One win.", 40,
          Color(1, 1, 1, 0.85f));

    home->btnPlay =
        TextButton("BtnPlay", c, {0.5f, 0.5f}, {0, 475}, {600, 200}, "Play", palette::kGreen, 100);
    GameObject* hand = Node("HandTapPlay", c, {0.5f, 0.5f}, {330, 395}, {180, 180}, false);
    AddText(hand, "\u261D", 150, Color::White());
    Bob(hand, 30);

    // The three buttons of this row are 300 wide and 340 apart, which leaves gaps of 40.
    home->btnMiniGame = TextButton("BtnMiniGame", c, {0.5f, 0.5f}, {-340, 275}, {300, 150},
                                   "\u2630 Games", palette::kBlue, 50);
    home->btnModeHalloween = TextButton("BtnModeHalloween", c, {0.5f, 0.5f}, {0, 275}, {300, 150},
                                        "\u2605 Event", palette::kPink, 50);
    // The hint sits on the button and its hand is a child of it, so hiding the button hides both.
    auto* hint = home->btnModeHalloween->gameObject()->AddComponent<NewEventAnim>();
    GameObject* eventHand = Node("HandClick", home->btnModeHalloween->transform(), {0.5f, 0},
                                 {60, -70}, {140, 140}, false);
    AddText(eventHand, "\u261D", 120, Color::White());
    Bob(eventHand, 24);
    hint->handClick = eventHand;
    home->btnBuild = TextButton("BtnBuild", c, {0.5f, 0.5f}, {340, 275}, {300, 150}, "\u2692 Build",
                                palette::kOrange, 50);
    GameObject* warn =
        Node("IconWarringBuild", home->btnBuild->transform(), {1, 1}, {-16, -16}, {50, 50}, false);
    AddImage(warn, Color::White(), CircleSprite(Color::Red(), 50, Color::White()));
    home->iconWarringBuild = warn;

    // The row of tiles: a horizontal scroll view whose content grows with its tiles.
    Label("RowTitle", c, {0.5f, 0.5f}, {0, 160}, {1000, 70}, "Play any game", 48, Color::White());
    GameObject* view = Node("ScrollListGame", c, {0.5f, 0.5f}, {0, -35}, {1040, 320});
    AddImage(view, Color(0, 0, 0, 0.18f), RoundedSprite(Color::White(), 1040, 320, 0.12f));
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    GameObject* row = UiObject::Create("Content", view->transform());
    RectTransform* rowRect = UiObject::Rect(row);
    // Pinned to the left edge and stretched to the view's height, 320 with a zero size delta. The
    // left pivot makes added width grow to the right, so the first tile keeps its place.
    rowRect->SetAnchors({0, 0}, {0, 1});
    rowRect->SetPivot({0, 0.5f});
    rowRect->SetSizeDelta({0, 0});
    rowRect->SetAnchoredPosition({0, 0});
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetPadding({24, 24, 20, 20});
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // Takes the row's width from its tiles, which keep their own sizes because child control is
    // off. Five tiles of 200 give 24 + 1000 + 4 * 24 + 24 = 1144, so 104 units scroll in the 1040
    // view.
    row->AddComponent<ui::ContentSizeFitter>()->SetHorizontalFit(ui::FitMode::PreferredSize);
    scroll->SetContent(rowRect);
    scroll->SetVertical(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    home->rectListGame = rowRect;
    home->tfContain = row->transform();
    return home;
}
