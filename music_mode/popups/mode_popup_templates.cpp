/*
 * Builds the popups and the level button from code and hands their parts to the components.
 * PopupRoot makes the common frame, a hidden root with a dimmer, a card, the popup component and
 * its back-key handling. Each builder then places texts and buttons on the card and stores the
 * buttons in the popup's fields. The challenge and daily popups attach their listeners in OnAwake
 * and skip an empty field, so the fields must be filled before that runs.
 */
#include "music_mode/popups/mode_popup_templates.h"

#include "core/ui_kit.h"
#include "engine/ui/layout.h"
#include "music_mode/screens/mode_scene_root.h"

using namespace engine;
using namespace ui_kit;

namespace {
// A hidden full-screen popup: a dimmer and a card (its board) in the middle.
template <class P>
P* PopupRoot(const std::string& name, Transform* parent, Vec2 size, Transform** board) {
    // The false keeps the root inactive while the builder adds the rest.
    GameObject* root = Stretch(name, parent, false);
    Dimmer(root->transform());
    GameObject* card = Node("Board", root->transform(), {0.5f, 0.5f}, {0, 60}, size);
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, int(size.x), int(size.y), 0.08f));
    *board = card->transform();
    auto* p = root->AddComponent<P>();
    // The callback tests this Ref, so a back key after the popup is destroyed does nothing.
    Ref<P> self(p);
    CloseWithBackKey(
        root,
        [self] {
            if (self) self->Hide();
        },
        0);
    return p;
}
}  // namespace

FaildChallengePopup* BuildFaildChallengePopup(Transform* parent) {
    Transform* b = nullptr;
    auto* p = PopupRoot<FaildChallengePopup>("FaildChallengePopup", parent, {880, 760}, &b);
    // Show() scales this transform. It is the card alone, so the dimmer beside it keeps its full
    // size during the pop.
    p->board = b;
    Label("Title", b, {0.5f, 1}, {0, -120}, {800, 110}, "Level failed", 72, palette::kPink);
    Label("Text", b, {0.5f, 1}, {0, -240}, {800, 80}, "So close! Try again?", 46, palette::kGrey);
    // Button centres at 300 and 130 are 170 apart; with a height of 140 that leaves 30 between the
    // two.
    p->skipLvBtn = TextButton("BtnSkip", b, {0.5f, 0}, {0, 300}, {600, 140}, "Skip level  [AD]",
                              palette::kOrange, 54);
    p->tryAgainBtn = TextButton("BtnTryAgain", b, {0.5f, 0}, {0, 130}, {600, 140}, "Try again",
                                palette::kGreen, 56);
    return p;
}

WinChallengePopup* BuildWinChallengePopup(Transform* parent) {
    Transform* b = nullptr;
    auto* p = PopupRoot<WinChallengePopup>("WinChallengePopup", parent, {880, 640}, &b);
    p->board = b;
    Label("Title", b, {0.5f, 1}, {0, -130}, {800, 120}, "Level complete!", 74, palette::kGreen);
    for (int i = 0; i < 3; ++i) {
        // The three offsets are -170, 0 and 170, so the stars are centred with gaps of 20.
        GameObject* star = Node("Star" + std::to_string(i + 1), b, {0.5f, 1},
                                {(i - 1) * 170.0f, -300}, {150, 150});
        AddImage(star, Color::White(), StarSprite(palette::kGold, 150));
    }
    p->nextLvBtn =
        TextButton("BtnNext", b, {0.5f, 0}, {0, 130}, {600, 140}, "Next level", palette::kBlue, 56);
    return p;
}

