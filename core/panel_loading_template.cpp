/*
 * Builds the launch screen in code: backdrop, title, loading bar and terms page. The pieces the
 * panel drives are stored in its fields while the root is still inactive, and the root is switched
 * on last, so that Awake finds the Continue button to listen to. The terms page stays switched off
 * until the loading script shows it.
 */
#include "core/panel_loading.h"
#include "core/popup_term.h"
#include "core/ui_kit.h"

using namespace engine;
using namespace ui_kit;

namespace {
constexpr const char* kTermsText =
    "By tapping Continue you accept our Terms of Use and our Privacy Policy: how we keep your "
    "progress on this device and which services show ads and count how the game is played.";

SpritePtr Backdrop() {
    // Made on the first call and kept, so later panels share one gradient.
    static SpritePtr s = GradientSprite(Color::Hex("#5B3FD9"), Color::Hex("#2A9DF4"));
    return s;
}

// Fills in btnContiue as well as returning the page, so it must run before the panel wakes.
GameObject* BuildTerms(Transform* parent, PanelLoading* panel) {
    GameObject* root = Stretch("TermsAndPrivacy", parent, false);
    auto* popup = root->AddComponent<PopupTerm>();
    popup->animate = Plimo::PopUp::PopUpAnimate::SCALEUP;
    popup->destroyOnClose = false;
    GameObject* window = Node("Window", root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 1100});
    AddImage(window, Color::White(), RoundedSprite(palette::kCard, 900, 1100, 0.08f));
    popup->window = window;
    Transform* w = window->transform();
    Label("Title", w, {0.5f, 1}, {0, -120}, {820, 120}, "Terms & Privacy", 72, palette::kInk);
    Label("Body", w, {0.5f, 0.5f}, {0, 80}, {760, 560}, kTermsText, 46, palette::kInk)
        ->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    panel->btnContiue = TextButton("BtnContinue", w, {0.5f, 0}, {0, 170}, {560, 170}, "Continue",
                                   palette::kGreen, 70);
    return root;
}
}  // namespace

PanelLoading* PanelLoading::Build(Transform* parent) {
    GameObject* root = Stretch("PanelLoading", parent, false);
    AddImage(root, Color::White(), Backdrop());
    auto* panel = root->AddComponent<PanelLoading>();
    Label("Title", root->transform(), {0.5f, 0.5f}, {0, 300}, {1000, 200}, "Mini Games", 140,
          Color::White());

    // The bar and its text share this parent, because Loading hides them together before the terms
    // page; the page must therefore stay outside it.
    GameObject* content = Node("Content", root->transform(), {0.5f, 0}, {0, 360}, {900, 260});
    panel->contentObj = content;
    GameObject* track = Node("Track", content->transform(), {0.5f, 0}, {0, 60}, {860, 70});
    AddImage(track, Color::White(), RoundedSprite(Color(0, 0, 0, 0.3f), 860, 70, 0.5f));
    GameObject* fill = Stretch("Fill", track->transform());
    ui::Image* img = AddImage(fill, Color::White(), RoundedSprite(palette::kGold, 860, 70, 0.5f));
    img->SetType(ui::ImageType::Filled);
    img->SetFillMethod(ui::FillMethod::Horizontal);
    // The first FillTo raises the bar only to 0.05, so it has to start empty.
    img->SetFillAmount(0);
    panel->_imgFillLoading = img;
    panel->_txtLoading = Label("TxtLoading", content->transform(), {0.5f, 0}, {0, 180}, {700, 100},
                               "Loading.", 64, Color::White());

    // Added last so that the page lies over the title and the bar.
    panel->termsAndPrivacy = BuildTerms(root->transform(), panel);
    root->SetActive(true);
    return panel;
}
