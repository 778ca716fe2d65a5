/*
 * Builds the whole home screen in code and returns raw pointers to the parts its caller needs. The
 * background and the band go under a separate world object, while the pager, Play and the menu
 * panel go under the canvas root. A page's index ties everything together: its card, dot, mode
 * slot, background and button sprite share one position in their lists, and the pager and the
 * manager look them up by it. Clicks go straight to methods of those components, and page changes
 * reach the manager through them. References have to be filled in before the root is switched on
 * at the end.
 */
#include "music_mode/screens/home_template.h"

#include "core/ui_kit.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"

using namespace engine;
using namespace ui_kit;
using BobzyMode::Mode;

namespace {
constexpr float kPageWidth = 1080;
constexpr float kPagerHeight = 700;
// A 16-unit gradient stretched over the camera's view.
constexpr Vec2 kBgScale{7, 0.7f};
constexpr float kBandY = -2.85f, kBandGap = 1.25f, kBandScale = 0.5f;

// Creates the band switched off and turns it on last, so that CharacterHome and the four
// Characters wake with databases, figure parents and the characters list already set. With four
// places 1.25 apart and centred on zero, the x positions are -1.875, -0.625, 0.625 and 1.875.
CharacterHome* BuildBand(Transform* world) {
    GameObject* g = GameObject::Create("CharacterHome", world);
    g->SetActive(false);
    auto* band = g->AddComponent<CharacterHome>();
    band->bobziDatabases = bobzi::AllDatabases();
    for (int i = 0; i < CharacterHome::kBand; ++i) {
        GameObject* spot = GameObject::Create("Band" + std::to_string(i + 1), g->transform());
        spot->transform()->SetLocalPosition({(float(i) - 1.5f) * kBandGap, kBandY, 0});
        spot->transform()->SetLocalScale({kBandScale, kBandScale, 1});
        auto* c = spot->AddComponent<Character>();
        // The figure gets an object of its own below the spot, so it takes on the spot's position
        // and half scale.
        c->animParent = GameObject::Create("Figure", spot->transform())->transform();
        band->characters.push_back(c);
    }
    g->SetActive(true);
    return band;
}

// What one page shows. The top colour serves twice, as the card's fill and as one end of the
// background gradient; the strings are literals, so the plain pointers stay valid.
struct PageLook {
    const char* title;
    const char* subtitle;
    Color top, bottom, button;
};

// Each stage returns its own look. CommingSoon leaves the switch and takes the grey look at the
// end, which also serves any value outside the enum.
PageLook LookOf(Mode m) {
    switch (m) {
        case Mode::Stage1:
            return {"Mix Stage", "Drag sounds onto the band", Color::Hex("#7B5CFA"),
                    Color::Hex("#2D1B69"), palette::kGreen};
        case Mode::Stage2:
            return {"Night Stage", "A darker groove", Color::Hex("#3A86FF"), Color::Hex("#0B2545"),
                    palette::kOrange};
        case Mode::Stage3:
            return {"Party Stage", "Turn it up", Color::Hex("#FF4D8D"), Color::Hex("#5A1035"),
                    palette::kBlue};
        case Mode::StageSolo:
            return {"Solo Stage", "Tap a sound, one at a time", Color::Hex("#34C47C"),
                    Color::Hex("#0E4D2E"), palette::kPurple};
        case Mode::CommingSoon:
            break;
    }
    return {"Coming soon", "More stages are on the way", Color::Hex("#8D8BA7"),
            Color::Hex("#2D2A4A"), palette::kGrey};
}
}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The order here is the order of cards, dots and sprites, and the first entry is the page
// shown on opening.
const std::vector<Mode>& ModeHomePages() {
    static const std::vector<Mode> pages = {Mode::Stage1, Mode::Stage2, Mode::Stage3,
                                            Mode::StageSolo, Mode::CommingSoon};
    return pages;
}

