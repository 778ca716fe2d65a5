// The screen manager: one copy per class from the "UI/" templates, the back list and back key,
// delayed and destroying closes.
#include "foundation/ui_manager.h"

#include <algorithm>

#include "support/harness.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

using namespace engine;
using testing_support::EngineTest;

namespace {

// BackKey counts and does not close, so a screen stays on top of the back list for as long as a
// test holds the key.
class CountingScreen : public UICanvas {
  public:
    // Filled in by the template, so it tells which template a copy was built from, and whether a
    // copy is fresh or reused.
    int value = 0;
    int backs = 0;
    void BackKey() override { ++backs; }
};
class FirstScreen : public CountingScreen {};
class SecondScreen : public CountingScreen {};
class ShopScreen : public CountingScreen {};
// Being a ShopScreen too, it can answer a request for ShopScreen when its template is found first.
class ShopScreenSale : public ShopScreen {};
// Has no template of its own, so a request for it can be met only through OnlyDerived.
class OnlyDerivedBase : public CountingScreen {};
class OnlyDerived : public OnlyDerivedBase {};
class NoTemplateScreen : public UICanvas {};

template <class T>
void RegisterScreen(const std::string& path, int value, bool destroyOnClose = false) {
    // The builder runs long after this function has returned, so both settings are captured by
    // value.
    Resources::Register(path, [value, destroyOnClose](GameObject& root) {
        auto* s = root.AddComponent<T>();
        s->value = value;
        s->IsDestroyOnClose = destroyOnClose;
    });
}

class FoundationUIManager : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScreen<FirstScreen>("UI/FirstScreen", 1);
        RegisterScreen<SecondScreen>("UI/SecondScreen", 2);
        // The first template that is a ShopScreen wins, a derived one included.
        RegisterScreen<ShopScreenSale>("UI/ShopScreenSale", 30);
        RegisterScreen<ShopScreen>("UI/ShopScreen", 3);
        RegisterScreen<OnlyDerived>("UI/OnlyDerived", 4, true);
        canvasRoot = GameObject::Create(UIManager::kCanvasRoot);
    }
    UIManager* ui() { return UIManager::Ins(); }
    template <class T>
    int Copies() {
        int n = 0;
        // The search includes inactive objects and derived classes. The typeid check then keeps
        // exact matches, so a ShopScreenSale does not count as a ShopScreen.
        for (T* t : FindObjectsOfType<T>(true))
            if (typeid(*t) == typeid(T)) ++n;
        return n;
    }
    GameObject* canvasRoot = nullptr;
};

TEST_F(FoundationUIManager, OpeningTwiceGivesOneCopyUnderCanvasRootListedOnce) {
    FirstScreen* a = ui()->OpenUI<FirstScreen>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ui()->OpenUI<FirstScreen>(), a);
    EXPECT_EQ(Copies<FirstScreen>(), 1);
    EXPECT_EQ(a->transform()->parent(), canvasRoot->transform());
    EXPECT_EQ(ui()->backCanvas.size(), 1u);
    EXPECT_TRUE(ui()->IsOpened<FirstScreen>());
    EXPECT_EQ(a->value, 1);
}

TEST_F(FoundationUIManager, TemplatesAreSearchedInOrderAndDerivedClassesMatch) {
    struct Case {
        const char* what;
        std::function<CountingScreen*()> open;
        int expectedValue;
        // A reference is enough here, because type_info objects live until the program ends.
        const std::type_info& expectedClass;
    };
    const Case cases[] = {
        {"exact class", [&] { return ui()->GetUI<SecondScreen>(); }, 2, typeid(SecondScreen)},
        {"an earlier derived template wins", [&] { return ui()->GetUI<ShopScreen>(); }, 30,
         typeid(ShopScreenSale)},
        {"the derived class on its own", [&] { return ui()->GetUI<ShopScreenSale>(); }, 30,
         typeid(ShopScreenSale)},
        {"only a derived template exists", [&] { return ui()->GetUI<OnlyDerivedBase>(); }, 4,
         typeid(OnlyDerived)},
    };
    for (const Case& c : cases) {
        CountingScreen* s = c.open();
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->value, c.expectedValue) << c.what;
        // The screens are polymorphic, so typeid(*s) gives the class really built, not the
        // pointer's CountingScreen.
        EXPECT_EQ(typeid(*s), c.expectedClass) << c.what;
    }
    // Keys are the class asked for: ShopScreen and ShopScreenSale each have their own copy.
    EXPECT_NE(ui()->GetUI<ShopScreen>(), ui()->GetUI<ShopScreenSale>());
    EXPECT_TRUE(ui()->backCanvas.empty()) << "GetUI does not open";
}

