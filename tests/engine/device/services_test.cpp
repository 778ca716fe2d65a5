/*
 * Exercises the smaller device services, mostly through Pump, which moves the engine's time on so
 * that toasts run out and delayed answers arrive. Callbacks store their result in a local
 * variable, and the test looks at it before and after pumping to see when the answer came. The
 * last part works on the delivery clock itself and on an engine restart, where answers queued in
 * the old engine must not leak into the new one.
 */
#include <optional>

#include "engine/device/haptics.h"
#include "engine/device/permissions.h"
#include "engine/device/screen.h"
#include "engine/device/store_review.h"
#include "engine/device/toast.h"
#include "tests/engine/device/device_fixture.h"

using testing_support::ExpectError;

namespace engine::testing_device {
namespace {

using DeviceToast = DeviceTest;

TEST_F(DeviceToast, ShowsForItsLengthThenGoes) {
    Toast::Show("Saved");
    auto v = Toast::Current();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, "Saved");
    // With no length given, a toast gets 2 seconds.
    EXPECT_FLOAT_EQ(v->remaining, 2.0f);
    Pump(1.0);
    ASSERT_TRUE(Toast::Current());
    EXPECT_NEAR(Toast::Current()->remaining, 1.0f, 0.05f);
    // 1.0 + 1.1 = 2.1 s, just past the 2 seconds.
    Pump(1.1);
    EXPECT_FALSE(Toast::Current());
}

TEST_F(DeviceToast, NewToastReplacesTheOneShowing) {
    Toast::Show("First", ToastLength::Long);
    Pump(3.0);
    Toast::Show("Second");
    ASSERT_TRUE(Toast::Current());
    EXPECT_EQ(Toast::Current()->text, "Second");
    // The new toast starts with its own full 2 seconds; nothing of the Long one's time carries
    // over.
    EXPECT_FLOAT_EQ(Toast::Current()->remaining, 2.0f);
}

using DeviceHaptics = DeviceTest;

TEST_F(DeviceHaptics, PulsesAreRecordedInOrder) {
    Haptics::Play(HapticImpact::Light);
    Haptics::Play(HapticImpact::Medium);
    EXPECT_EQ(Haptics::Played(),
              (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium}));
    EXPECT_EQ(Haptics::Calls().Entries(), (std::vector<std::string>{"Play Light", "Play Medium"}));
}

using DeviceScreen = DeviceTest;

TEST_F(DeviceScreen, DefaultsAndSettings) {
    // Announces the error that SetSize(0, 100) logs at the end of this test.
    ExpectError("Screen: ignoring size 0x100");
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea().width, 1080);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    Screen::SetTargetFrameRate(60);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::kNeverSleep);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::Height(), 2400);
    EXPECT_EQ(Screen::SafeArea().height, 2400);
    // One zero side is enough to reject the size, and the valid 100 does not rescue it.
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::Width(), 1080) << "a bad size is ignored";
}

using DeviceStoreReview = DeviceTest;

TEST_F(DeviceStoreReview, RequestThenLaunchShowsTheReview) {
    // Empty until the callback runs, which tells "not answered yet" apart from an answer that
    // reports an error. The callback writes to this local by reference, so it must be delivered
    // before the test returns.
    std::optional<ReviewRequestResult> req;
    StoreReview::RequestReviewFlow([&](const ReviewRequestResult& r) { req = r; });
    EXPECT_FALSE(req);
    Pump(0.5);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->error, ReviewError::None);
    std::optional<ReviewError> launched;
    StoreReview::LaunchReviewFlow(req->info, [&](ReviewError e) { launched = e; });
    Pump(0.5);
    EXPECT_EQ(launched, ReviewError::None);
    EXPECT_EQ(StoreReview::LaunchedCount(), 1);

    // The info is good for one launch.
    launched.reset();
    // The same info again: the flow still answers through its callback, but with InvalidInfo, and
    // the launch count stays at 1.
    StoreReview::LaunchReviewFlow(req->info, [&](ReviewError e) { launched = e; });
    Pump(0.5);
    EXPECT_EQ(launched, ReviewError::InvalidInfo);
    EXPECT_EQ(StoreReview::LaunchedCount(), 1);
}

TEST_F(DeviceStoreReview, ScriptedFailures) {
    StoreReview::ScriptRequestError(ReviewError::Unavailable);
    std::optional<ReviewRequestResult> req;
    StoreReview::RequestReviewFlow([&](const ReviewRequestResult& r) { req = r; });
    Pump(0.5);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->error, ReviewError::Unavailable);
    EXPECT_FALSE(req->info.Valid());

    // Lifts the scripted request failure, so the second request can succeed and the launch is left
    // to fail for its own scripted reason.
    StoreReview::ScriptRequestError(ReviewError::None);
    StoreReview::ScriptLaunchError(ReviewError::Unavailable);
    StoreReview::RequestReviewFlow([&](const ReviewRequestResult& r) { req = r; });
    Pump(0.5);
    std::optional<ReviewError> launched;
    StoreReview::LaunchReviewFlow(req->info, [&](ReviewError e) { launched = e; });
    Pump(0.5);
    EXPECT_EQ(launched, ReviewError::Unavailable);
    // A launch that fails is not counted as launched.
    EXPECT_EQ(StoreReview::LaunchedCount(), 0);
    // Two requests and one launch; the three Script calls leave no entry.
    EXPECT_EQ(StoreReview::Calls().Entries().size(), 3u);
}

using DeviceClock = DeviceTest;

TEST_F(DeviceClock, AnswersWaitTheLatencyAndKeepTheirOrder) {
    Device::SetLatency(0.25);
    std::vector<int> order;
    Device::Deliver([&] { order.push_back(1); });
    Device::Deliver([&] { order.push_back(2); });
    // 0.2 s is below the 0.25 s latency; the next pump brings the total to 0.3 s and both answers
    // arrive in the order they were queued.
    Pump(0.2);
    EXPECT_TRUE(order.empty());
    Pump(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

using DeviceRelaunch = testing_support::EngineTest;

// A new engine is a relaunch: the old one's prompt answer, still on its way, never closes the
// new prompt the player has not answered.
TEST_F(DeviceRelaunch, AnAnswerPendingInTheOldEngineNeverReachesTheNew) {
    Permissions::SetState(Permission::Camera, PermissionState::NotAsked);
    Permissions::Request(Permission::Camera);
    // No time has passed since the request, so its answer is still undelivered when the engine is
    // replaced.
    RestartEngine();
    Permissions::SetState(Permission::Camera, PermissionState::NotAsked);
    // Wait keeps the new prompt open by itself, so if it closed below, the old engine's answer
    // would be the cause.
    Permissions::ScriptAnswer(Permission::Camera, PermissionAnswer::Wait);
    Permissions::Request(Permission::Camera);
    Device::Tick(1.0f);
    EXPECT_TRUE(Permissions::IsPrompting(Permission::Camera));
    EXPECT_EQ(Permissions::State(Permission::Camera), PermissionState::NotAsked);
}

}  // namespace
}  // namespace engine::testing_device
