// The rules of one room and its pieces, on small rooms built for the test: which items are
// clickable, how a saved record loads, the wall's drawing order, and the fitting of the interface.
#include <set>

#include "engine/physics2d/colliders2d.h"
#include "engine/render/camera.h"
#include "engine/render/shapes.h"
#include "engine/storage/save_store.h"
#include "engine/ui/canvas.h"
#include "home_build/box_info_furniture.h"
#include "home_build/room_controller.h"
#include "home_build/scaler_room.h"
#include "support/harness.h"

using namespace engine;
using nlohmann::json;

namespace {

class RoomRules : public testing_support::EngineTest {
  protected:
    // A room of n items, each with its tap area, icon and three styles; `clean` lists the
    // cleaned ones.
    RoomController* MakeRoom(int n, std::set<int> clean, int perPage = 3) {
        GameObject* g = GameObject::Create("Room");
        auto* room = g->AddComponent<RoomController>();
        // Has to be set before SetUp and ShowIconClean, which work with the page size.
        room->itemsPerPage = perPage;
        for (int i = 0; i < n; ++i) {
            GameObject* it = GameObject::Create("Item" + std::to_string(i), g->transform());
            auto* f = it->AddComponent<Furniture>();
            // Keys repeat from room to room. A record saved for one room is read by the next
            // unless the store is emptied in between.
            f->keyData = "Test_Item" + std::to_string(i);
            f->dirty = GameObject::Create("Dirty", it->transform());
            f->clean = GameObject::Create("Clean", it->transform());
            f->cleanIcon = GameObject::Create("Icon", it->transform());
            for (int s = 0; s < 3; ++s)
                f->objsCleanOption.emplace_back(
                    GameObject::Create("Style" + std::to_string(s), f->clean->transform()));
            f->boxCollider2D = it->AddComponent<BoxCollider2D>();
            // Items not listed get no record, but an old one is not removed either. IsUnlockAds is
            // left out here, and the record still loads.
            if (clean.count(i))
                SaveStore::Save<json>(f->keyData, json{{"IsClean", true}, {"IdCleanOption", 0}});
            room->furnitures.emplace_back(f);
        }
        // Runs last, because it loads the records and needs every item with its parts in place.
        room->SetUp();
        return room;
    }
    static std::set<int> Clickable(RoomController* room) {
        std::set<int> out;
        for (size_t i = 0; i < room->furnitures.size(); ++i) {
            Furniture* f = room->furnitures[i].get();
            // Tap area and icon must agree on every item: an icon that cannot be tapped, or a tap
            // area without a sign, is an error in any test that asks.
            EXPECT_EQ(f->boxCollider2D->enabled(), f->cleanIcon->activeSelf()) << i;
            if (f->boxCollider2D->enabled()) out.insert(int(i));
        }
        return out;
    }
};

TEST_F(RoomRules, OnlyThePageOfTheFirstDirtyItemIsClickable) {
    struct Case {
        int items;
        std::set<int> clean;
        std::set<int> clickable;
        int perPage = 3;
    };
    // The first dirty item picks the page. With 0, 1, 2 and 4 clean it is item 3, on the page 3 to
    // 5, and leaving out the clean 4 gives {3, 5}. With pages of two and 0 clean it is item 1, on
    // the page 0 to 1, which gives {1}.
    const Case cases[] = {
        {7, {}, {0, 1, 2}},        {7, {0, 1, 2}, {3, 4, 5}}, {7, {0, 1, 2, 3, 4, 5}, {6}},
        {7, {0, 1, 2, 4}, {3, 5}},                       // a page's clean items stay unclickable
        {3, {0, 2}, {1}},          {6, {3}, {0, 1, 2}},  // a later page waits for the first one
        {5, {0, 1}, {2}},          {5, {0}, {1}, 2},     // pages of two
        {2, {}, {0, 1}},                                 // a short last page
    };
    for (const Case& c : cases) {
        RoomController* room = MakeRoom(c.items, c.clean, c.perPage);
        room->ShowIconClean();
        EXPECT_EQ(Clickable(room), c.clickable) << c.items << " items, first dirty page";
        Destroy(room->gameObject());
        Frames(1);
        // Without this the next room would load these records: items 3 and 5, clean in the third
        // case, would still be clean in the fourth.
        SaveStore::DeleteAll();
    }
}

TEST_F(RoomRules, AFinishedRoomChangesNothingAndCountsAsDone) {
    RoomController* room = MakeRoom(3, {0, 1, 2});
    EXPECT_TRUE(room->CheckBuildDoneRoom());
    EXPECT_FALSE(room->CheckItCanCleaned());
    // Switched on by hand as a marker. ShowIconClean has no dirty item to start from and must
    // leave the room alone, so the marker survives.
    room->furnitures[1]->ActiveClick(true);
    room->ShowIconClean();
    EXPECT_EQ(Clickable(room), (std::set<int>{1}));
    // A room without items has nothing dirty, so it counts as done and offers nothing to clean.
    RoomController* empty = MakeRoom(0, {});
    EXPECT_TRUE(empty->CheckBuildDoneRoom());
    EXPECT_FALSE(empty->CheckItCanCleaned());
}

TEST_F(RoomRules, TheTutorialOpensOnlyItemZeroAndNeverAgainOnceItIsClean) {
    // No tutorial key is saved in this test, and a missing key means the tutorial is still due.
    RoomController* fresh = MakeRoom(6, {});
    Frames(1);  // the room's first frame: the tutorial is still due
    EXPECT_EQ(Clickable(fresh), (std::set<int>{0}));
    // Item 0 clean while the tutorial is still due: paying it again must be impossible.
    RoomController* done = MakeRoom(6, {0});
    // Item 0 is already clean, so the tutorial step gives way to the normal rule: the first dirty
    // item is 1, and its page offers 1 and 2.
    done->ShowTut();
    EXPECT_EQ(Clickable(done), (std::set<int>{1, 2}));
}

TEST_F(RoomRules, ASavedRecordLoadsAsItWasOrAsANewOneWhenItCannotBeRead) {
    struct Case {
        const char* what;
        json saved;  // null: nothing saved
        bool clean;
        int style;
        bool logged;
    };
    // Two kinds of damage are told apart. A style out of range costs only the style, which falls
    // back to 0 while the item stays clean. A wrong shape, a wrong type or a missing IsClean drops
    // the whole record, and the item starts dirty. Both are logged; an absent record is not.
    const Case cases[] = {
        {"nothing saved", json(), false, 0, false},
        {"clean in style 1", json{{"IsClean", true}, {"IsUnlockAds", false}, {"IdCleanOption", 1}},
         true, 1, false},
        {"a style beyond the three", json{{"IsClean", true}, {"IdCleanOption", 7}}, true, 0, true},
        {"a negative style", json{{"IsClean", true}, {"IdCleanOption", -1}}, true, 0, true},
        {"not an object", json::array({1, 2}), false, 0, true},
        {"a field of the wrong type", json{{"IsClean", "yes"}, {"IdCleanOption", 0}}, false, 0,
         true},
        {"a missing field", json{{"IdCleanOption", 2}}, false, 0, true},
    };
    for (const Case& c : cases) {
        SaveStore::DeleteAll();
        // The captured log also has to be emptied, or a message from an earlier case would count
        // for this one.
        Log::ClearCaptured();
        if (!c.saved.is_null()) SaveStore::Save<json>("Test_Item0", c.saved);
        // An empty clean set keeps MakeRoom from writing its own record over the one under test.
        RoomController* room = MakeRoom(1, {});
        Furniture* f = room->furnitures[0].get();
        EXPECT_EQ(f->Data.IsClean, c.clean) << c.what;
        EXPECT_EQ(f->Data.IdCleanOption, c.style) << c.what;
        EXPECT_EQ(f->clean->activeSelf(), c.clean) << c.what;
        EXPECT_EQ(f->dirty->activeSelf(), !c.clean) << c.what;
        // Styles lie under the clean picture, so they are compared only when the item is clean.
        for (int s = 0; s < 3 && c.clean; ++s)
            EXPECT_EQ(f->objsCleanOption[size_t(s)]->activeSelf(), s == c.style) << c.what;
        EXPECT_EQ(Log::Contains("Furniture record \"Test_Item0\""), c.logged) << c.what;
        Destroy(room->gameObject());
        Frames(1);
    }
    // A text where the record should be reads as another type: a new record too.
    SaveStore::DeleteAll();
    SaveStore::Save<std::string>("Test_Item0", "{broken");
    RoomController* room = MakeRoom(1, {});
    EXPECT_FALSE(room->furnitures[0]->Data.IsClean);
    EXPECT_TRUE(room->furnitures[0]->dirty->activeSelf());
}

TEST_F(RoomRules, TheChosenWallpaperIsDrawnAboveTheOthersHoweverOftenItIsSet) {
    GameObject* g = GameObject::Create("Wall");
    auto* wall = g->AddComponent<FurnitureWall>();
    std::vector<Ref<SpriteRenderer>>* sets[3] = {&wall->sprsOption1, &wall->sprsOption2,
                                                 &wall->sprsOption3};
    for (auto* set : sets)
        for (int i = 0; i < 2; ++i) {
            auto* r = GameObject::Create("Paper", g->transform())->AddComponent<SpriteRenderer>();
            r->SetSortingOrder(wall->OrderInLayerWall + i);  // a pattern drawn over its base
            set->emplace_back(r);
        }
    auto expectChosen = [&](int chosen) {
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 2; ++i) {
                SpriteRenderer* r = (*sets[k])[size_t(i)].get();
                // The chosen set is lifted by exactly one and keeps its inner order: chosen papers
                // stand at base + 1 and base + 2, the others at base and base + 1.
                EXPECT_EQ(r->sortingOrder(), wall->OrderInLayerWall + (k == chosen) + i)
                    << "set " << k << " chosen " << chosen;
                EXPECT_EQ(r->maskInteraction(), k == chosen
                                                    ? SpriteMaskInteraction::VisibleOutsideMask
                                                    : SpriteMaskInteraction::None);
            }
    };
    // The repeats catch a lift that adds up with each call. The return to 0 checks that a set once
    // lowered is raised again.
    for (int chosen : {0, 0, 1, 1, 2, 0}) {
        wall->SetUpMaskSpr(chosen);
        expectChosen(chosen);
    }
    // A wall that loads clean in style 1 is drawn that way at once.
    GameObject::Create("Dirty", g->transform());
    wall->keyData = "Test_Wall";
    for (int s = 0; s < 3; ++s)
        wall->objsCleanOption.emplace_back(GameObject::Create("S", g->transform()));
    // The last choice above was 0, so style 1 below can only come from this record.
    SaveStore::Save<json>("Test_Wall", json{{"IsClean", true}, {"IdCleanOption", 1}});
    wall->SetUp();
    expectChosen(1);
}

