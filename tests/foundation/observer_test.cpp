// The topic bus: each callback once, safe changes while a topic is posted, dead subscribers.
#include "foundation/observer.h"

#include <stdexcept>

#include "foundation/observer_name.h"
#include "support/harness.h"

using namespace engine;
using CorvaBase::DesignPattern::CallBackObserver;
using CorvaBase::DesignPattern::Observer;
using testing_support::EngineTest;

namespace {

// The bus lives for the whole process, and these listeners die with their test: each test
// posts topics no other test (or repetition) uses.
std::string Topic(const char* name) {
    // The counter goes up with each call, whatever the name, so a repeated test gets a new topic.
    // The result has the form test name, topic name, number, such as "Test.t.1".
    static int run = 0;
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
           name + "." + std::to_string(++run);
}

// A plain listener, not a component. It counts its calls, keeps the last value and can run extra
// code in the middle of a post.
struct Listener {
    int calls = 0;
    std::any last;
    std::function<void()> during;
    void OnTopic(const std::any& data) {
        // Counted before the hook runs, so a hook that throws or posts again does not lose the
        // call.
        ++calls;
        last = data;
        if (during) during();
    }
    void OnOther(std::any) { ++calls; }
    // Builds a new callback each time. Adding twice and removing work with such copies because the
    // bus matches them by object and method, not by identity.
    CallBackObserver Cb() { return CallBackObserver::Of(this, &Listener::OnTopic); }
};

// Counts into an int owned by the test, which can still be read after the component is destroyed.
// The pointer must be set before the topic is posted.
class SceneListener : public Component {
  public:
    int* calls = nullptr;
    void OnTopic(const std::any&) { ++*calls; }
};

Observer& Bus() {
    return *Observer::Instance();
}

using FoundationObserver = EngineTest;

TEST_F(FoundationObserver, RegisteringTwiceCallsOnceAndANewlyBuiltCallbackRemoves) {
    Listener l;
    const std::string t = Topic("t");
    Bus().AddObserver(t, l.Cb());
    Bus().AddObserver(t, l.Cb());
    // A different method of the same object is a separate subscriber, so three adds leave two
    // entries.
    Bus().AddObserver(t, CallBackObserver::Of(&l, &Listener::OnOther));
    Bus().Notify(t);
    EXPECT_EQ(l.calls, 2) << "OnTopic once, OnOther once";
    Bus().RemoveObserver(t, l.Cb());
    // The count goes from 2 to 3, since one of the two callbacks is gone.
    Bus().Notify(t);
    EXPECT_EQ(l.calls, 3) << "only OnOther is left";
    Bus().RemoveObserver(t, l.Cb());  // not there: nothing changes
    EXPECT_EQ(Bus().dictObserver[t].size(), 1u);
}

TEST_F(FoundationObserver, PostingAnUnknownTopicCreatesItsEmptySet) {
    const std::string t = Topic("nobody");
    // Posting to a topic without subscribers is allowed and leaves an entry behind in the
    // dictionary.
    Bus().Notify(t, 5);
    ASSERT_TRUE(Bus().dictObserver.count(t));
    EXPECT_TRUE(Bus().dictObserver[t].empty());
}

TEST_F(FoundationObserver, ValuesArePassedAndNoValueIsEmpty) {
    Listener l;
    const std::string t = Topic("t");
    Bus().AddObserver(t, l.Cb());
    Bus().Notify(t, 7);
    ASSERT_EQ(l.last.type(), typeid(int));
    EXPECT_EQ(std::any_cast<int>(l.last), 7);
    // The value keeps its exact type, so a pointer must be read back as Listener*.
    Bus().Notify(t, &l);
    EXPECT_EQ(std::any_cast<Listener*>(l.last), &l);
    // The empty value replaces the pointer from the previous post, so a listener can tell a post
    // without data.
    Bus().Notify(t);
    EXPECT_FALSE(l.last.has_value());
}

TEST_F(FoundationObserver, CallbacksMayAddAndRemoveWhileTheTopicIsPosted) {
    const std::string t = Topic("t");
    Listener first, second, late;
    // first removes second (not yet called) and itself, and adds late.
    first.during = [&] {
        // A new callback is enough to remove second before its turn, so the running post must
        // check that an entry is still subscribed before calling it.
        Bus().RemoveObserver(t, second.Cb());
        Bus().RemoveObserver(t, first.Cb());
        Bus().AddObserver(t, late.Cb());
    };
    Bus().AddObserver(t, first.Cb());
    // The order matters: callbacks run as they were added, so first gets to remove second.
    Bus().AddObserver(t, second.Cb());
    Bus().Notify(t);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0) << "removed before its turn";
    EXPECT_EQ(late.calls, 0) << "added during the post: from the next one";
    Bus().Notify(t);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(late.calls, 1);