DailyRewardPopup* BuildDailyRewardPopup(Transform* parent) {
    Transform* b = nullptr;
    auto* p = PopupRoot<DailyRewardPopup>("DailyRewardPopup", parent, {960, 1100}, &b);
    Label("Title", b, {0.5f, 1}, {0, -110}, {880, 110}, "Daily reward", 72, palette::kInk);
    GameObject* days = Node("Days", b, {0.5f, 0.5f}, {0, -20}, {840, 700});
    p->dailyDayTrf = days->transform();
    // Three columns by two rows; each day finds its place from its order under the row.
    p->dailyBtnPrefab = MakePrefab("DailyRewardBtn", [](GameObject& g) {
        // This function builds one whole button for each instance, so every day has its own text
        // and icon.
        RectTransform* rt = UiObject::Rect(&g);
        rt->SetSizeDelta({250, 300});
        AddImage(&g, Color::White(), RoundedSprite(palette::kGold, 250, 300, 0.12f));
        g.AddComponent<ui::Button>();
        auto* btn = g.AddComponent<DailyRewardBtn>();
        GameObject* day = Node("Day", g.transform(), {0.5f, 1}, {0, -50}, {240, 70});
        // The text is a placeholder that DailyRewardBtn::Init replaces, for example with "Day 1".
        btn->dayTxt = AddText(day, "Day", 42, palette::kInk);
        GameObject* icon = Node("Icon", g.transform(), {0.5f, 0.5f}, {0, -20}, {130, 130});
        AddImage(icon, Color::White(), CircleSprite(palette::kOrange, 130));
    });
    // Three cells of 250 and two gaps of 40 take 830 of the 840 width; two rows of 300 and a gap
    // of 60 take 660 of the 700 height. The cell size repeats the prefab's size, so change both
    // together.
    auto* layout = days->AddComponent<ui::GridLayoutGroup>();
    layout->SetCellSize({250, 300});
    layout->SetSpacing({40, 60});
    layout->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    // Only day 1 is made here, from the prefab set just above. InitDayBtn makes the other days
    // from the same prefab under the same parent, which puts them in this grid.
    p->dailyBtn = Instantiate(p->dailyBtnPrefab, days->transform())->GetComponent<DailyRewardBtn>();
    // Starts the naming that InitDayBtn continues with Day2.
    p->dailyBtn->gameObject()->name = "Day1";
    p->closeBtn = IconButton("BtnClose", b, {1, 1}, {-60, -60}, 100, "x", palette::kPink, 56);
    return p;
}

SettingPopup* BuildSettingPopup(Transform* parent) {
    Transform* b = nullptr;
    auto* p = PopupRoot<SettingPopup>("SettingPopup", parent, {820, 560}, &b);
    Label("Title", b, {0.5f, 1}, {0, -110}, {760, 110}, "Settings", 72, palette::kInk);
    // Both buttons are only stored in the popup; no click action is attached here.
    p->rateBtn =
        TextButton("BtnRate", b, {0.5f, 0}, {0, 150}, {560, 140}, "Rate us", palette::kGreen, 58);
    p->closeBtn = IconButton("BtnClose", b, {1, 1}, {-60, -60}, 100, "x", palette::kPink, 56);
    return p;
}

LevelBtn* BuildLevelBtn(Transform* parent, int level, Vec2 pos) {
    // Built asleep: the button wakes with its parts in place.
    GameObject* g =
        Node("Level" + std::to_string(level), parent, {0.5f, 1}, pos, {280, 280}, false);
    AddImage(g, Color::White(), RoundedSprite(palette::kPurple, 280, 280, 0.15f));
    GameObject* preview = Node("Preview", g->transform(), {0.5f, 0.5f}, {0, 30}, {150, 150});
    auto* lb = g->AddComponent<LevelBtn>();
    lb->preview = AddImage(preview, Color::White(), StarSprite(palette::kGold, 150));
    lb->levelTxt =
        Label("Text", g->transform(), {0.5f, 0}, {0, 50}, {260, 70}, "", 44, Color::White());
    // Has to be set before the object is activated, because LevelBtn::Awake adds its click
    // listener only if btn is there.
    lb->btn = g->AddComponent<ui::Button>();
    // Runs after levelTxt and preview are set, since Init skips missing parts. It writes the
    // label, such as "Level 3", over the empty text.
    lb->Init(level, StarSprite(palette::kGold, 150));
    g->SetActive(true);
    return lb;
}
