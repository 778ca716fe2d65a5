/*
 * Builds the object tree of the room-cleaning screen in code: canvas, rooms, broom, ticket
 * counter, info box, style chooser, room list and the not-enough-tickets popup. Build creates an
 * inactive root, then calls one helper per part, each adding its objects under the shared canvas
 * and storing the references that tie them to the panel. The order of these calls matters, since
 * later steps read references filled by earlier ones and later siblings draw on top. Rooms and
 * list tiles both come from home_rooms::Rooms(), so an index means the same room in both.
 */
#include "core/ui_kit.h"
#include "engine/render/animation_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "home_build/broom_controller.h"
#include "home_build/home_rooms.h"
#include "home_build/panel_build_home.h"
#include "home_build/popup_list_build.h"
#include "home_build/room_template.h"
#include "home_build/scaler_room.h"
#include "home_build/tut_build_game_play.h"

using namespace engine;
using namespace ui_kit;

namespace {

constexpr const char* kShow = "Show";

// Pops in when shown; `closing` shrinks it and then sends `closingEvent` to the object.
Animator* PopAnimator(GameObject* g, const char* closing, const char* closingEvent) {
    auto ctl = std::make_shared<AnimatorController>(g->name);
    auto show = MakeClip(kShow, 0.15f);
    // The empty path means the clip scales the animated object itself and not a child.
    show->Scale("", {{0, {0.6f, 0.6f, 1}}, {0.15f, {1, 1, 1}}});
    ctl->AddState(kShow, show);
    auto hide = MakeClip(closing, 0.2f);
    hide->Scale("", {{0, {1, 1, 1}}, {0.2f, {0.3f, 0.3f, 1}}});
    // The event sits on the last key, at 0.2 s, so the receiver is told only when the shrink has
    // finished and hiding the object no longer cuts it short.
    hide->Event(0.2f, closingEvent);
    // Callers pass the component's own constants, such as BoxInfoFurniture::kStateHide, so the
    // state and event names match the ones that component declares.
    ctl->AddState(closing, hide);
    auto* anim = g->AddComponent<Animator>();
    anim->SetController(ctl);
    return anim;
}

GameObject* Hand(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos) {
    GameObject* hand = Node(name, parent, anchor, pos, {150, 150}, false);
    // The fingertip is the object's point.
    GameObject* glyph = Node("Glyph", hand->transform(), {0.5f, 0.5f}, {10, -70}, {150, 150});
    AddText(glyph, "\u261D", 130, Color::White());
    // The bobbing is applied to the inner glyph, so the outer hand keeps a steady position that
    // other code can set.
    Bob(glyph, 24);
    return hand;
}

GameObject* TicketIcon(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                       float size) {
    GameObject* g = Node(name, parent, anchor, pos, {size, size});
    AddImage(g, Color::White(), StarSprite(palette::kGold, int(size)));
    return g;
}

void BuildBox(PanelBuildHome* panel, Transform* canvas) {
    // The centre anchor and zero offset are only a starting place; ShowBoxInfoFurniture sets the
    // local position for each tapped item.
    GameObject* box = Node("BoxInfoFurniture", canvas, {0.5f, 0.5f}, {0, 0}, {330, 300}, false);
    AddImage(box, Color::White(), RoundedSprite(palette::kCard, 330, 300, 0.15f, palette::kInk));
    auto* info = box->AddComponent<BoxInfoFurniture>();
    Transform* b = box->transform();
    info->tmprName = Label("Name", b, {0.5f, 1}, {0, -50}, {300, 60}, "", 40, palette::kInk);
    GameObject* star = TicketIcon("Ticket", b, {0.5f, 0.5f}, {-50, 10}, 70);
    info->tmprPrice =
        Label("Price", b, {0.5f, 0.5f}, {40, 10}, {120, 70}, "", 56, info->colorDefalut);
    info->bttn =
        TextButton("BtnClean", b, {0.5f, 0}, {0, 65}, {260, 95}, "Clean", palette::kGreen, 48);
    info->PanelBuildHome = panel;
    info->animation =
        PopAnimator(box, BoxInfoFurniture::kStateHide, BoxInfoFurniture::kEventOutTro);
    auto* keep = box->AddComponent<KeepUIInScreen>();
    panel->boxInfoFurniture = info;
    panel->KeepUIInScreen = keep;
    // The flying ticket ends on the star inside the box. As a child of the box the star moves with
    // it, so the end point must be read after the box has been placed.
    panel->transformPostEnd = star->transform();
}

void BuildTopBar(PanelBuildHome* panel, Transform* canvas) {
    GameObject* bar = Node("Tickets", canvas, {0.5f, 1}, {0, -110}, {320, 120});
    AddImage(bar, Color::White(), RoundedSprite(Color(0, 0, 0, 0.35f), 320, 120, 0.5f));
    GameObject* icon = TicketIcon("Icon", bar->transform(), {0, 0.5f}, {60, 0}, 100);
    // The flight starts from the counter's own icon, so a payment appears to leave the player's
    // balance.
    panel->transformPostStart = icon->transform();
    panel->txtStiker = Label("TxtStiker", bar->transform(), {0, 0.5f}, {200, 0}, {170, 100}, "0",
                             64, Color::White());

    // The three buttons share one stretched parent, so a single SetActive on UIButton hides them
    // together during cleaning or restyling. The ticket counter is a sibling outside it and stays
    // in view.
    GameObject* buttons = Stretch("UIButton", canvas);
    Transform* t = buttons->transform();
    panel->btnHome =
        IconButton("BtnHome", t, {0, 1}, {110, -110}, 130, "\u2302", palette::kBlue, 72);
    panel->btnList =
        IconButton("BtnListBuild", t, {1, 1}, {-270, -110}, 130, "\u2630", palette::kOrange, 64);
    // A child of the list button, so it follows that button and disappears with it. The panel
    // switches it on from the saved badge flag.
    GameObject* dot =
        Node("IconNotication", panel->btnList->transform(), {1, 1}, {-16, -16}, {46, 46}, false);
    AddImage(dot, Color::White(), CircleSprite(Color::Red(), 46, Color::White()));
    panel->IconNotication = dot;
    panel->btnSetting =
        IconButton("BtnSetting", t, {1, 1}, {-110, -110}, 130, "\u2699", palette::kGrey, 68);
    panel->UIButton = buttons;
}

void BuildChooseStyle(PanelBuildHome* panel, Transform* canvas) {
    GameObject* sheet =
        Node("UIChooseOptionClean", canvas, {0.5f, 0.5f}, {0, 120}, {1000, 600}, false);
    AddImage(sheet, Color::White(), RoundedSprite(palette::kCard, 1000, 600, 0.08f, palette::kInk));
    auto* choose = sheet->AddComponent<UIChooseOptionClean>();
    Transform* s = sheet->transform();
    Label("Title", s, {0.5f, 1}, {0, -60}, {800, 80}, "Choose a style", 56, palette::kInk);
    choose->btnClose =
        IconButton("BtnClose", s, {1, 1}, {-60, -60}, 90, "\u2715", palette::kGrey, 48);
    // The tile centres fall at x = -310, 0 and 310. At 280 wide they leave gaps of 30, and the
    // outer edges at -450 and 450 stay inside the 1000-wide sheet.
    for (int i = 0; i < 3; ++i) {
        GameObject* tile = Node("Option" + std::to_string(i), s, {0.5f, 0.5f},
                                {float(i - 1) * 310, -40}, {280, 400});
        AddImage(tile, Color::White(), RoundedSprite(Color::Hex("#EFE6D2"), 280, 400, 0.1f));
        auto* item = tile->AddComponent<ItemOptionClean>();
        Transform* tt = tile->transform();
        GameObject* pic = Node("Picture", tt, {0.5f, 1}, {0, -125}, {210, 210});
        item->targetImage = AddImage(pic, Color::White());
        item->targetImage->SetPreserveAspect(true);
        // The check mark, the "Use" button and the video button share the same anchor and offset,
        // so whichever is active appears in the same spot on the tile.
        GameObject* mark = Node("IconSelect", tt, {0.5f, 0}, {0, 70}, {110, 110}, false);
        AddImage(mark, Color::White(), CircleSprite(palette::kGreen, 110, Color::White()));
        AddText(Stretch("Tick", mark->transform()), "\u2714", 64, Color::White());
        item->IconSelect = mark;
        item->ButtonSelect =
            TextButton("BtnSelect", tt, {0.5f, 0}, {0, 70}, {220, 90}, "Use", palette::kBlue, 44);
        item->ButtonAds = TextButton("BtnAds", tt, {0.5f, 0}, {0, 70}, {220, 90}, "\u25B6 Video",
                                     palette::kPurple, 40);
        choose->itemOptionCleans.emplace_back(item);
    }
    choose->panelBuildHome = panel;
    choose->animUI =
        PopAnimator(sheet, UIChooseOptionClean::kStateHide, UIChooseOptionClean::kEventOutro);
    panel->UIChooseOptionClean = choose;
}

void BuildRoomList(PanelBuildHome* panel, Transform* canvas) {
    const auto& rooms = home_rooms::Rooms();
    GameObject* root = Stretch("PopupListBuild", canvas, false);
    Dimmer(root->transform(), Color(0.1f, 0.08f, 0.2f, 0.9f));
    auto* list = root->AddComponent<PopupListBuild>();
    Label("Title", root->transform(), {0.5f, 1}, {0, -260}, {900, 120}, "Rooms", 90,
          Color::White());
    GameObject* view = Node("Scroll", root->transform(), {0.5f, 0.5f}, {0, 250}, {480, 760});
    // Almost fully transparent, this image gives the whole viewport a surface for drags, including
    // the gaps between tiles, without showing.
    AddImage(view, Color(1, 1, 1, 0.001f));
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    GameObject* content = UiObject::Create("Content", view->transform());
    scroll->SetViewport(UiObject::Rect(view));
    scroll->SetContent(UiObject::Rect(content));
    scroll->SetHorizontal(true);
    auto* snap = view->AddComponent<ui::HorizontalScrollSnap>();
    auto* scaler = view->AddComponent<ScrollSnapScaler>();
    scaler->scrollRect = scroll;
    for (size_t i = 0; i < rooms.size(); ++i) {
        GameObject* page = UiObject::Create("Page" + std::to_string(i), content->transform());
        GameObject* tile = Node("ItemRoom", page->transform(), {0.5f, 0.5f}, {0, 0}, {220, 300});
        AddImage(tile, Color::White(),
                 RoundedSprite(palette::kCard, 220, 300, 0.12f, palette::kInk));
        GameObject* wall = Node("Wall", tile->transform(), {0.5f, 0.5f}, {0, 40}, {180, 110});
        AddImage(wall, rooms[i].wall);
        GameObject* floor = Node("Floor", tile->transform(), {0.5f, 0.5f}, {0, -40}, {180, 50});
        AddImage(floor, rooms[i].floor);
        Label("Name", tile->transform(), {0.5f, 0}, {0, 45}, {210, 50}, rooms[i].name, 28,
              palette::kInk);
        auto* item = tile->AddComponent<ItemRoom>();
        item->btnClick = tile->AddComponent<ui::Button>();
        // A tile starts locked: its button ignores presses and a dark cover lies over it.
        // ItemRoom::UnLock lifts both, and the list calls it for tiles whose index is no higher
        // than the unlock count.
        item->btnClick->SetInteractable(false);
        GameObject* lock = Stretch("Lock", tile->transform());
        AddImage(lock, Color::White(),
                 RoundedSprite(Color(0.1f, 0.1f, 0.15f, 0.75f), 220, 300, 0.12f));
        AddText(lock, "Locked", 34, Color::White());
        item->Lock = lock;
        list->itemRooms.emplace_back(item);
        // The scaler is handed the tile and not the page around it, so the page that the pager
        // moves is not in the scaler's list.
        scaler->items.emplace_back(UiObject::Rect(tile));
        // Tile 1 is the room that opens when room 0 is finished, so the badge belongs there. With
        // fewer than two rooms the list's iconNotication stays empty, which PopupListBuild allows
        // for.
        if (i == 1) {
            GameObject* dot =
                Node("IconNotication", tile->transform(), {1, 1}, {-12, -12}, {40, 40}, false);
            AddImage(dot, Color::White(), CircleSprite(Color::Red(), 40, Color::White()));
            list->iconNotication = dot;
        }
    }
    (void)snap;
    list->horizontal = snap;
    // Above the ad zone that the list shows at the bottom.
    list->btnBack = IconButton("BtnBack", root->transform(), {0, 1}, {110, -110}, 130, "\u2190",
                               palette::kBlue, 72);
    list->panelBuildHome = panel;
    panel->popupListBuild = list;
}

void BuildNotEnough(PanelBuildHome* panel, Transform* canvas) {
    GameObject* root = Stretch("PanelNotEnoughTicket", canvas, false);
    Dimmer(root->transform());
    auto* popup = root->AddComponent<PanelNotEnoughTicket>();
    GameObject* card = Node("Card", root->transform(), {0.5f, 0.5f}, {0, 250}, {860, 620});
    AddImage(card, Color::White(), RoundedSprite(palette::kCard, 860, 620, 0.08f));
    Transform* c = card->transform();
    Label("Title", c, {0.5f, 1}, {0, -90}, {760, 90}, "Not enough tickets", 60, palette::kInk);
    TicketIcon("Ticket", c, {0.5f, 0.5f}, {0, 40}, 150);
    Label("Hint", c, {0.5f, 0.5f}, {0, -90}, {760, 70}, "Win levels to earn tickets", 42,
          palette::kGrey);
    popup->btnClose =
        IconButton("BtnClose", c, {1, 1}, {-60, -60}, 90, "\u2715", palette::kGrey, 48);
    popup->btnContinue =
        TextButton("BtnContinue", c, {0.5f, 0}, {0, 95}, {380, 120}, "Play", palette::kGreen, 56);
    // The continue button needs this link: it calls Hidle on the panel to leave for the home
    // panel.
    popup->panelBuildHome = panel;
    panel->panelNotEnoughTicket = root;
}

}  // namespace

