/*
 * Builds the settings popup: a card with a title, a close button and three switch rows.
 * RegisterTemplate hands BuildSetting to Resources under the popup's key; when it runs, it puts a
 * Setting on the given root and fills the sprite, button and animator fields that Setting's own
 * methods read. Click handlers and saved switch states are not set here: Setting adds the first in
 * Awake and loads the second in OnEnable.
 */
#include "core/setting.h"
#include "core/ui_kit.h"
#include "engine/core/prefab.h"

using namespace engine;
using namespace ui_kit;

namespace {
constexpr int kSwitchW = 240, kSwitchH = 120;

// A pill switch: green with its knob right when on, grey with its knob left when off.
SpritePtr SwitchSprite(bool on) {
    Color fill = on ? palette::kGreen : palette::kGrey;
    float r = kSwitchH / 2.0f, knob = r - 12;
    // With r at 60 the knob's centre is x = 180 when on and 60 when off; its radius of 48 leaves a
    // rim of 12.
    float kx = on ? kSwitchW - r : r;
    auto tex = Sprites::Generate(kSwitchW, kSwitchH, [=](int x, int y) {
        float px = x + 0.5f, py = y + 0.5f;
        // The nearest point on the pill's middle line, from x = 60 to 180. Measuring from there
        // gives straight sides and round ends in one distance test.
        float cx = std::clamp(px, r, kSwitchW - r);
        float d = std::hypot(px - cx, py - r);
        if (std::hypot(px - kx, py - r) <= knob) return Color::White();
        return d <= r ? fill : Color::Clear();
    });
    tex->filterMode = FilterMode::Bilinear;
    return Sprite::Create(tex, 100.0f);
}

void BuildSetting(GameObject& root) {
    root.name = "Setting";
    UiObject::Rect(&root)->SetAnchors({0, 0}, {1, 1});
    UiObject::Rect(&root)->SetSizeDelta({0, 0});
    auto* s = root.AddComponent<Setting>();
    s->UIBtn = SwitchSprite(true);
    s->UILockBtn = SwitchSprite(false);
    Dimmer(root.transform());
    // Above the medium rectangle the popup shows at four fifths of the free height.
    GameObject* card = Node("Card", root.transform(), {0.5f, 1}, {0, -560}, {860, 800});
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 860, 800, 0.08f));
    auto* anim = StateAnimator::Add(&root, card, "Intro_setting", 0.3f);
    // Half a second is shorter than Setting's kCloseDelay of 0.7, so the outro ends before the
    // popup is put away. Keep that order if either changes.
    anim->clips[Setting::kStateClose] = {0.5f, true};
    anim->unscaledTime = true;
    s->anim = anim;
    Transform* c = card->transform();
    Label("Title", c, {0.5f, 1}, {0, -110}, {700, 110}, "Settings", 80, palette::kInk);
    s->btnClosed =
        IconButton("BtnClosed", c, {1, 1}, {-90, -90}, 110, "\u2715", palette::kPink, 60);

    struct Row {
        const char* name;
        const char* label;
        Ref<ui::Button>* button;
    };
    const Row rows[] = {{"Music", "\u266B  Music", &s->btnMussic},
                        {"Sound", "\u266A  Sound", &s->btnSound},
                        {"Vibration", "\u2248  Vibration", &s->btnHaptic}};
    float y = -270;
    for (const Row& r : rows) {
        Label(std::string("Txt") + r.name, c, {0, 1}, {300, y}, {460, 110}, r.label, 60,
              palette::kInk, TextAnchor::MiddleLeft);
        GameObject* b =
            Node(std::string("Btn") + r.name, c, {1, 1}, {-200, y}, {kSwitchW, kSwitchH});
        // A first picture only: Setting's OnEnable repaints each switch from its saved state.
        AddImage(b, Color::White(), s->UIBtn);
        *r.button = b->AddComponent<ui::Button>();
        y -= 190;
    }
}
}  // namespace

void Setting::RegisterTemplate() {
    if (!Resources::Exists(kResource)) Resources::Register(kResource, BuildSetting);
}
