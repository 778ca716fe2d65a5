/*
 * Checks how permission requests turn into answers over time. A test sets a permission's state,
 * scripts what the player will answer and makes a request; Pump then moves time on until the
 * answer arrives. The fixture's callbacks and its pause listener write to one shared list, so a
 * test can compare the order of pause, resume and answer. State and script have to be set before
 * the request they are meant to steer.
 */
#include <string>
#include <vector>

#include "engine/device/app_lifecycle.h"
#include "engine/device/permissions.h"
#include "tests/engine/device/device_fixture.h"

using testing_support::ExpectError;

namespace engine::testing_device {
namespace {

// Collects what the game hears, in order: answers and pause/resume.
class DevicePermissions : public DeviceTest {
  protected:
    // The listener captures this, so it is added after the base set-up and removed before the base
    // tear-down; left registered, it would write into a fixture that is gone.
    void SetUp() override {
        DeviceTest::SetUp();
        listener_ = AppLifecycle::AddPauseListener(
            [this](bool paused) { heard_.push_back(paused ? "pause" : "resume"); });
    }
    void TearDown() override {
        AppLifecycle::RemovePauseListener(listener_);
        DeviceTest::TearDown();
    }

    // The three handlers are given by position: granted, denied, denied with don't ask again. The
    // prefix on each entry shows which one ran, and the rest is the full platform name of the
    // permission.
    PermissionCallbacks Callbacks() {
        return {[this](const std::string& n) { heard_.push_back("granted " + n); },
                [this](const std::string& n) { heard_.push_back("denied " + n); },
                [this](const std::string& n) { heard_.push_back("dont-ask " + n); }};
    }

    std::vector<std::string> heard_;
    // The id from AddPauseListener, needed to remove the same listener again.
    int listener_ = 0;
};

TEST_F(DevicePermissions, AskedNowAnsweredLater) {
    Permissions::SetState(Permission::Camera, PermissionState::NotAsked);
    Permissions::ScriptAnswer(Permission::Camera, PermissionAnswer::Wait);
    Permissions::Request("android.permission.CAMERA", Callbacks());
    EXPECT_FALSE(Permissions::Has(Permission::Camera));

    Pump(5);  // the player looks at the prompt for a while
    EXPECT_TRUE(Permissions::IsPrompting(Permission::Camera));
    EXPECT_TRUE(AppLifecycle::Paused()) << "the prompt covers the game";
    // Five seconds with a Wait script bring no answer, so the pause is still the sole entry.
    EXPECT_EQ(heard_, std::vector<std::string>{"pause"});

    ASSERT_TRUE(Permissions::Answer(Permission::Camera, PermissionAnswer::Grant));
    // The new state can be read straight after Answer, before time moves on; the closed prompt and
    // the resume are checked after the next pump.
    EXPECT_TRUE(Permissions::Has("android.permission.CAMERA"));
    Pump(0.1);
    EXPECT_FALSE(Permissions::IsPrompting(Permission::Camera));
    EXPECT_FALSE(AppLifecycle::Paused());
    // Back from under the prompt first, so a resume handler already sees the new state.
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"pause", "resume", "granted android.permission.CAMERA"}));
    EXPECT_FALSE(Permissions::Answer(Permission::Camera, PermissionAnswer::Deny))
        << "no prompt is open any more";
}

TEST_F(DevicePermissions, ScriptedAnswerArrivesAfterTheLatency) {
    Device::SetLatency(0.5);
    Permissions::SetState(Permission::Microphone, PermissionState::NotAsked);
    Permissions::ScriptAnswer(Permission::Microphone, PermissionAnswer::Deny);
    Permissions::Request(Permission::Microphone, Callbacks());
    // 0.3 s is short of the 0.5 s latency, so the prompt has paused the game but the answer is
    // still on its way.
    Pump(0.3);
    EXPECT_EQ(heard_, std::vector<std::string>{"pause"});
    // 0.3 + 0.4 = 0.7 s, now past the latency.
    Pump(0.4);
    EXPECT_EQ(heard_, (std::vector<std::string>{"pause", "resume",
                                                "denied android.permission.RECORD_AUDIO"}));
    EXPECT_EQ(Permissions::State(Permission::Microphone), PermissionState::Denied);

    // Denied once: the next request prompts again.
    Permissions::ScriptAnswer(Permission::Microphone, PermissionAnswer::Grant);
    Permissions::Request(Permission::Microphone, Callbacks());
    Pump(1);
    // Counts over the whole test: one prompt that was denied and one that was granted.
    EXPECT_EQ(Permissions::Calls().Count("Prompt android.permission.RECORD_AUDIO"), 2);
    EXPECT_EQ(heard_.back(), "granted android.permission.RECORD_AUDIO");
}