PanelBuildHome* PanelBuildHome::Build() {
    GameObject* root = GameObject::Create("PanelBuildHome");
    // The root is switched off before the component is added, so Awake and OnEnable wait until the
    // panel is shown and find the references below already filled.
    root->SetActive(false);
    auto* panel = root->AddComponent<PanelBuildHome>();
    // Awake also registers, but it has not run yet on an inactive object; calling it here makes
    // Ins() work straight away. The second call stores the same pointer again.
    panel->Register();

    // The panel's own canvas, drawn below the game's so the settings popup stays on top.
    GameObject* cv = UiObject::Create("CanvasBuildHome", root->transform());
    auto* canvas = cv->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(-1);
    cv->AddComponent<CanvasScaler>();
    // Kept for OverInterface, which tests screen points against this raycaster.
    panel->GraphicRaycaster = cv->AddComponent<engine::GraphicRaycaster>();
    panel->canvasTransform = UiObject::Rect(cv);
    Transform* c = cv->transform();

    // The rooms hang under the root and not under the canvas, which is why ShowBoxInfoFurniture
    // has to convert an item's position to a canvas point.
    Transform* world = GameObject::Create("Rooms", root->transform())->transform();
    for (const auto& room : home_rooms::Rooms()) {
        // Each room has its own invisible full-screen layer that takes the taps meant for the room
        // while it is active. These layers are created before the interface, so the buttons lie
        // above them and still respond.
        GameObject* lock = Stretch("LockClick", c, false);
        AddImage(lock, Color::Clear());
        panel->Rooms.emplace_back(BuildRoom(room, world, lock));
    }
    // Room 0 is current until ShowRoom picks the saved one, so LockClickRoom has a room to act on
    // before the panel first shows.
    if (!panel->Rooms.empty()) panel->room = panel->Rooms[0];
    panel->broom = BuildBroom(root->transform());
    panel->broom->GetComponent<BroomController>()->panelBuildHome = panel;

    GameObject* tutDim = Stretch("Tut", c, false);
    // This layer only darkens the view: with its raycast target off, taps pass through to whatever
    // lies below.
    AddImage(tutDim, Color(0, 0, 0, 0.35f))->SetRaycastTarget(false);
    // Created before the top bar, so the dimmer covers the rooms but lies under the list button,
    // which the player must be able to tap in the guided step.
    GameObject* bgTut = Dimmer(c);
    bgTut->SetActive(false);
    panel->BgTut = bgTut;
    BuildTopBar(panel, c);
    // Same anchor and x as the list button, which sits at y = -110; at y = -230 the hand points
    // from 120 units below its centre.
    panel->HandTut = Hand("HandTut", c, {1, 1}, {-270, -230});
    BuildBox(panel, c);

    auto* tut = cv->AddComponent<TuTBuildGamePlay>();
    tut->Hand = Hand("HandTutGamePlay", c, {0.5f, 0.5f}, {0, 0});
    tut->Tut = tutDim;
    // BuildTopBar must have run by now, since it fills panel->UIButton; any earlier and the
    // tutorial would copy an empty reference.
    tut->UIButton = panel->UIButton;
    tut->panelBuildHome = panel;
    tut->canvasTransform = panel->canvasTransform;
    panel->tuTBuildGamePlay = tut;

    // Added after the counter and the box, so the ticket flies above both. The chooser, the list
    // and the popup come later still and cover it.
    GameObject* fly = TicketIcon("AnimStiker", c, {0.5f, 0.5f}, {0, 0}, 90);
    fly->SetActive(false);
    panel->animStiker = fly->transform();
    BuildChooseStyle(panel, c);
    BuildRoomList(panel, c);
    BuildNotEnough(panel, c);
    // The panel is returned inactive; its first activation, for example through Show, lets Awake
    // run and load the saved room.
    return panel;
}