TEST_F(RoomRules, TheInfoBoxStaysInsideItsParent) {
    GameObject* cv = UiObject::Create("Canvas");
    cv->AddComponent<Canvas>();
    struct Case {
        Vec2 parent;
        Vec3 at;
        Vec3 expected;
    };
    // The box is 330 by 300, so its centre must keep 165 and 150 from the edges. In a 1080 by 1920
    // parent x stays within 375 and y within 810 of the centre. In the 300 by 200 parent the
    // limits would be 150 - 165 = -15 and cross, so the box goes to the middle.
    const Case cases[] = {
        {{1080, 1920}, {0, 0, 0}, {0, 0, 0}},
        {{1080, 1920}, {600, 0, 0}, {540 - 165, 0, 0}},  // 165 units stay right of centre
        {{1080, 1920}, {-900, -2000, 0}, {-540 + 165, -960 + 150, 0}},
        {{1080, 1920}, {0, 1000, 0}, {0, 960 - 150, 0}},
        {{300, 200}, {80, -90, 0}, {0, 0, 0}},  // a parent smaller than the box centres it
    };
    for (const Case& c : cases) {
        GameObject* parent = UiObject::Create("Parent", cv->transform());
        UiObject::Rect(parent)->SetSizeDelta(c.parent);
        GameObject* box = UiObject::Create("Box", parent->transform());
        UiObject::Rect(box)->SetSizeDelta({330, 300});
        auto* keep = box->AddComponent<KeepUIInScreen>();
        box->transform()->SetLocalPosition(c.at);
        // Called directly after the move, so the correction is tested without waiting for a frame.
        keep->Check();
        Vec3 p = box->transform()->localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.at.x << "," << c.at.y;
        Destroy(parent);
        Frames(1);
    }
}

