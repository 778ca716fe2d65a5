// Pointer events as the event system sends them: order, dragging, hit lists, pointer-over answers.
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "engine/events/physics2d_raycaster.h"
#include "engine/physics2d/colliders2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Writes each pointer event it receives to a log as "name:event", in order of arrival. It takes
// both the press and the drag events, so one object can be followed through a whole gesture.
// Several recorders could share a log, as the name tells them apart.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    // Borrowed from the test, which must set it before the first event, because the handlers use
    // it without a null check.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back(name + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(name + ":exit"); }
    void OnPointerDown(PointerEventData&) override { log->push_back(name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name + ":click"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(name + ":begin"); }
    void OnDrag(PointerEventData& e) override {
        log->push_back(name + ":drag");
        // Keeps the movement of the latest drag event, not the distance from the press.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { log->push_back(name + ":end"); }
    Vec2 lastDelta;
};

using EventSystemPointer = UiFixture;

}  // namespace

TEST_F(EventSystemPointer, DragEventsArriveInOrder) {
    std::vector<std::string> log;
    auto* img = Panel("Card", {0, 0}, {400, 400});
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    rec->name = "card";
    rec->log = &log;
    // The same canvas coordinates that placed the card, turned into a screen position, so the
    // press lands on its centre.
    Vec2 p = Screen({0, 0});
    InputInjector::PointerDown(p);
    eng().Step();
    InputInjector::PointerMove(p + Vec2{4, 0});
    eng().Step();  // under the drag threshold: no drag yet
    // 30 is past the drag threshold, so this one frame sends both the begin and the first drag.
    InputInjector::PointerMove(p + Vec2{30, 0});
    eng().Step();
    InputInjector::PointerMove(p + Vec2{60, 0});
    eng().Step();
    // From 30 to 60: the step since the last frame. Measured from the press it would be 60.
    EXPECT_EQ(rec->lastDelta.x, 30);
    InputInjector::PointerUp(p + Vec2{60, 0});
    eng().Step();
    // One object handles both, so the release over it still clicks.
    std::vector<std::string> want{"card:enter", "card:down", "card:begin",
                                  "card:drag",  "card:drag", "card:up",
                                  "card:click", "card:end",  "card:exit"};
    // Two drags, one for each move past the threshold. The release sends up and click before the
    // drag ends, and the exit comes last because a lifted finger is over nothing.
    EXPECT_EQ(log, want);
}

TEST_F(EventSystemPointer, DraggingAListCancelsTheClickOfTheTileUnderTheFinger) {
    // Handles drags but no presses. The object being dragged is therefore a different one from the
    // object being pressed, which is what makes the tile lose its click.
    struct DragOnly : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        int drags = 0;
        void OnBeginDrag(PointerEventData&) override {}
        void OnDrag(PointerEventData&) override { ++drags; }
        void OnEndDrag(PointerEventData&) override {}
    };
    auto* list = Panel("List", {0, 0}, {800, 800});
    auto* drag = list->gameObject()->AddComponent<DragOnly>();
    int clicks = 0;
    auto* tile = MakeButton("Tile", {0, 0}, {200, 200}, &clicks);
    // As a child of the list, the tile passes on the drag it does not handle to the list above it.
    tile->transform()->SetParent(list->transform(), false);
    Vec2 p = Screen({0, 0});
    InputInjector::PointerDown(p);
    eng().Step();
    EXPECT_TRUE(tile->isPointerDown());
    // Past the threshold, yet still on the tile: it reaches 100 from its centre and the finger is
    // at 50. A release here would count as a click if the drag had not cancelled the press.
    InputInjector::PointerMove(p + Vec2{0, 50});
    eng().Step();
    EXPECT_FALSE(tile->isPointerDown()) << "the drag took the press";
    InputInjector::PointerUp(p + Vec2{0, 50});
    eng().Step();
    EXPECT_EQ(clicks, 0);
    // One move past the threshold gives one drag; the release adds none.
    EXPECT_EQ(drag->drags, 1);
}

TEST_F(EventSystemPointer, TapWithoutMovingIsDownUpClickOnce) {
    std::vector<std::string> log;
    auto* img = Panel("Card", {0, 0}, {400, 400});
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    rec->name = "card";
    rec->log = &log;
    Tap(Screen({0, 0}));
    std::vector<std::string> want{"card:enter", "card:down", "card:up", "card:click", "card:exit"};
    EXPECT_EQ(log, want);
    // Pressing on the card and releasing elsewhere is no click.
    log.clear();
    InputInjector::PointerDown(Screen({0, 0}));
    eng().Step();
    // 500 is outside the card, which ends 200 from its centre. The move and the release are both
    // handled in the one step that follows.
    InputInjector::PointerMove(Screen({500, 0}));
    InputInjector::PointerUp(Screen({500, 0}));
    eng().Step();
    // Just the click is checked, since the log also holds the press and other events of this
    // gesture.
    EXPECT_EQ(std::count(log.begin(), log.end(), "card:click"), 0);
}

TEST_F(EventSystemPointer, EventsBubbleToTheNearestParentWithAHandler) {
    std::vector<std::string> log;
    auto* parent = Panel("Parent", {0, 0}, {600, 600});
    auto* rec = parent->gameObject()->AddComponent<Recorder>();
    rec->name = "parent";
    rec->log = &log;
    auto* child = Panel("Child", {0, 0}, {100, 100}, Color::Red(), parent->transform());
    // The child lies on top at the centre and takes the hit, but has no handlers of its own, so
    // the click climbs to the parent's recorder.
    Tap(Screen({0, 0}));
    EXPECT_NE(std::find(log.begin(), log.end(), "parent:click"), log.end());
    EXPECT_TRUE(child != nullptr);
}

