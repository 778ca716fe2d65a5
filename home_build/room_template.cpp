/*
 * Turns room data into a tree of objects. BuildRoom makes the sleeping room with its backdrop and
 * window, then calls BuildItem for each item in turn; that gives the item a Dirty child, a Clean
 * child with three styles and a tap icon, and wires them to its Furniture. The shared animation
 * clips find those children by name, so the names here and in ItemController must stay the same.
 * BuildBroom is separate and makes the sweeping broom.
 */
#include "home_build/room_template.h"

#include <algorithm>

#include "engine/physics2d/colliders2d.h"
#include "engine/render/animation_clip.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "home_build/broom_controller.h"
#include "home_build/room_art.h"
#include "home_build/scaler_room.h"

using namespace engine;
using namespace home_rooms;

namespace {

constexpr const char* kIdle = "Idle";

SpriteRenderer* Draw(const std::string& name, Transform* parent, SpritePtr sprite, Color c,
                     int order, Vec3 pos = {}, float angle = 0) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    if (angle != 0) g->transform()->SetLocalEulerAngles({0, 0, angle});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetColor(c);
    r->SetSortingOrder(order);
    return r;
}

void DrawParts(const Item& item, Transform* parent, int order, bool dusty, const Style& style) {
    int n = 0;
    for (const Part& p : item.parts) {
        Color c = room_art::ToneColor(style, p.tone);
        if (dusty) c = room_art::Dusty(c);
        // The part's order is an offset from the item's, and an item has five orders to itself; a
        // larger offset would reach into the next item's layers.
        Draw("Part" + std::to_string(n++), parent, room_art::PartSprite(p), c, order + p.order,
             {p.pos.x, p.pos.y, 0}, p.angle);
    }
}

// Dark patches over a dirty item, placed from its box so every item gets its own. A wall's
// top lies under the ticket counter and the buttons, which would show its patches through them.
void DrawStains(Transform* parent, Rect b, int order, bool wall) {
    // Spots are fractions of the box from its bottom-left: in a box 2 wide starting at -1, 0.3
    // lands at x = -0.4.
    const Vec2 itemSpots[3] = {{0.3f, 0.6f}, {0.68f, 0.35f}, {0.52f, 0.8f}};
    const Vec2 wallSpots[3] = {{0.3f, 0.6f}, {0.68f, 0.35f}, {0.5f, 0.48f}};
    const Vec2* spots = wall ? wallSpots : itemSpots;
    for (int i = 0; i < 3; ++i) {
        Part stain;
        stain.shape = ShapeKind::Ellipse;
        // The share of the box is capped so a wide item does not get huge patches: 1 unit wide
        // gives 0.24, while 3 units would give 0.72 and gets 0.5.
        stain.size = {std::min(0.5f, b.width * 0.24f), std::min(0.3f, b.height * 0.16f)};
        Draw("Stain" + std::to_string(i), parent, room_art::PartSprite(stain), room_art::kStain,
             order, {b.x + b.width * spots[i].x, b.y + b.height * spots[i].y, 0});
    }
}

// Dust puffs over an item that has an effect while dirty.
GameObject* DrawDust(Transform* parent, Rect b, int order) {
    GameObject* fx = GameObject::Create("Fx", parent);
    // Heights above 1, less 0.1 units, keep the puffs around the top edge or over it: on a box 1
    // unit tall the first sits right at the top.
    const Vec2 puffs[4] = {{0.15f, 1.1f}, {0.4f, 1.3f}, {0.65f, 1.15f}, {0.88f, 1.35f}};
    for (int i = 0; i < 4; ++i) {
        Part puff;
        puff.shape = ShapeKind::Circle;
        puff.size = {0.18f + 0.04f * float(i % 2), 0.18f + 0.04f * float(i % 2)};
        Draw("Puff" + std::to_string(i), fx->transform(), room_art::PartSprite(puff),
             Color(0.55f, 0.5f, 0.45f, 0.6f), order,
             {b.x + b.width * puffs[i].x, b.y + b.height * puffs[i].y - 0.1f, 0});
    }
    return fx;
}