TEST_F(FoundationUIManager, ClosingAScreenThatWasNeverOpenedCreatesNothing) {
    ui()->CloseUI<FirstScreen>();
    ui()->CloseUI<SecondScreen>(0.5f);
    Frames(2);
    EXPECT_FALSE(ui()->IsLoaded<FirstScreen>());
    // Searching with true also finds inactive objects, so a copy that was created and then hidden
    // would fail the test.
    EXPECT_EQ(FindObjectOfType<FirstScreen>(true), nullptr);
    EXPECT_EQ(FindObjectOfType<SecondScreen>(true), nullptr);
}

TEST_F(FoundationUIManager, AScreenUnderAnInactiveParentIsLoadedButNotOpened) {
    ui()->OpenUI<FirstScreen>();
    // This leaves the screen's own active flag alone. Being opened therefore depends on the whole
    // chain of parents, while being loaded does not.
    canvasRoot->SetActive(false);
    EXPECT_TRUE(ui()->IsLoaded<FirstScreen>());
    EXPECT_FALSE(ui()->IsOpened<FirstScreen>());
    ui()->CloseUI<FirstScreen>();
    EXPECT_EQ(ui()->backCanvas.size(), 1u) << "CloseUI only closes an opened screen";
}

TEST_F(FoundationUIManager, AClassWithoutATemplateLogsAndReturnsNothing) {
    ExpectError(HasSubstr("UIManager: no screen template for"));
    EXPECT_EQ(ui()->OpenUI<NoTemplateScreen>(), nullptr);
    EXPECT_EQ(ui()->GetUI<NoTemplateScreen>(), nullptr);
    EXPECT_TRUE(Log::Contains("no screen template for"));
    EXPECT_TRUE(Log::Contains("NoTemplateScreen"));
    EXPECT_FALSE(ui()->IsLoaded<NoTemplateScreen>());
    EXPECT_TRUE(ui()->backCanvas.empty());
    Frames(1);
}

TEST_F(FoundationUIManager, ADestroyOnCloseScreenReopensAsAFreshCopy) {
    OnlyDerivedBase* first = ui()->OpenUI<OnlyDerivedBase>();
    ASSERT_NE(first, nullptr);
    // Marks the first copy. A reused one would still read 99 after reopening, a fresh one reads
    // the template's 4.
    first->value = 99;
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<OnlyDerivedBase> firstRef(first);
    ui()->CloseUI<OnlyDerivedBase>();
    EXPECT_FALSE(ui()->IsLoaded<OnlyDerivedBase>()) << "a copy being destroyed is gone";
    Frames(1);
    EXPECT_FALSE(firstRef);
    OnlyDerivedBase* second = ui()->OpenUI<OnlyDerivedBase>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 4) << "the template's values";
    EXPECT_TRUE(ui()->IsOpened<OnlyDerivedBase>());
}

TEST_F(FoundationUIManager, ReopeningInTheFrameOfADestroyingCloseSurvivesTheFrame) {
    ui()->OpenUI<OnlyDerivedBase>();
    ui()->CloseUI<OnlyDerivedBase>();
    // The closed copy still awaits destruction in this frame. The manager has to build a new one
    // here, since handing back the old one would give a screen that is gone a frame later.
    OnlyDerivedBase* again = ui()->OpenUI<OnlyDerivedBase>();
    Ref<OnlyDerivedBase> ref(again);
    Frames(2);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ui()->IsOpened<OnlyDerivedBase>());
    EXPECT_EQ(ui()->BackTopUI(), again);
}

TEST_F(FoundationUIManager, DelayedCloseCountsGameTimeAndAReopenCancelsIt) {
    FirstScreen* a = ui()->OpenUI<FirstScreen>();
    ui()->CloseUI<FirstScreen>(0.7f);
    // 0.5 s is short of the 0.7 s delay. The next 0.3 s bring the total to 0.8 s and pass it.
    Seconds(0.5f);
    EXPECT_TRUE(ui()->IsOpened<FirstScreen>());
    Seconds(0.3f);
    EXPECT_FALSE(ui()->IsOpened<FirstScreen>());
    EXPECT_TRUE(ui()->backCanvas.empty());

    ui()->OpenUI<FirstScreen>();
    ui()->CloseUI<FirstScreen>(0.7f);
    Seconds(0.3f);
    // Reopening at 0.3 s has to drop the pending close. Otherwise the screen would vanish 0.4 s
    // later, well inside the second that follows.
    EXPECT_EQ(ui()->OpenUI<FirstScreen>(), a);
    Seconds(1.0f);
    EXPECT_TRUE(ui()->IsOpened<FirstScreen>()) << "the reopened screen stays open";
    EXPECT_EQ(ui()->BackTopUI(), a);

    // With a time scale of 0 the frames go on but game time does not, so a full second uses up
    // none of the 0.2 s delay.
    Time::SetTimeScale(0);
    ui()->CloseUI<FirstScreen>(0.2f);
    Seconds(1.0f);
    EXPECT_TRUE(ui()->IsOpened<FirstScreen>()) << "game time stands still";
    Time::SetTimeScale(1);
    // The delay was kept and not lost: once time runs again, 0.3 s outlast the whole 0.2 s.
    Seconds(0.3f);
    EXPECT_FALSE(ui()->IsOpened<FirstScreen>());
}