TEST_F(EventSystemPointer, RaycastAllListsElementsTopMostFirst) {
    auto* back = Panel("Back", {0, 0}, {600, 600});
    auto* mid = Panel("Mid", {0, 0}, {300, 300});
    auto* front = Panel("Front", {0, 0}, {100, 100}, Color::Red(), mid->transform());
    auto* ignored = Panel("Ignored", {0, 0}, {50, 50});
    // Created last and lying over the centre, this panel would add a fourth hit below if it still
    // took part in raycasts.
    ignored->SetRaycastTarget(false);
    eng().Step();
    auto hits = EventSystem::current()->RaycastAll(Screen({0, 0}));
    // Three hits without the ignored panel. A child comes before its parent, and a panel created
    // later comes before an earlier one.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.get(), front->gameObject());
    EXPECT_EQ(hits[1].gameObject.get(), mid->gameObject());
    EXPECT_EQ(hits[2].gameObject.get(), back->gameObject());
    // 200 is beyond Mid, which ends at 150, but inside Back, which ends at 300. The point at 400
    // further down misses both.
    hits = EventSystem::current()->RaycastAll(Screen({200, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), back->gameObject());
    EXPECT_TRUE(EventSystem::current()->RaycastAll(Screen({400, 0})).empty());
}

TEST_F(EventSystemPointer, PointerOverInterfaceForMouseAndFinger) {
    // Covers y from 700 to 900, so a pointer at 800 is on it and one at -500 is well clear.
    Panel("Bar", {0, 800}, {1080, 200});
    EventSystem* es = EventSystem::current();
    InputInjector::PointerDown(Screen({0, 800}), 0);
    InputInjector::PointerDown(Screen({0, -500}), 1);
    eng().Step();
    // Without an id the answer is for the main pointer, here the finger on the bar; with an id it
    // is for that finger alone.
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    EXPECT_FALSE(es->IsPointerOverGameObject(1));
    InputInjector::PointerUp(Screen({0, 800}), 0);
    InputInjector::PointerUp(Screen({0, -500}), 1);
    eng().Step();
    EXPECT_FALSE(es->IsPointerOverGameObject(0)) << "a lifted finger is over nothing";
    // A move with no press, as a mouse makes when it hovers.
    InputInjector::PointerMove(Screen({0, -500}), 0);
    eng().Step();
    EXPECT_FALSE(es->IsPointerOverGameObject());
    // A canvas group that lets rays through means "not over the interface".
    InputInjector::PointerMove(Screen({0, 800}), 0);
    eng().Step();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    // The group sits on the root above the bar, so it covers the bar too. The pointer does not
    // move between the two checks, which leaves this setting as the reason the answer changes.
    root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    eng().Step();
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

namespace {
// Counts clicks and presses separately, so a test can show that a covered object did not even get
// the press.
struct Clickable : Component, IPointerClickHandler, IPointerDownHandler {
    int clicks = 0, downs = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnPointerDown(PointerEventData&) override { ++downs; }
};
}  // namespace

TEST_F(EventSystemPointer, CollidersGetPointerEventsUnlessTheInterfaceIsOnTop) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>();
    // Lets the event system find 2D colliders through this camera, next to the interface elements
    // it already finds.
    camGo->AddComponent<Physics2DRaycaster>();
    auto* back = GameObject::Create("Back");
    back->AddComponent<BoxCollider2D>()->SetSize({4, 4});
    auto* backClicks = back->AddComponent<Clickable>();
    auto* front = GameObject::Create("Front");
    front->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    // Both colliders lie at the same point, so the sorting order of 3 is what puts Front ahead of
    // Back, which has no renderer.
    front->AddComponent<SpriteRenderer>()->SetSortingOrder(3);
    auto* frontClicks = front->AddComponent<Clickable>();
    eng().Step();
    Tap(Screen({0, 0}));
    EXPECT_EQ(frontClicks->clicks, 1) << "the collider drawn on top";
    EXPECT_EQ(backClicks->clicks, 0);
    // Front reaches 0.5 units from the centre and Back reaches 2, so 1.6 units falls between the
    // two.
    Tap(Screen({300, 0}));  // 1.6 units right: only the big one
    EXPECT_EQ(backClicks->clicks, 1);
    // An interface panel over them takes the tap, and reports the pointer over the interface.
    Panel("Popup", {0, 0}, {1080, 1920}, Color{0, 0, 0, 0.5f});
    // The popup is half transparent but still takes the tap. Front's counters stay at 1, both from
    // the first tap.
    Tap(Screen({0, 0}));
    EXPECT_EQ(frontClicks->clicks, 1);
    EXPECT_EQ(frontClicks->downs, 1);
    auto hits = EventSystem::current()->RaycastAll(Screen({0, 0}));
    // The covered colliders are still listed, after the interface: being hit by the ray is not the
    // same as receiving the event.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "Popup");
    EXPECT_EQ(hits[1].gameObject->name, "Front");
    EXPECT_EQ(hits[2].gameObject->name, "Back");
}