AnimatorControllerPtr ItemController(bool wall) {
    auto make = [](bool isWall) {
        auto ctl = std::make_shared<AnimatorController>(isWall ? "Wall" : "Furniture");
        ctl->AddState(kIdle, nullptr);
        auto clean = MakeClip(Furniture::kStateClean, 0.75f);
        if (isWall) {
            // A wall's clip does not switch Dirty and Clean itself; it sends an event at 0.3
            // seconds and leaves the swap to the handler.
            clean->Event(0.3f, FurnitureWall::kEventHideDirty);
            // At 0.96 a wall draws in by 2% of its size on each side; the 0.7 that items start
            // from would bare 15%.
            clean->Scale(
                "Clean",
                {{0.3f, {0.96f, 0.96f, 1}}, {0.5f, {1.02f, 1.02f, 1}}, {0.75f, {1, 1, 1}}});
        } else {
            // Both switches share the 0.3 mark, so one look takes over from the other with no gap,
            // and the pop in scale starts at that moment.
            clean->SetActive("Dirty", {{0, true}, {0.3f, false}});
            clean->SetActive("Clean", {{0, false}, {0.3f, true}});
            clean->Scale("Clean",
                         {{0.3f, {0.7f, 0.7f, 1}}, {0.5f, {1.12f, 1.12f, 1}}, {0.75f, {1, 1, 1}}});
        }
        // Sent at the clip's full length, once the scale is back to 1; if the clip's length
        // changes, this time must move with it.
        clean->Event(0.75f, Furniture::kEventShowUI);
        ctl->AddState(Furniture::kStateClean, clean);
        auto change = MakeClip(Furniture::kStateChange, 0.3f);
        const float k = isWall ? 1.02f : 1.1f;
        change->Scale("Clean", {{0, {1, 1, 1}}, {0.12f, {k, k, 1}}, {0.3f, {1, 1, 1}}});
        ctl->AddState(Furniture::kStateChange, change);
        return ctl;
    };
    // Built on the first call and shared by every item of the kind, so a change to one controller
    // reaches all of them.
    static AnimatorControllerPtr plain = make(false), walls = make(true);
    return wall ? walls : plain;
}

Furniture* AddFurniture(GameObject* g, ItemKind kind) {
    switch (kind) {
        case ItemKind::Wall:
            return g->AddComponent<FurnitureWall>();
        case ItemKind::Contrast:
            return g->AddComponent<FurnitureContrast>();
        case ItemKind::Plain:
            break;
    }
    return g->AddComponent<Furniture>();
}

