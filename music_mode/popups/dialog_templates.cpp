// Templates of the music mode's stacked dialogs: each on its own canvas so that showing one lifts
// it above the others.
#include "core/ui_kit.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/toggle.h"
#include "music_mode/popups/no_internet_dialog.h"
#include "music_mode/popups/popup_roots.h"
#include "music_mode/popups/rate_game_dialog.h"
#include "music_mode/popups/settings_dialog.h"
#include "music_mode/screens/mode_scene_root.h"

using namespace engine;
using namespace ui_kit;

namespace {
// The star row's offsets are centred for five, so another count needs another offset there.
constexpr int kStars = 5;
// The dialogs built here all give their canvas this same starting order.
constexpr int kBaseOrder = 800;

// A full-screen dialog root with its canvas; the card in the middle is its main panel.
template <class D>
D* DialogRoot(GameObject& root, Vec2 cardSize, GameObject** card) {
    popup_roots::OwnCanvas(root, kBaseOrder);
    Dimmer(root.transform());
    *card = Node("MainPanel", root.transform(), {0.5f, 0.5f}, {0, 60}, cardSize);
    AddImage(*card, Color::White(),
             RoundedSprite(palette::kCard, int(cardSize.x), int(cardSize.y), 0.08f));
    // The component is added once the card exists, so mainPanel can be set right after it.
    // Builders fill in the remaining fields on the returned pointer.
    auto* d = root.AddComponent<D>();
    d->mainPanel = UiObject::Rect(*card);
    // The back-key callback can outlive the dialog, so it holds a Ref and tests it before use
    // instead of keeping the raw pointer.
    Ref<D> self(d);
    CloseWithBackKey(
        &root,
        [self] {
            if (self) self->Hide();
        },
        BasePopUp::BaseDialog::kHideTime);
    return d;
}
}  // namespace

void BuildRateGameDialog(GameObject& root) {
    GameObject* card = nullptr;
    auto* d = DialogRoot<RateGameDialog>(root, {900, 820}, &card);
    Transform* c = card->transform();
    // Both star pictures are stored before the loop below, which draws the stars with yellowStar;
    // all five therefore start out yellow.
    d->yellowStar = StarSprite(palette::kGold, 130);
    d->grayStar = StarSprite(Color::Hex("#C9C7D6"), 130);
    Label("Title", c, {0.5f, 1}, {0, -110}, {820, 100}, "Love the music?", 68, palette::kInk);
    Label("Text", c, {0.5f, 1}, {0, -200}, {820, 70}, "Rate us with the stars", 44, palette::kGrey);
    for (int i = 0; i < kStars; ++i) {
        // The offsets run -300, -150, 0, 150, 300, which centres the row; stars 130 wide leave
        // gaps of 20.
        GameObject* star = Node("Star" + std::to_string(i + 1), c, {0.5f, 1},
                                {(i - 2) * 150.0f, -340}, {130, 130});
        AddImage(star, Color::White(), d->yellowStar);
        // Pushed from left to right, so index 0 is Star1. The star buttons get no listener here,
        // unlike the two text buttons below.
        d->starButton.push_back(star->AddComponent<ui::Button>());
    }
    Ref<RateGameDialog> self(d);
    TextButton("BtnRate", c, {0.5f, 0}, {0, 290}, {560, 140}, "Rate", palette::kGreen, 60)
        ->onClick.AddListener([self] {
            if (self) self->OnClickRate();
        });
    TextButton("BtnLater", c, {0.5f, 0}, {0, 120}, {420, 110}, "Maybe later", palette::kGrey, 46)
        ->onClick.AddListener([self] {
            if (self) self->OnClickMaybeLater();
        });
}

