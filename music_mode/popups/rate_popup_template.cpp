// The rating popup's template: a dimmed backdrop, and a panel at the bottom edge with the title,
// the star row, the feedback view and the submit button.
#include "core/ui_kit.h"
#include "engine/ui/graphic_raycaster.h"
#include "music_mode/popups/popup_roots.h"
#include "music_mode/popups/rate_manager.h"

using namespace engine;
using namespace ui_kit;

namespace Yarro::Rate {

namespace {
constexpr int kStars = 5;
constexpr int kCanvasOrder = 900;

// Both looks stretch over the same Submit node, so they occupy one place and `active` picks which
// one shows first; the 560 by 140 here matches that node's size.
GameObject* SubmitLook(const std::string& name, Transform* parent, Color fill, bool active) {
    GameObject* g = Stretch(name, parent, active);
    AddImage(g, Color::White(), RoundedSprite(fill, 560, 140));
    Label("Text", g->transform(), {0.5f, 0.5f}, {0, 0}, {560, 140}, "Submit", 56, Color::White());
    return g;
}
}  // namespace

void BuildRatePopup(GameObject& root) {
    Canvas* canvas = popup_roots::OwnCanvas(root, kCanvasOrder);
    // Built hidden: canvas off, alpha 0 and no raycasts, the state HidePopup returns to. ShowPopup
    // reverses all three.
    canvas->SetEnabled(false);
    auto* group = root.AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    auto* m = root.AddComponent<RateManager>();
    m->canvas = canvas;
    m->canvasGroup = group;
    m->btnBackdrop = Dimmer(root.transform())->AddComponent<ui::Button>();

    GameObject* panel = Node("Container", root.transform(), {0.5f, 0}, {0, 0}, {1080, 852});
    // With anchor and pivot both at the bottom, y = 0 rests the panel on the screen's edge and y =
    // -852 puts it wholly below. The height must equal RateManager::panelHeight, or the slide
    // would begin partly in view or farther down than needed.
    UiObject::Rect(panel)->SetPivot({0.5f, 0});
    AddImage(panel, Color::White(), RoundedSprite(palette::kCard, 1080, 852, 0.06f));
    m->container = UiObject::Rect(panel);
    Transform* p = panel->transform();

    m->titleObject = Label("Title", p, {0.5f, 1}, {0, -120}, {960, 110}, "Enjoying the beats?", 66,
                           palette::kInk)
                         ->gameObject();
    // An empty marker for the star row's move: at -130 it lies by the title at -120, which
    // OnStarClick hides, so the row climbs 200 units from -330 into the freed place.
    m->topPoint = Node("TopPoint", p, {0.5f, 1}, {0, -130}, {10, 10})->transform();

    GameObject* row = Node("StarRow", p, {0.5f, 1}, {0, -330}, {800, 150});
    m->starRow = UiObject::Rect(row);
    const SpritePtr grey = StarSprite(Color::Hex("#C9C7D6"), 140);
    const SpritePtr gold = StarSprite(palette::kGold, 140);
    for (int i = 0; i < kStars; ++i) {
        // Centres run from -320 to 320 in steps of 160: star 0 gives (0 - 2) * 160 = -320, leaving
        // 20 units between stars 140 wide. The 2 is the middle index of five and must change with
        // kStars.
        GameObject* star = Node("Star" + std::to_string(i + 1), row->transform(), {0.5f, 0.5f},
                                {(i - 2) * 160.0f, 0}, {140, 140});
        AddImage(star, Color::White(), grey);
        GameObject* on = Stretch("On", star->transform(), false);
        AddImage(on, Color::White(), gold);
        // OnStarClick lights starsOn from 0 up to the tapped index, so the list must be filled in
        // the order of the buttons.
        m->starsOn.push_back(on);
        auto* b = star->AddComponent<ui::Button>();
        Ref<RateManager> mgr(m);
        b->onClick.AddListener([mgr, i] {
            if (mgr) mgr->OnStarClick(i);
        });
        star->AddComponent<ButtonScale>();
    }

    GameObject* fb = Node("Feedback", p, {0.5f, 1}, {0, -450}, {960, 200}, false);
    Label("Text", fb->transform(), {0.5f, 0.5f}, {0, 40}, {960, 90}, "Thanks for telling us!", 54,
          palette::kInk);
    Label("Hint", fb->transform(), {0.5f, 0.5f}, {0, -50}, {960, 80},
          "We will keep making it better", 42, palette::kGrey);
    m->feedbackObj = fb;

    // Clear of the bottom banner, which covers the lowest 131 units.
    GameObject* submit = Node("Submit", p, {0.5f, 0}, {0, 220}, {560, 140});
    m->objSubmitGray = SubmitLook("Gray", submit->transform(), palette::kGrey, true);
    m->objSubmitGreen = SubmitLook("Green", submit->transform(), palette::kGreen, false);
    auto* sb = submit->AddComponent<ui::Button>();
    submit->AddComponent<ButtonScale>();
    Ref<RateManager> mgr(m);
    // Once a star is chosen the green submit closes the popup; the grey one does nothing.
    sb->onClick.AddListener([mgr] {
        if (mgr && mgr->objSubmitGreen && mgr->objSubmitGreen->activeSelf()) mgr->HidePopup();
    });
}

}  // namespace Yarro::Rate