Furniture* BuildItem(const Room& room, const Item& item, int index, Transform* parent) {
    const bool wall = item.kind == ItemKind::Wall;
    GameObject* g = GameObject::Create(item.key, parent);
    // Items lie nearer the camera than the wall, so a tap finds them first.
    g->transform()->SetLocalPosition(
        {item.pos.x, item.pos.y + kFloorTop, wall ? -0.5f : -1 - 0.01f * index});
    Furniture* f = AddFurniture(g, item.kind);
    f->keyData = item.key;
    f->price = item.price;
    f->strName = item.name;
    // Wall layers use orders 2 to 6, under the window at 7. Items start at 10 in steps of five:
    // item 2 has 20, its stains 24, and item 3 begins at 25.
    const int order = wall ? 2 : kOrderItems + 5 * index;
    const Rect b = room_art::Bounds(item);
    const Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};

    GameObject* dirty = GameObject::Create("Dirty", g->transform());
    if (wall) {
        Part plain;
        plain.size = room_art::WallSize();
        // A dirty wall shows no pattern: it is one plain sheet in the first style's main colour,
        // two orders above the paper.
        Draw("Wall", dirty->transform(), room_art::PartSprite(plain),
             room_art::Dusty(item.styles[0].main), order + 2);
    } else {
        DrawParts(item, dirty->transform(), order, true, item.styles[0]);
    }
    DrawStains(dirty->transform(), b, order + 4, wall);
    if (auto* contrast = dynamic_cast<FurnitureContrast*>(f))
        contrast->fx = DrawDust(dirty->transform(), b, order + 4);

    GameObject* clean = GameObject::Create("Clean", g->transform());
    clean->SetActive(false);
    // Taps on the finished item land here, on a collider of its own without the icon's extra
    // height; furniture leads back to the item.
    auto* target = clean->AddComponent<FurnitureClean>();
    target->furniture = f;
    auto* cleanTap = clean->AddComponent<BoxCollider2D>();
    cleanTap->SetSize({b.width, b.height});
    cleanTap->SetOffset(centre);
    // Index s must mean the same style in every list: the chooser shows picture s and selects look
    // s. The item needs at least three styles.
    for (int s = 0; s < 3; ++s) {
        GameObject* look = GameObject::Create("Style" + std::to_string(s), clean->transform());
        if (wall) {
            SpriteRenderer* r = Draw("Paper", look->transform(), room_art::Wallpaper(item, s),
                                     Color::White(), order);
            auto* w = static_cast<FurnitureWall*>(f);
            (s == 0 ? w->sprsOption1 : s == 1 ? w->sprsOption2 : w->sprsOption3).emplace_back(r);
        } else {
            DrawParts(item, look->transform(), order, false, item.styles[size_t(s)]);
        }
        f->objsCleanOption.emplace_back(look);
        f->sprsCleanOption.push_back(room_art::Thumbnail(item, s));
    }

    GameObject* icon = GameObject::Create("CleanIcon", g->transform());
    // On the wall the icon sits on a bare spot, clear of what hangs and stands there.
    const Vec3 iconAt = wall ? Vec3{room.wallIcon.x - item.pos.x, room.wallIcon.y - item.pos.y,
                                    -0.2f}  // both from the floor line
                             : Vec3{centre.x, b.y + b.height + 0.22f, -0.2f};
    icon->transform()->SetLocalPosition(iconAt);
    const SpritePtr bubble = room_art::IconSprite();
    Draw("Bubble", icon->transform(), bubble, Color::White(), kOrderIcon);
    f->cleanIcon = icon;

    // The icon is what the hand points at and the player taps: above an item, the tap area
    // reaches up over it (the wall's covers its icon already).
    Rect area = b;
    // For a box 1 unit tall with its bottom at 0, the icon's centre is at 1.22; half its 0.48
    // height brings the area's top to 1.46.
    if (!wall) area.height = std::max(b.height, iconAt.y + bubble->size().y / 2 - b.y);
    auto* tap = g->AddComponent<BoxCollider2D>();
    tap->SetSize({area.width, area.height});
    tap->SetOffset({area.x + area.width / 2, area.y + area.height / 2});
    f->boxCollider2D = tap;
    f->dirty = dirty;
    f->clean = clean;
    // The Animator sits on the parent of Dirty and Clean, since the clips name them from there.
    auto* anim = g->AddComponent<Animator>();
    anim->SetController(ItemController(wall));
    f->animator = anim;
    return f;
}

}  // namespace

