// The three singleton bases: lookup, creation, naming and destroyed instances.
#include "foundation/singleton.h"

#include "support/harness.h"

using testing_support::ExpectError;

using namespace engine;
using testing_support::EngineTest;

namespace Demo {
// Sits in a named namespace so that the created object's name shows the scope too, written with a
// dot as Demo.Manager.
class Manager : public UIExample::Singleton<Manager> {
  public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};
}  // namespace Demo

namespace {
class Finder : public SingletonMonoBehavier<Finder> {};
struct Plain : CorvaBase::DesignPattern::Singleton<Plain> {
    int value = 7;
};
using SingletonTest = EngineTest;
}  // namespace

TEST_F(SingletonTest, InsCreatesANamedObjectOnceWhenTheSceneHasNone) {
    Demo::Manager* m = Demo::Manager::Ins();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "Demo.Manager (Singleton)");
    EXPECT_EQ(m->awakes, 1);  // woken while it was added
    EXPECT_EQ(Demo::Manager::Ins(), m);
}

TEST_F(SingletonTest, InsPrefersTheScenesFirstActiveCopyAndFindsAnotherAfterDestruction) {
    auto* a = GameObject::Create("A")->AddComponent<Demo::Manager>();
    auto* b = GameObject::Create("B")->AddComponent<Demo::Manager>();
    EXPECT_EQ(Demo::Manager::Ins(), a);
    EXPECT_EQ(Demo::Manager::Ins(), a);
    // The cached pointer now refers to a destroyed object. Ins has to notice that and search
    // again, which finds b; once b is gone as well, it creates a new one.
    DestroyImmediate(a->gameObject());
    EXPECT_EQ(Demo::Manager::Ins(), b);
    DestroyImmediate(b->gameObject());
    Demo::Manager* c = Demo::Manager::Ins();
    EXPECT_EQ(c->gameObject()->name, "Demo.Manager (Singleton)");
}

TEST_F(SingletonTest, FindOnlyBaseLogsAndCreatesNothing) {
    ExpectError("Finder == null");
    EXPECT_EQ(Finder::Instance(), nullptr);
    EXPECT_EQ(Finder::Instance(), nullptr);
    // A failed lookup is not remembered: each call searches and logs again, and so the Finder
    // added below is found.
    EXPECT_EQ(Log::Count("Finder == null"), 2);
    EXPECT_EQ(FindObjectOfType<Finder>(), nullptr);
    auto* f = GameObject::Create("F")->AddComponent<Finder>();
    EXPECT_EQ(Finder::Instance(), f);
}

TEST_F(SingletonTest, PlainSingletonOutlivesEngines) {
    Plain* p = Plain::Instance();
    // The value differs from the default of 7, so an instance built again after the restart would
    // show.
    p->value = 9;
    RestartEngine();
    EXPECT_EQ(Plain::Instance(), p);
    EXPECT_EQ(Plain::Instance()->value, 9);
}

TEST_F(SingletonTest, ACachedInstanceFromAnEarlierRunReadsAsNothing) {
    Demo::Manager* first = Demo::Manager::Ins();
    ASSERT_NE(first, nullptr);
    RestartEngine();
    Demo::Manager* second = Demo::Manager::Ins();
    // The two pointers are not compared, because a new object may land at the old address. One
    // awake shows that second is a live, properly woken instance.
    EXPECT_EQ(second->awakes, 1);
    EXPECT_EQ(Demo::Manager::Ins(), second);
}