ModeHomeScreen BuildModeHome(Transform* canvas) {
    ModeHomeScreen s;
    const auto& pages = ModeHomePages();
    // Asleep while it is put together: every part wakes with its references in place.
    GameObject* root = Stretch("ModeHome", canvas, false);
    Transform* r = root->transform();
    Label("Title", r, {0.5f, 1}, {0, -110}, {900, 120}, "Beat Band", 88, Color::White());
    // The background and the band are in the world, under the interface.
    GameObject* world = GameObject::Create("ModeHomeWorld");
    auto* bg = GameObject::Create("Background", world->transform())->AddComponent<SpriteRenderer>();
    bg->transform()->SetLocalScale({kBgScale.x, kBgScale.y, 1});
    // A low sorting order keeps the backdrop behind the band, which shares the world with it.
    bg->SetSortingOrder(-100);
    // The world object has no parent, so the sleeping root does not hold it back: the band wakes
    // inside this call, before the interface does.
    s.band = BuildBand(world->transform());

    // The pager: a scroll view whose content holds the pages side by side.
    const SidewaysView view = Sideways("Pager", r, {0, 330}, {kPageWidth, kPagerHeight},
                                       {kPageWidth * float(pages.size()), kPagerHeight});
    // The pager takes its page count from the children of this object, so nothing but page cards
    // may be placed under it.
    GameObject* content = view.content;
    auto* pager = content->AddComponent<BobzyMode::swipe>();

    GameObject* dots = Node("Dots", r, {0.5f, 0.5f}, {0, -40}, {600, 60});
    pager->imageContent = dots->transform();
    auto* manager = root->AddComponent<BobzyMode::HomeManager>();
    manager->swipe = pager;
    manager->bg = bg;
    // One pass adds exactly one entry to every per-page list. Skipping an entry for some page
    // would shift the sprites or modes of all the pages after it.
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageLook look = LookOf(pages[i]);
        // Cards are centred in slots 1080 wide, measured from the content's left edge: x is 540
        // for the first page, 1620 for the second and 4860 for the fifth.
        GameObject* page = Node("Page" + std::to_string(i + 1), content->transform(), {0, 0.5f},
                                {kPageWidth * (float(i) + 0.5f), 0}, {720, 660});
        AddImage(page, Color::White(), RoundedSprite(look.top, 720, 660, 0.1f, Color::White()));
        Label("Name", page->transform(), {0.5f, 1}, {0, -110}, {700, 110}, look.title, 76,
              Color::White());
        Label("Text", page->transform(), {0.5f, 0}, {0, 110}, {700, 80}, look.subtitle, 42,
              Color::White());
        GameObject* art = Node("Art", page->transform(), {0.5f, 0.5f}, {0, 0}, {280, 280});
        AddImage(art, Color::White(),
                 pages[i] == Mode::CommingSoon ? CircleSprite(palette::kGrey, 280)
                                               : StarSprite(palette::kGold, 280));
        auto* slot = page->AddComponent<BobzyMode::ModeSlot>();
        slot->mode = pages[i];
        manager->modeSlots.push_back(slot);
        manager->bgSpr.push_back(GradientSprite(look.bottom, look.top));
        manager->btnSpr.push_back(RoundedSprite(look.button, 520, 160));

        // Dots are 90 apart and centred on the row: with five pages, x runs -180, -90, 0, 90, 180.
        // Child order matters too, since the pager matches dot i to page i.
        GameObject* dot = Node("Dot" + std::to_string(i + 1), dots->transform(), {0.5f, 0.5f},
                               {(float(i) - float(pages.size() - 1) / 2) * 90, 0}, {44, 44});
        AddImage(dot, Color::White(), CircleSprite(Color(1, 1, 1, 0.45f), 44));
        // The bright disc has to be the dot's first child, because the pager switches child 0 on
        // and off. Only the first page's disc starts lit.
        GameObject* lit = Stretch("Lit", dot->transform(), i == 0);
        AddImage(lit, Color::White(), CircleSprite(Color::White(), 44));
        auto* b = dot->AddComponent<ui::Button>();
        // The handler holds a Ref so it can check that the pager still exists; the button may be
        // captured raw because the listener belongs to that very button.
        Ref<BobzyMode::swipe> p(pager);
        b->onClick.AddListener([p, b] {
            if (p) p->WhichBtnClicked(b);
        });
        s.dots.push_back(b);
    }
    // The manager changes sprites only on a page change, so the first page's background is set by
    // hand here, as is the Play button's sprite further down.
    bg->SetSprite(manager->bgSpr[0]);

    // The handle covers one page's share of the bar, 0.2 with five pages.
    view.bar->SetSize(1.0f / float(pages.size()));
    pager->scrollbar = view.bar;

    s.btnPrev = IconButton("BtnPrev", r, {0, 0.5f}, {80, 330}, 110, "<", Color(1, 1, 1, 0.3f));
    s.btnNext = IconButton("BtnNext", r, {1, 0.5f}, {-80, 330}, 110, ">", Color(1, 1, 1, 0.3f));
    Ref<BobzyMode::swipe> p(pager);
    s.btnPrev->onClick.AddListener([p] {
        if (p) p->GoPreviousPage();
    });
    s.btnNext->onClick.AddListener([p] {
        if (p) p->GoToNextPage();
    });

    manager->btnPlay =
        TextButton("BtnPlay", r, {0.5f, 0.5f}, {0, -140}, {480, 140}, "Play", palette::kGreen, 68);
    manager->bgBtnPlay = manager->btnPlay->GetComponent<ui::Image>();
    manager->bgBtnPlay->SetSprite(manager->btnSpr[0]);
    // The manager hides this label on the coming-soon page.
    manager->textMeshProUGUI = ButtonLabel(manager->btnPlay.get());

    s.btnSetting =
        IconButton("BtnSetting", r, {1, 1}, {-90, -110}, 120, "\u2699", Color(1, 1, 1, 0.3f));
    Ref<BobzyMode::HomeManager> m(manager);
    s.btnSetting->onClick.AddListener([m] {
        if (m) m->OnClickSetting();
    });

    // The menu panel along the bottom.
    GameObject* menu = Node("HomePanel", r, {0.5f, 0}, {0, 260}, {1000, 330});
    AddImage(menu, Color::White(), RoundedSprite(Color(0, 0, 0, 0.28f), 1000, 330, 0.15f));
    auto* panel = menu->AddComponent<BobzyMode::HomePanel>();
    Transform* mt = menu->transform();
    Ref<BobzyMode::HomePanel> hp(panel);
    // Makes one menu button and ties it to a HomePanel method given as a member pointer. A null
    // method leaves the button without a listener.
    auto add = [&](const char* name, const char* label, Vec2 pos, Color c,
                   void (BobzyMode::HomePanel::*fn)()) {
        ui::Button* b = TextButton(name, mt, {0.5f, 0.5f}, pos, {300, 120}, label, c, 44);
        if (fn)
            b->onClick.AddListener([hp, fn] {
                if (hp) (hp.get()->*fn)();
            });
        return b;
    };
    s.btnMix =
        add("BtnMix", "Mix", {-320, 75}, palette::kPurple, &BobzyMode::HomePanel::OnPlayModeMix);
    s.btnSolo =
        add("BtnSolo", "Solo", {0, 75}, palette::kGreen, &BobzyMode::HomePanel::OnPlayModeSolo);
    s.btnChallenge = add("BtnChallenge", "Challenge", {320, 75}, palette::kPink,
                         &BobzyMode::HomePanel::OnPlayTikTokChallenge);
    // These two get no method here because HomePanel::OnAwake adds their listeners itself; passing
    // one as well would run the action twice per click.
    panel->themeBtn = add("BtnTheme", "Themes", {-320, -75}, palette::kBlue, nullptr);
    panel->characterBtn = add("BtnCharacter", "Band", {0, -75}, palette::kOrange, nullptr);
    add("BtnSettings", "Settings", {320, -75}, palette::kGrey,
        &BobzyMode::HomePanel::OnClickSetting);

    // Waking the root lets HomePanel hook up its two buttons and HomeManager read the first mode
    // slot, so this has to stay after all the wiring above.
    root->SetActive(true);
    s.manager = manager;
    s.panel = panel;
    s.pager = pager;
    return s;
}