RoomController* BuildRoom(const Room& room, Transform* parent, GameObject* lockClick) {
    GameObject* g = GameObject::Create(room.name, parent);
    // Put to sleep before the components go on, so the room is not active while half wired.
    g->SetActive(false);
    auto* rc = g->AddComponent<RoomController>();
    rc->roomName = room.name;
    rc->LockClick = lockClick;

    SpriteRenderer* bg = Draw("Background", g->transform(), room_art::Backdrop(room),
                              Color::White(), kOrderBackdrop);
    // ScalerRoom measures this object's renderer in Awake, so Draw has to give it the sprite
    // first.
    bg->gameObject()->AddComponent<ScalerRoom>();
    bg->gameObject()->AddComponent<InputBgRoom>();
    bg->gameObject()->AddComponent<BoxCollider2D>()->SetSize(home_rooms::kBackground);

    // The window: the wall's mask keeps the chosen wallpaper off it, and its glass is drawn on top.
    Transform* win = GameObject::Create("Window", g->transform())->transform();
    win->SetLocalPosition({room.window.x, room.window.y + kFloorTop, -0.1f});
    Part pane;
    pane.size = kWindowSize;
    auto* mask = win->gameObject()->AddComponent<SpriteMask>();
    mask->SetSprite(room_art::PartSprite(pane));
    Part frame;
    // 0.08 units wider on each side than the glass drawn over it, which leaves just the rim to be
    // seen.
    frame.size = {kWindowSize.x + 0.16f, kWindowSize.y + 0.16f};
    Draw("Frame", win, room_art::PartSprite(frame), Color::Hex("#FFFDF5"), kOrderWindow);
    Draw("Glass", win, room_art::PartSprite(pane), Color::Hex("#9ED8F7"), kOrderWindow + 1);
    Part bar;
    bar.size = {0.06f, kWindowSize.y};
    Draw("BarV", win, room_art::PartSprite(bar), Color::Hex("#FFFDF5"), kOrderWindow + 2);
    bar.size = {kWindowSize.x, 0.06f};
    Draw("BarH", win, room_art::PartSprite(bar), Color::Hex("#FFFDF5"), kOrderWindow + 2);

    for (size_t i = 0; i < room.items.size(); ++i)
        rc->furnitures.emplace_back(BuildItem(room, room.items[i], int(i), g->transform()));
    return rc;
}

Animator* BuildBroom(Transform* parent) {
    GameObject* g = GameObject::Create("Broom", parent);
    g->SetActive(false);
    g->transform()->SetLocalPosition({0, 0, -3});
    Part stick;
    stick.size = {0.1f, 1.3f};
    // The stick runs from -0.2 to 1.1 and the brush's top is at -0.125, so they overlap and leave
    // no gap.
    Draw("Stick", g->transform(), room_art::PartSprite(stick), Color::Hex("#8B5E3C"), kOrderBroom,
         {0, 0.45f, 0});
    Part brush;
    brush.shape = ShapeKind::Polygon;
    brush.size = {0.75f, 0.45f};
    brush.vertices = {{0.3f, 1}, {0.7f, 1}, {1, 0}, {0, 0}};
    Draw("Brush", g->transform(), room_art::PartSprite(brush), Color::Hex("#FFC93C"),
         kOrderBroom + 1, {0, -0.35f, 0});
    auto* broom = g->AddComponent<BroomController>();
    (void)broom;
    auto* anim = g->AddComponent<Animator>();
    static AnimatorControllerPtr ctl = [] {
        auto c = std::make_shared<AnimatorController>("Broom");
        auto sweep = MakeClip(BroomController::kStateSweep, 1.3f);
        sweep->Rotate("", {{0, {0, 0, -25}},
                           {0.2f, {0, 0, 25}},
                           {0.4f, {0, 0, -25}},
                           {0.6f, {0, 0, 25}},
                           {0.8f, {0, 0, -25}},
                           {1.0f, {0, 0, 20}},
                           {1.3f, {0, 0, 0}}});
        // The clean event comes mid-sweep; the broom then goes on for 0.8 seconds, a little longer
        // than the item's 0.75-second clean clip, before the hide event.
        sweep->Event(0.5f, BroomController::kEventClean);
        sweep->Event(1.3f, BroomController::kEventHide);
        c->AddState(BroomController::kStateSweep, sweep);
        return c;
    }();
    anim->SetController(ctl);
    return anim;
}
