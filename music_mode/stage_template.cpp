/*
 * Builds the music stages in code, as prefabs whose callback fills a bare root object. BuildStage
 * does the shared work: it draws the scenery, makes the spots under a CharacterManager, adds the
 * canvas with its HUD and tray, and finally hands the tray, panel and sounds to a BobziManager.
 * The mode picks the sound list and the slot template, and the solo stage also ties each slot to a
 * spot. The builders pass results on by filling public fields of the components, so a part has to
 * be made before the step that stores it.
 */
#include "music_mode/stage_template.h"

#include "core/level_controller.h"
#include "core/tile_icon.h"
#include "core/ui_kit.h"
#include "engine/physics2d/colliders2d.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout.h"
#include "minigames/kit/level_kit.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/bobzy_controller.h"
#include "music_mode/character_figure.h"
#include "music_mode/character_manager.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/slot_click.h"
#include "music_mode/slot_drang.h"
#include "music_mode/stage_ui_manager.h"

using namespace engine;
using namespace level_kit;
namespace pal = ui_kit::palette;

namespace BobzyMode {

namespace {
// Height of a spot's origin, which is where the figures stand. The platform is placed relative to
// it, so moving this value moves both together.
constexpr float kSpotY = -1.3f;
constexpr float kSpotGap = 1.1f;
constexpr int kTrayColumns = 6;
// Side of a square tray cell. The card sprites in SlotFace and TapSlotTemplate repeat this size as
// a literal 150, so the values have to change together.
constexpr float kCell = 150;

struct Look {
    Color skyTop, skyBottom, floor, floorEdge;
};
// Only SnowNight has its own branch, so a theme added to the enum draws in the default colours
// until it gets one here.
Look LookOf(ThemeType t) {
    if (t == ThemeType::SnowNight)
        return {Color::Hex("#0B1437"), Color::Hex("#34406B"), Color::Hex("#E8F1FF"),
                Color::Hex("#9DB4D9")};
    return {Color::Hex("#7FD1F7"), Color::Hex("#FFE5B4"), Color::Hex("#7A4E9E"),
            Color::Hex("#4E2F6B")};
}

// Takes both names from the character itself, so the controller is built with the same strings the
// character holds.
AnimatorControllerPtr IdleController(const Character& c) {
    return ShowHideController(c.strCharacter_main_Show, c.strCharacter_main_hide);
}

// Makes one spot and returns its Character with the scene references filled in. The children hang
// from the spot's transform, so their offsets are heights above the figure's feet rather than
// stage positions.
Character* BuildSpot(Transform* parent, int index, float x) {
    Transform* spot = Node("Spot_" + std::to_string(index), parent, {x, kSpotY, 0});
    auto* c = spot->gameObject()->AddComponent<Character>();
    auto* box = spot->gameObject()->AddComponent<BoxCollider2D>();
    box->SetSize({1.0f, 2.8f});
    // The offset is half the height, so the box reaches from the feet to 2.8 above them. At 1.0
    // wide it stays inside the 1.1 gap between spots, so neighbouring boxes never overlap.
    box->SetOffset({0, 1.4f});

    auto* glow = Draw(
        "Glow", spot, {0, 1.0f, 0},
        Paint{.kind = ShapeKind::Ellipse, .size = {1.2f, 2.3f}, .fill = Color(1, 1, 0.7f, 0.55f)},
        kScenery + 1);
    // The glow starts both transparent and inactive, so lighting it takes two steps: activating
    // the object and raising its alpha.
    glow->SetColor(Color(1, 1, 0.7f, 0));
    glow->gameObject()->SetActive(false);
    c->lightSpr = glow;

    // The spot's own waiting figure: a grey silhouette that steps aside while a sound plays.
    Transform* idle = Node("Idle", spot, {0, 0, 0});
    auto* skel = GameObject::Create("Skeleton", idle)->AddComponent<SkeletonAnimation>();
    skel->size = {1.5f, 2.6f};
    skel->material()->color = Color(1, 1, 1, 0.35f);
    skel->AddAnimation("idle", 1.2f);
    skel->loop = true;
    skel->SetAnimationName("idle");
    skel->SetSortingOrder(kScenery + 2);
    c->skeletonAnimation = skel;
    // The animator sits on the Idle node and the skeleton on its child, so showing or hiding the
    // figure is separate from the looping idle animation.
    auto* idleAnim = idle->gameObject()->AddComponent<Animator>();
    idleAnim->SetController(IdleController(*c));
    c->AnimatorSkeletonAnimation = idleAnim;

    c->animParent = Node("Figure", spot, {0, 0, 0});
    Transform* coin = Node("Coin", spot, {0, 3.2f, 0});
    auto* label = GameObject::Create("Label", coin)->AddComponent<TextMesh>();
    label->SetText("");
    label->SetFontSize(3.5f);  // 0.35 world units per em
    label->SetColor(Color::Hex("#FFC93C"));
    label->SetSortingOrder(kHint);
    c->coinGO = coin;
    c->fxStart = Burst("FxStart", spot, {0, 1.0f, 0},
                       Paint{.kind = ShapeKind::Star, .size = {0.25f, 0.25f}, .fill = pal::kGold},
                       14, kHint);
    return c;
}

// This function hides engine::Canvas inside the namespace, which is why the component type is
// written with its engine:: prefix here and in SlotFace.
GameObject* Canvas(GameObject& root) {
    GameObject* g = GameObject::Create("StageCanvas", root.transform());
    g->AddComponent<RectTransform>();
    auto* canvas = g->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(-1);  // under the core game's panels and ads
    g->AddComponent<CanvasScaler>();
    g->AddComponent<GraphicRaycaster>();
    return g;
}

// The look shared by drag and tap slots. It writes only fields reached through the base Slot, so
// the caller adds its own slot component first and sets the fields of the derived type afterwards.
void SlotFace(GameObject& root, Slot* slot) {
    UiObject::Rect(&root)->SetSizeDelta({kCell, kCell});
    ui_kit::AddImage(&root, Color::White(), ui_kit::RoundedSprite(pal::kCard, 150, 150, 0.25f));
    slot->canvas = root.AddComponent<engine::Canvas>();
    slot->btn = root.AddComponent<ui::Button>();
    GameObject* icon = ui_kit::Node("Icon", root.transform(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    slot->icon = ui_kit::AddImage(icon, Color::White());
    GameObject* badge =
        ui_kit::Node("AdsBadge", root.transform(), {1, 1}, {-30, -26}, {92, 52}, false);
    ui_kit::AddImage(badge, Color::White(), ui_kit::RoundedSprite(pal::kPink, 92, 52, 0.45f));
    slot->adsCountTxt = ui_kit::AddText(badge, "AD", 30, Color::White());
    slot->adsIcon = badge;
    GameObject* hand =
        ui_kit::Node("Hand", root.transform(), {0.5f, 0}, {30, -20}, {60, 60}, false);
    ui_kit::AddImage(hand, Color::White(), ui_kit::CircleSprite(pal::kOrange, 60));
    slot->hand = hand;
}

// The prefab is made on the first call and kept in a static, so later stages share one template.
PrefabRef DragSlotTemplate() {
    static PrefabRef p = MakePrefab("SlotDrang", [](GameObject& root) {
        auto* slot = root.AddComponent<SlotDrang>();
        SlotFace(root, slot);
        // Both names refer to the same button. SlotFace creates it, so this copy has to come after
        // that call.
        slot->btnSelf = slot->btn;
    });
    return p;
}

PrefabRef TapSlotTemplate() {
    static PrefabRef p = MakePrefab("SlotClick", [](GameObject& root) {
        auto* slot = root.AddComponent<SlotClick>();
        SlotFace(root, slot);
        // Reuses the card image that SlotFace put on the root; looked up before that call, there
        // would be no image to find.
        slot->Bg = root.GetComponent<ui::Image>();
        // Entry 0 repeats the card SlotFace starts with, so switching back to it restores the
        // slot's first look. Entry 1 is the green variant.
        slot->spritesBg = {ui_kit::RoundedSprite(pal::kCard, 150, 150, 0.25f),
                           ui_kit::RoundedSprite(pal::kGreen, 150, 150, 0.25f)};
        GameObject* ring = ui_kit::Node("Ring", root.transform(), {0.5f, 0}, {0, 10}, {130, 12});
        slot->imageBg = ui_kit::AddImage(ring, pal::kBlue);
        slot->imageBg->SetType(ui::ImageType::Filled);
        // A filled image at amount 0 draws nothing, so the ring stays unseen until its fill amount
        // is raised.
        slot->imageBg->SetFillAmount(0);
        GameObject* play = ui_kit::Node("Play", root.transform(), {0, 0}, {30, 30}, {44, 44});
        ui_kit::AddText(play, ">", 40, pal::kInk);
        slot->iconPlay = play;
        // Pause has the same place and size as Play, so swapping one for the other reads as a
        // single icon that changes.
        GameObject* pause =
            ui_kit::Node("Pause", root.transform(), {0, 0}, {30, 30}, {44, 44}, false);
        ui_kit::AddText(pause, "||", 34, pal::kInk);
        slot->iconPause = pause;
    });
    return p;
}

// Builds the small card with the mute, focus and remove buttons. The buttons are 130 apart and 100
// wide, which leaves 30 between neighbours, so a wider button or a fourth one needs a new layout.
CharacterBtnPanel* BuildPanel(Transform* canvas) {
    GameObject* g = ui_kit::Node("CharacterBtnPanel", canvas, {0, 0}, {540, 960}, {420, 130});
    auto* panel = g->AddComponent<CharacterBtnPanel>();
    ui_kit::AddImage(g, Color::White(),
                     ui_kit::RoundedSprite(pal::kCard, 420, 130, 0.4f, pal::kInk));
    // The two "off" sprites use the colours the buttons are built with below, blue for mute and
    // purple for focus, so the panel's first look matches the off state.
    panel->muteOffSpr = ui_kit::CircleSprite(pal::kBlue, 100);
    panel->muteOnSpr = ui_kit::CircleSprite(pal::kGrey, 100);
    panel->focusOffSpr = ui_kit::CircleSprite(pal::kPurple, 100);
    panel->focusOnSpr = ui_kit::CircleSprite(pal::kGold, 100);
    panel->muteBtn = ui_kit::IconButton("Mute", g->transform(), {0.5f, 0.5f}, {-130, 0}, 100, "M",
                                        pal::kBlue, 48);
    panel->focusBtn = ui_kit::IconButton("Focus", g->transform(), {0.5f, 0.5f}, {0, 0}, 100, "S",
                                         pal::kPurple, 48);
    panel->closeBtn = ui_kit::IconButton("Remove", g->transform(), {0.5f, 0.5f}, {130, 0}, 100, "X",
                                         pal::kPink, 48);
    // Starts hidden. BuildStage stores the panel in BobziManager, and UIManager::HidePanel reaches
    // it through that reference.
    g->SetActive(false);
    return panel;
}

// Creates the bar and buttons and connects them to the HUD's handlers. The HUD component sits on
// the same canvas object the buttons hang from, so the listeners and their target live and die
// together.
void BuildHud(GameObject* canvas, UIManager* hud) {
    Transform* c = canvas->transform();
    GameObject* bar = ui_kit::Node("FillBar", c, {0.5f, 1}, {0, -460}, {900, 36});
    ui_kit::AddImage(bar, Color::White(),
                     ui_kit::RoundedSprite(Color(0, 0, 0, 0.25f), 900, 36, 0.5f));
    GameObject* fill = ui_kit::Stretch("Fill", bar->transform());
    hud->fillUI =
        ui_kit::AddImage(fill, pal::kGold, ui_kit::RoundedSprite(pal::kGold, 900, 36, 0.5f));
    // A horizontal fill lets UIManager::UpdateFillUI drive the bar with one fraction. At 0 only
    // the dark track behind it shows.
    hud->fillUI->SetType(ui::ImageType::Filled);
    hud->fillUI->SetFillMethod(ui::FillMethod::Horizontal);
    hud->fillUI->SetFillAmount(0);

    auto* reset = ui_kit::IconButton("Reset", c, {0, 0}, {90, 560}, 110, "R", pal::kOrange, 52);
    reset->onClick.AddListener(hud, &UIManager::ResetSound);
    auto* tools = ui_kit::IconButton("Tools", c, {0, 0}, {230, 560}, 110, "...", pal::kPurple, 44);
    tools->onClick.AddListener(hud, &UIManager::ShowButton);
    auto* home = ui_kit::IconButton("Home", c, {1, 0}, {-230, 560}, 110, "H", pal::kBlue, 52);
    home->onClick.AddListener(hud, &UIManager::BackToHome);
    auto* shop = ui_kit::IconButton("Shop", c, {1, 0}, {-90, 560}, 110, "$", pal::kGreen, 52);
    shop->onClick.AddListener(hud, &UIManager::OnBtnCharacterClick);

    GameObject* group = ui_kit::Node("ToolButtons", c, {0.5f, 0}, {0, 700}, {520, 120});
    hud->canvasGroup = group->AddComponent<CanvasGroup>();
    // The group is transparent, not inactive: UIManager::ShowButton changes only the alpha, so an
    // inactive group would stay unseen.
    hud->canvasGroup->SetAlpha(0);
    // The three buttons sit at 85, 260 and 435 across the 520 wide group, so steps of 175 leave 15
    // between buttons of 160.
    auto* listen = ui_kit::TextButton("ListenAll", group->transform(), {0, 0.5f}, {85, 0},
                                      {160, 90}, "All", pal::kBlue, 40);
    listen->onClick.AddListener(hud, &UIManager::ListenOne);
    auto* mute = ui_kit::TextButton("MuteOne", group->transform(), {0.5f, 0.5f}, {0, 0}, {160, 90},
                                    "Mute", pal::kGrey, 40);
    mute->onClick.AddListener(hud, &UIManager::MuteOne);
    auto* remove = ui_kit::TextButton("RemoveOne", group->transform(), {1, 0.5f}, {-85, 0},
                                      {160, 90}, "Off", pal::kPink, 40);
    remove->onClick.AddListener(hud, &UIManager::RemoveSound);
}

// Fills the root with a whole stage. The theme is read once here, so a theme changed later shows
// only when a stage is built again. The BobziManager part stays near the end because it needs the
// tray, the grid and the spots.
void BuildStage(GameObject& root, Mode mode) {
    const Look look = LookOf(GameDataManager::Instance()->CurTheme());
    Transform* r = root.transform();
    // The sky is 0.2 larger than the full view in both directions, 0.1 past each edge, so no gap
    // shows at the border.
    Draw("Sky", r, {0, 0, 5},
         Paint{.size = {2 * kHalfWidth + 0.2f, 2 * kHalfHeight + 0.2f}, .fill = look.skyTop},
         kBackdrop);
    // With a height of 5.2 around -2.6, the haze runs from -5.2 up to 0 and so covers the lower
    // part of the sky.
    Draw("Haze", r, {0, -2.6f, 4},
         Paint{.size = {2 * kHalfWidth + 0.2f, 5.2f}, .fill = look.skyBottom}, kBackdrop + 1);
    // The platform's centre is at -1.45 and it is 0.5 high, so its top lies at -1.2. The feet at
    // -1.3 are slightly below that edge, and the figures look planted on it instead of floating.
    Draw("Platform", r, {0, kSpotY - 0.15f, 0},
         Paint{.kind = ShapeKind::RoundedRectangle,
               .size = {5.5f, 0.5f},
               .fill = look.floor,
               .outline = look.floorEdge,
               .outlineWidth = 0.05f,
               .cornerRadius = 0.4f},
         kScenery);

    auto* manager = GameObject::Create("CharacterManager", r)->AddComponent<CharacterManager>();
    // Centres the row on x = 0. With five spots the middle index is 2, which gives x = -2.2, -1.1,
    // 0, 1.1 and 2.2.
    for (int i = 0; i < kStageSpots; ++i)
        manager->characters.push_back(
            BuildSpot(r, i, (float(i) - (kStageSpots - 1) / 2.0f) * kSpotGap));
    // The leftmost spot is the first target, so the target is set before the player has chosen a
    // spot. front() needs a filled list, which kStageSpots being above zero guarantees.
    manager->targetCharacter = manager->characters.front();

    GameObject* canvas = Canvas(root);
    manager->GraphicRaycaster = canvas->GetComponent<GraphicRaycaster>();
    auto* hud = canvas->AddComponent<UIManager>();
    BuildHud(canvas, hud);

    // Six cells and five gaps make 6 * 150 + 5 * 18 = 990 in width. Two rows need 2 * 150 + 18 =
    // 318 of the 340 in height, enough for the twelve sounds of Stage3.
    GameObject* tray = ui_kit::Node("Tray", canvas->transform(), {0.5f, 0}, {0, 300},
                                    {kTrayColumns * kCell + (kTrayColumns - 1) * 18, 340});
    auto* grid = tray->AddComponent<ui::GridLayoutGroup>();
    grid->SetCellSize({kCell, kCell});
    grid->SetSpacing({18, 18});
    grid->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(kTrayColumns);

    const bool solo = mode == Mode::StageSolo;
    auto* bm = GameObject::Create("BobziManager", r)->AddComponent<BobziManager>();
    bm->IsModeMix = !solo;
    bm->slotPrefab = solo ? TapSlotTemplate() : DragSlotTemplate();
    bm->parentSlot = tray->transform();
    bm->gridLayoutGroup = grid;
    // An id without a database is skipped, so the tray can hold fewer sounds than StageSounds
    // lists, still in the same order.
    for (int id : StageSounds(mode))
        if (auto db = bobzi::DatabaseFor(id)) bm->bobziDatabases.push_back(db);
    bm->characterBtnPanel = BuildPanel(canvas->transform());
    if (solo) {
        // The callback outlives this function, so it captures its own copy of the spot list
        // instead of a reference to the manager's.
        std::vector<Ref<Character>> spots = manager->characters;
        bm->onSlotMade = [spots](Slot* slot, int index) {
            // Slots of another type are left alone. The remainder keeps the index in range: slots
            // 0 to 4 take their own spots, and a slot with index 5 would share spot 0.
            if (auto* s = dynamic_cast<SlotClick*>(slot))
                s->_character = spots[size_t(index) % spots.size()];
        };
    }
}
}  // namespace

// The lists are static, so the returned reference stays valid for the whole run. Modes without a
// case of their own get the Stage1 list.
const std::vector<int>& StageSounds(Mode mode) {
    static const std::vector<int> kStage1 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const std::vector<int> kStage2 = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    static const std::vector<int> kStage3 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Five ids for five spots, so the wrap in onSlotMade never makes two solo slots share a spot.
    // A longer list would.
    static const std::vector<int> kSolo = {0, 2, 3, 4, 6};
    switch (mode) {
        case Mode::Stage2:
            return kStage2;
        case Mode::Stage3:
            return kStage3;
        case Mode::StageSolo:
            return kSolo;
        default:
            return kStage1;
    }
}

PrefabRef MusicStageTemplate(Mode mode) {
    // The table is read by the mode's number, so its order has to follow the enum, and a new mode
    // needs an entry here. Values 0 and 1 share the name Stage1.
    const char* names[] = {"Stage1", "Stage1", "Stage2", "Stage3", "StageSolo"};
    // The mode is captured by value because the builder may run after this call has returned.
    return MakePrefab(names[int(mode)], [mode](GameObject& root) { BuildStage(root, mode); });
}

// Wraps the Stage1 layout in a LevelController, the form in which the core game runs a level, and
// keeps the one prefab for later calls.
PrefabRef CoreSpecialStageTemplate() {
    static PrefabRef p = MakePrefab("MusicStage", [](GameObject& root) {
        auto* lc = root.AddComponent<LevelController>();
        lc->typeMiniGame = TypeMiniGame::BobzyMode;
        lc->difficultyLevel = {{TypeDifficulty::Level1, TypePos::Left, 1.0f}};
        lc->timePlay = 1e9f;  // a stage has no clock of its own
        lc->isActiveCam = false;
        BuildStage(root, Mode::Stage1);
        // Added after BuildStage, so the managers and the canvas are already under the root when
        // the controller is attached.
        root.AddComponent<BobzyController>();
    });
    return p;
}

// Draws the tile on the first call and returns the stored sprite from then on.
SpritePtr MusicStageIcon() {
    static SpritePtr icon;
    if (icon) return icon;
    using tile_icon::Shape;
    std::vector<tile_icon::Layer> layers = {
        Shape(ShapeKind::RoundedRectangle, {110, 45}, {200, 30}, Color::Hex("#7A4E9E")),
    };
    for (int i = 0; i < 3; ++i) {
        // Gives x = 50, 110 and 170, evenly spread around the band's centre at 110. Body and head
        // share x and colour, and the colours come from ids 0, 2 and 4.
        const float x = 50 + 60 * float(i);
        layers.push_back(Shape(ShapeKind::Capsule, {x, 95}, {40, 70}, CharacterColor(i * 2)));
        layers.push_back(Shape(ShapeKind::Circle, {x, 150}, {44, 44}, CharacterColor(i * 2)));
    }
    auto note = Shape(ShapeKind::Circle, {150, 210}, {34, 28}, Color::Hex("#2B2D42"));
    layers.push_back(note);
    // The note's stem ends at x = 167, the same as the right edge of its head (150 + 17), so the
    // two shapes join flush.
    layers.push_back(Shape(ShapeKind::Rectangle, {164, 230}, {6, 44}, Color::Hex("#2B2D42")));
    icon = tile_icon::Draw(Color::Hex("#7FD1F7"), layers);
    return icon;
}

}  // namespace BobzyMode