void BuildNoInternetDialog(GameObject& root) {
    auto* group = root.AddComponent<CanvasGroup>();
    // The dialog starts fully transparent; its Show() fades this group to 1.
    group->SetAlpha(0);
    GameObject* card = nullptr;
    auto* d = DialogRoot<NoInternetDialog>(root, {880, 700}, &card);
    d->canvasGroup = group;
    // Looks the dimmer up by its name, so this has to come after DialogRoot, and the name has to
    // match the one the dimmer is given.
    d->bg = root.transform()->Find("Dim")->gameObject();
    Transform* c = card->transform();
    Label("Title", c, {0.5f, 1}, {0, -120}, {800, 100}, "No internet", 70, palette::kInk);
    Label("Text", c, {0.5f, 1}, {0, -260}, {800, 140}, "Check your connection\nand try again", 46,
          palette::kGrey);
    // Only stored here: the dialog adds the click listener in its own Awake, so a listener here
    // would open the settings twice.
    d->btnSetting = TextButton("BtnSetting", c, {0.5f, 0}, {0, 130}, {560, 140}, "Settings",
                               palette::kBlue, 56);
    Ref<NoInternetDialog> self(d);
    IconButton("BtnClose", c, {1, 1}, {-60, -60}, 90, "x", palette::kPink, 54)
        ->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    // Placed in a scene it waits unseen until shown.
    d->bg->SetActive(false);
    // Show() turns both back on through bg and mainPanel. The card has to be switched off itself,
    // as it is a sibling of the dimmer and not its child.
    card->SetActive(false);
}

namespace {
// One switch row: its name, and a toggle whose on and off looks are two children.
ui::Toggle* SwitchRow(Transform* card, const std::string& name, float y, Ref<GameObject>& off,
                      Ref<GameObject>& on) {
    Label(name + "Label", card, {0.5f, 1}, {-170, y}, {400, 110}, name, 58, palette::kInk,
          TextAnchor::MiddleLeft);
    GameObject* t = Node(name + "Toggle", card, {0.5f, 1}, {220, y}, {240, 110});
    // The grey base stays visible in both states. The On child covers it in green, while the Off
    // child adds only its text, so off looks grey.
    AddImage(t, Color::White(), RoundedSprite(palette::kGrey, 240, 110, 0.5f));
    GameObject* onG = Stretch("On", t->transform());
    AddImage(onG, Color::White(), RoundedSprite(palette::kGreen, 240, 110, 0.5f));
    Label("Text", onG->transform(), {0.5f, 0.5f}, {0, 0}, {240, 110}, "ON", 48, Color::White());
    // Built inactive, to match the toggle that starts as on.
    GameObject* offG = Stretch("Off", t->transform(), false);
    Label("Text", offG->transform(), {0.5f, 0.5f}, {0, 0}, {240, 110}, "OFF", 48, Color::White());
    // Fills the dialog's own fields, passed in by reference. The parameters come as off, then on;
    // swapping them at a call would compile and show the wrong look.
    on = onG;
    off = offG;
    auto* toggle = t->AddComponent<ui::Toggle>();
    // Sets the starting state to agree with the visible On child, without calling listeners.
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}
}  // namespace

void BuildSettingsDialog(GameObject& root) {
    GameObject* card = nullptr;
    auto* d = DialogRoot<BasePopUp::SettingsDialog>(root, {860, 900}, &card);
    Transform* c = card->transform();
    Label("Title", c, {0.5f, 1}, {0, -110}, {780, 110}, "Settings", 74, palette::kInk);
    // The rows sit 150 apart and are 110 high, leaving 40 between them. The toggles are only
    // stored in the dialog here and get no listener.
    d->musicToggle = SwitchRow(c, "Music", -270, d->musicToggleOffGraphic, d->musicToggleOnGraphic);
    d->soundToggle = SwitchRow(c, "Sound", -420, d->soundToggleOffGraphic, d->soundToggleOnGraphic);
    d->vibrationToggle =
        SwitchRow(c, "Vibration", -570, d->vibrationToggleOffGraphic, d->vibrationToggleOnGraphic);
    Ref<BasePopUp::SettingsDialog> self(d);
    TextButton("BtnClose", c, {0.5f, 0}, {0, 120}, {480, 130}, "Close", palette::kBlue, 56)
        ->onClick.AddListener([self] {
            if (self) self->Hide();
        });
}
