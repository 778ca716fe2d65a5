// Tap dispatch: every touchable object under the finger hears a press, nothing does while a
// popup or the pause holds the game or when the press lands on the interface.
#include "core/get_touch_listener.h"
#include "engine/physics2d/colliders2d.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
class Touchable : public Component, public IGetTouchEvent {
  public:
    int touches = 0;
    Ref<GameObject> destroys;  // torn down by the first touch
    void TouchEvent() override {
        ++touches;
        if (destroys) DestroyImmediate(destroys.get());
    }
};

class CoreTapDispatch : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv1}});
        PlayLadder();
        WaitAppeared();
    }
    GameObject* Box(const char* name, Vec3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return g;
    }
    Touchable* TouchableBox(const char* name, Vec3 at) {
        return Box(name, at)->AddComponent<Touchable>();
    }
    Vec3 PlayWorld() const {
        Vec3 w = camera()->ScreenToWorldPoint({kPlayPoint.x, kPlayPoint.y, 0});
        return {w.x, w.y, 0};
    }
};
}  // namespace

TEST_F(CoreTapDispatch, EveryTouchableUnderTheFingerHearsThePressOnce) {
    const Vec3 at = PlayWorld();
    Touchable* a = TouchableBox("A", at);
    Touchable* b = TouchableBox("B", at + Vec3{0.3f, 0, 0});
    Touchable* far = TouchableBox("Far", at + Vec3{3, 0, 0});
    Box("Plain", at);  // overlapping, but nothing to call
    Frames(2);
    TapPlayArea();
    Frames(2);
    EXPECT_EQ(a->touches, 1);
    EXPECT_EQ(b->touches, 1);
    EXPECT_EQ(far->touches, 0);
}

TEST_F(CoreTapDispatch, AnObjectTornDownByAnEarlierTouchIsSkipped) {
    const Vec3 at = PlayWorld();
    Ref<Touchable> a = TouchableBox("A", at);
    Ref<Touchable> b = TouchableBox("B", at);
    a->destroys = b->gameObject();
    b->destroys = a->gameObject();
    Frames(2);
    TapPlayArea();
    Frames(2);
    // Whichever came first took the other away before its turn.
    const int alive = (a ? 1 : 0) + (b ? 1 : 0);
    EXPECT_EQ(alive, 1);
}

TEST_F(CoreTapDispatch, NothingHearsAPressWhileTheGameIsHeldOrOnTheInterface) {
    GlobalConfig* gc = GlobalConfig::Ins();
    Touchable* t = TouchableBox("T", PlayWorld());
    struct Case {
        const char* what;
        std::function<void()> hold, release;
    };
    for (const Case& c : std::vector<Case>{
             {"paused", [gc] { gc->isPauseGame = true; }, [gc] { gc->isPauseGame = false; }},
             {"settings", [gc] { gc->isOpenSetting = true; }, [gc] { gc->isOpenSetting = false; }},
         }) {
        SCOPED_TRACE(c.what);
        c.hold();
        TapPlayArea();
        Frames(2);
        c.release();
        EXPECT_EQ(t->touches, 0);
    }
    // A press on the menu's button is the button's, even with a touchable drawn under it.
    Touchable* under = TouchableBox("Under", [&] {
        Vec2 s = InterfacePoint();
        Vec3 w = camera()->ScreenToWorldPoint({s.x, s.y, 0});
        return Vec3{w.x, w.y, 0};
    }());
    Frames(1);
    GetTouchListener::Dispatch(InterfacePoint());
    EXPECT_EQ(under->touches, 0);
    TapPlayArea();
    Frames(2);
    EXPECT_EQ(t->touches, 1);
}