TEST_F(DevicePermissions, DeniedDontAskAgainAnswersWithoutAPrompt) {
    Permissions::SetState(Permission::ExternalStorageWrite, PermissionState::NotAsked);
    Permissions::ScriptAnswer(Permission::ExternalStorageWrite, PermissionAnswer::DenyDontAskAgain);
    Permissions::Request(Permission::ExternalStorageWrite, Callbacks());
    Pump(1);
    const std::string answer = "dont-ask android.permission.WRITE_EXTERNAL_STORAGE";
    EXPECT_EQ(heard_, (std::vector<std::string>{"pause", "resume", answer}));

    // Cleared so that the second request's entries stand alone.
    heard_.clear();
    // A Grant is scripted on purpose: the request still answers don't ask, which shows that the
    // script is not consulted once the player has refused for good.
    Permissions::ScriptAnswer(Permission::ExternalStorageWrite, PermissionAnswer::Grant);
    Permissions::Request(Permission::ExternalStorageWrite, Callbacks());
    EXPECT_FALSE(Permissions::IsPrompting(Permission::ExternalStorageWrite));
    Pump(1);
    EXPECT_EQ(heard_, std::vector<std::string>{answer}) << "no prompt, no pause";
    // The one prompt is from the first request.
    EXPECT_EQ(Permissions::Calls().Count("Prompt"), 1);
    EXPECT_FALSE(Permissions::Has(Permission::ExternalStorageWrite));

    // Only the player's visit to the system settings changes it.
    Permissions::SetState(Permission::ExternalStorageWrite, PermissionState::Granted);
    EXPECT_TRUE(Permissions::Has(Permission::ExternalStorageWrite));
}

TEST_F(DevicePermissions, RequestsDuringAPromptShareItsAnswer) {
    Permissions::SetState(Permission::Camera, PermissionState::Denied);
    Permissions::ScriptAnswer(Permission::Camera, PermissionAnswer::Wait);
    Permissions::Request(Permission::Camera, Callbacks());
    // Made while the first prompt is still open. It opens no second prompt and causes no second
    // pause, but its callbacks are kept, so one Grant writes two granted entries.
    Permissions::Request(Permission::Camera, Callbacks());
    Pump(0.5);
    Permissions::Answer(Permission::Camera, PermissionAnswer::Grant);
    Pump(0.1);
    EXPECT_EQ(Permissions::Calls().Count("Prompt"), 1);
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"pause", "resume", "granted android.permission.CAMERA",
                                        "granted android.permission.CAMERA"}));
}

TEST_F(DevicePermissions, DesktopGrantsEverythingWithoutAPrompt) {
    for (Permission p : {Permission::Camera, Permission::Microphone,
                         Permission::ExternalStorageWrite, Permission::Notifications}) {
        // No state was set beforehand, so this is what the fixture starts with.
        EXPECT_TRUE(Permissions::Has(p));
        Permissions::Request(p, Callbacks());
    }
    EXPECT_TRUE(heard_.empty()) << "answers come later, never inside the call";
    Pump(1);
    EXPECT_EQ(heard_.size(), 4u);
    // rfind with position 0 can match only at the start of the text, so a result of 0 means the
    // entry begins with "granted ".
    for (const auto& h : heard_)
        EXPECT_EQ(h.rfind("granted ", 0), 0u) << h;
    EXPECT_EQ(Permissions::Calls().Count("Prompt"), 0);
}

TEST_F(DevicePermissions, UnknownPermissionIsDeniedAndLogged) {
    ExpectError("Permission: unknown permission \"android.permission.FLY\"; answering denied");
    EXPECT_FALSE(Permissions::Has("android.permission.FLY"));
    Permissions::Request("android.permission.FLY", Callbacks());
    Pump(1);
    // The denial comes through the normal callback, with no pause before it because no prompt was
    // opened.
    EXPECT_EQ(heard_, std::vector<std::string>{"denied android.permission.FLY"});
    EXPECT_TRUE(Log::Contains("unknown permission"));
}

}  // namespace
}  // namespace engine::testing_device