TEST_F(FoundationUIManager, BackListKeepsSetupOrderAndTheBackKeyGoesToTheTopEveryHeldFrame) {
    FirstScreen* a = ui()->OpenUI<FirstScreen>();
    SecondScreen* b = ui()->OpenUI<SecondScreen>();
    // The first screen is already listed, so the order stays first, second and the top does not
    // change.
    ui()->OpenUI<FirstScreen>();
    EXPECT_EQ(ui()->BackTopUI(), b) << "reopening keeps its place";

    InputInjector::KeyDown(KeyCode::Escape);
    Frames(3);
    InputInjector::KeyUp(KeyCode::Escape);
    // Two frames after the release must add nothing, so the count stays at the three held frames.
    Frames(2);
    EXPECT_EQ(b->backs, 3) << "once per frame while held";
    EXPECT_EQ(a->backs, 0);

    // Closing takes the top entry away, and the screen below it becomes the receiver of the back
    // key.
    ui()->CloseUI<SecondScreen>();
    EXPECT_EQ(ui()->BackTopUI(), a);
    InputInjector::KeyDown(KeyCode::Escape);
    Frames(1);
    InputInjector::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(a->backs, 1);
    EXPECT_EQ(b->backs, 3);

    ui()->CloseUI<FirstScreen>();
    EXPECT_EQ(ui()->BackTopUI(), nullptr);
    InputInjector::KeyDown(KeyCode::Escape);
    Frames(2);
    InputInjector::KeyUp(KeyCode::Escape);
    EXPECT_EQ(a->backs, 1) << "an empty back list takes no back key";
}

TEST_F(FoundationUIManager, ADestroyedScreenLeavesTheBackListAndItsActionIsDropped) {
    ui()->OpenUI<FirstScreen>();
    SecondScreen* b = ui()->OpenUI<SecondScreen>();
    // This goes around CloseUI, so the manager gets no close call and has to notice by itself that
    // the listed screen is dead.
    DestroyImmediate(b->gameObject());
    EXPECT_EQ(ui()->BackTopUI(), ui()->GetUI<FirstScreen>());
    // Each round builds a copy and destroys it on closing. With the open below, six copies are
    // made but one is alive, so together with FirstScreen two live screens remain and the limit of
    // 3 allows one leftover.
    for (int i = 0; i < 5; ++i) {
        ui()->OpenUI<OnlyDerivedBase>();
        ui()->CloseUI<OnlyDerivedBase>();
        Frames(1);
    }
    ui()->OpenUI<OnlyDerivedBase>();
    EXPECT_LE(ui()->BackActionEvents.size(), 3u) << "dead screens' back actions do not pile up";
}

TEST_F(FoundationUIManager, InitOnGameAdoptsAStandingScreenOnlyWhenNoCopyIsRegistered) {
    auto* standing = GameObject::Create("StandingShop", canvasRoot->transform());
    // The screen is placed by hand and inactive. InitOnGame has to register it, switch it on and
    // list it for the back key.
    standing->SetActive(false);
    auto* panel = standing->AddComponent<ShopScreen>();
    EXPECT_EQ(ui()->InitOnGame<ShopScreen>(panel), panel);
    EXPECT_TRUE(standing->activeSelf());
    EXPECT_EQ(ui()->BackTopUI(), panel);
    EXPECT_EQ(ui()->GetUI<ShopScreen>(), panel) << "no copy from the template";

    auto* other = GameObject::Create("OtherShop", canvasRoot->transform());
    other->SetActive(false);
    auto* second = other->AddComponent<ShopScreen>();
    // A copy is already registered for this class, so the call answers with that one, and the
    // newcomer is neither activated nor listed.
    EXPECT_EQ(ui()->InitOnGame<ShopScreen>(second), panel);
    EXPECT_FALSE(other->activeSelf()) << "left untouched";
    EXPECT_EQ(ui()->backCanvas.size(), 1u);
}

TEST_F(FoundationUIManager, CloseAllClosesEveryOpenCopy) {
    ui()->OpenUI<FirstScreen>();
    ui()->OpenUI<SecondScreen>();
    // Adds a copy that is loaded but not open, so CloseAll also meets a registered screen it has
    // nothing to close on.
    ui()->GetUI<ShopScreen>()->gameObject()->SetActive(false);
    ui()->CloseAll();
    EXPECT_FALSE(ui()->IsOpened<FirstScreen>());
    EXPECT_FALSE(ui()->IsOpened<SecondScreen>());
    EXPECT_TRUE(ui()->backCanvas.empty());
}

}  // namespace