    // A callback that posts the same topic again.
    Listener echo;
    // Limits the recursion. The outer post makes depth 1 and posts again, the next makes 2 and
    // posts again, and the third makes 3 and stops: three calls.
    int depth = 0;
    echo.during = [&] {
        if (++depth < 3) Bus().Notify(t);
    };
    Bus().AddObserver(t, echo.Cb());
    Bus().Notify(t);
    EXPECT_EQ(echo.calls, 3);
}

TEST_F(FoundationObserver, ADestroyedSubscriberIsNeverCalled) {
    const std::string t = Topic("t");
    int calls = 0;
    auto* a = GameObject::Create("A")->AddComponent<SceneListener>();
    auto* b = GameObject::Create("B")->AddComponent<SceneListener>();
    a->calls = b->calls = &calls;
    Bus().AddObserver(t, CallBackObserver::Of(a, &SceneListener::OnTopic));
    Bus().AddObserver(t, CallBackObserver::Of(b, &SceneListener::OnTopic));
    Bus().Notify(t);
    EXPECT_EQ(calls, 2);

    // Destroy takes effect later, so the object still exists during the next post. The bus must
    // skip it already: b alone is called, and 2 becomes 3.
    Destroy(a->gameObject());
    Bus().Notify(t);
    EXPECT_EQ(calls, 3) << "being destroyed: not called";
    Frames(1);
    // This time the object is gone at once, before the bus can learn of it in a frame.
    DestroyImmediate(b->gameObject());
    Bus().Notify(t);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(Bus().dictObserver[t].empty()) << "dead subscribers leave the set";

    // Subscribers of an earlier run (an engine restarted) are gone too.
    auto* c = GameObject::Create("C")->AddComponent<SceneListener>();
    c->calls = &calls;
    Bus().AddObserver(t, CallBackObserver::Of(c, &SceneListener::OnTopic));
    // The restart takes the component away while the bus, which lives as long as the process,
    // still holds its callback.
    RestartEngine();
    Bus().Notify(t);
    EXPECT_EQ(calls, 3);
}

TEST_F(FoundationObserver, AThrowingCallbackStopsThePostAndReachesThePoster) {
    const std::string t = Topic("t");
    Listener thrower, after;
    thrower.during = [] { throw std::runtime_error("bad data"); };
    Bus().AddObserver(t, thrower.Cb());
    Bus().AddObserver(t, after.Cb());
    // The bus does not catch the exception. It leaves Notify at the first callback, so the second
    // one, added later, gets no call.
    EXPECT_THROW(Bus().Notify(t), std::runtime_error);
    EXPECT_EQ(after.calls, 0);
}

TEST_F(FoundationObserver, TopicNamesEqualTheirConstants) {
    const std::pair<const char*, const char*> names[] = {
        {ObserverName::UseBobzi, "UseBobzi"},
        {ObserverName::ClickReload, "ClickReload"},
        {ObserverName::UseBobziComplete, "UseBobziComplete"},
        {ObserverName::CharacterPlayDone, "CharacterPlayDone"},
        {ObserverName::ChangePage, "ChangePage"},
        {ObserverName::ClickTurnMusic, "ClickTurnMusic"},
    };
    // Compares the text and not the pointers, since equal literals need not share an address.
    for (auto& [value, name] : names)
        EXPECT_STREQ(value, name);
    EXPECT_EQ(Observer::Instance(), Observer::Instance());
}

}  // namespace