TEST_F(RoomRules, ARoomBackgroundCoversTheCameraView) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the view's height, so the view is 10 units high and 10 x
    // aspect wide.
    camera->SetOrthographicSize(5);
    struct Case {
        Vec2 size;  // world units at scale 1
        float scale;
    };
    const float aspect = camera->aspect();
    // The larger of the two ratios wins, so no edge shows. At an aspect of 0.5625, for example,
    // the view is 5.625 wide: the 4 by 10 picture needs 5.625 / 4 = 1.41 in width but 1 in height
    // and gets 1.41, while the 10 by 5 one needs 0.56 and 2 and gets 2.
    const Case cases[] = {
        {{20, 10}, 1.0f},            // max of 10 x aspect / 20 and 1
        {{4, 10}, 10 * aspect / 4},  // too narrow: the width decides
        {{10, 5}, 2.0f},
    };
    for (const Case& c : cases) {
        GameObject* bg = GameObject::Create("Background");
        auto* r = bg->AddComponent<SpriteRenderer>();
        // Ten pixels per unit on both sides of the sum: a width of 20 becomes 200 pixels, drawn 20
        // units wide at scale 1.
        r->SetSprite(
            Sprites::Rectangle(Color::White(), int(c.size.x * 10), int(c.size.y * 10), 10));
        bg->AddComponent<ScalerRoom>();
        Frames(1);
        EXPECT_NEAR(bg->transform()->localScale().x, c.scale, 1e-4f) << c.size.x;
        // Both axes get the same factor, so the picture is enlarged without being distorted.
        EXPECT_NEAR(bg->transform()->localScale().y, c.scale, 1e-4f) << c.size.x;
        Destroy(bg);
    }
}

}  // namespace
