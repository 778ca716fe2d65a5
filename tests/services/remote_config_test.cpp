// Remote values as the game's readers see them: defaults, saved copies, fetches and bad values.
#include "engine/sdk/remote_config.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "services_fixture.h"

using engine::Log;
using engine::SaveStore;
using engine::sdk::FetchOutcome;
using engine::sdk::RemoteConfigScript;
using K = EnumRemoteVarible;

namespace {
// Scripts what the server sends, starts the services, then compares the value a reader gets with
// the copy left in the save store.
class ServicesRemoteConfig : public services_test::ServicesTest {
  protected:
    // Services up and the first fetch finished.
    void StartAndFetch() {
        StartServices();
        Frames(6);
    }
    // The save store's name for a value, such as "RemoteVariable_level_show_rate". It has to match
    // what the services write, or the checks on saved copies would look at entries that do not
    // exist.
    static std::string Key(K k) {
        return std::string("RemoteVariable_") + std::string(RemoteVaribleName(k));
    }
};

// What each reader expects: the type and the game's default; unit ids (written "settings")
// are the build's settings.
struct Expected {
    K key;
    RemoteValue value;
};
// The "settings" marker is looked up at the call and not in the table, because the table is built
// before a fixture has written its settings. Other values pass through unchanged.
RemoteValue Want(const Expected& e) {
    if (e.value.IsString() && e.value.AsString() == "settings")
        return engine::sdk::Settings::Text("remote_config.defaults." +
                                           std::string(RemoteVaribleName(e.key)));
    return e.value;
}
// One row for each key. The int64_t casts make the numbers 64-bit integers, the type the readers
// return. The MREC unit is spelled out because the fixture writes that default itself.
const Expected kExpected[] = {
    {K::open_ad_on_off, true},
    {K::inter_ad_on_off, true},
    {K::mrec_ad_on_off, true},
    {K::banner_ad_on_off, true},
    {K::native_ad_on_off, true},
    {K::offline_play_on_off, true},
    {K::inter_ad_capping_time, int64_t(30)},
    {K::open_ad_capping_time, int64_t(30)},
    {K::time_pause_to_show_AOA, int64_t(30)},
    {K::level_show_rate, int64_t(5)},
    {K::time_refresh_banner, int64_t(15)},
    {K::OPEN_AD_UNIT_ID, "settings"},
    {K::OPEN_AD_UNIT_ID_IOS, "settings"},
    {K::NATIVE_AD_UNIT_ID, "settings"},
    {K::NATIVE_AD_UNIT_ID_IOS, "settings"},
    {K::MREC_AD_UNIT_ID, services_test::kMrecUnit},
    {K::MREC_AD_UNIT_ID_IOS, "settings"},
    {K::INTER_IMAGE_AD_UNIT_ID, "settings"},
    {K::BANNER_AD_UNIT_ID_COLLAPSIBLE, "settings"},
    {K::BANNER_AD_UNIT_ID_NORMAL, "settings"},
    {K::mrec_banner_on_off, true},
    {K::time_refresh_mrec_banner, int64_t(30)},
    {K::time_auto_close_mrec_banner, int64_t(10)},
    {K::native_full_on_off, true},
    {K::native_full_refresh_time, int64_t(30)},
    {K::NATIVE_FULL_AD_UNIT_ID, "settings"},
    {K::banner_native_on_off, false},
    {K::banner_native_size, int64_t(0)},
    {K::banner_native_refresh_time, int64_t(30)},
    {K::banner_native_time_capping, int64_t(30)},
    {K::BANNER_NATIVE_AD_UNIT_ID, "settings"},
};
}  // namespace

TEST_F(ServicesRemoteConfig, FirstLaunchOfflineEveryKeyReadsItsTypedDefault) {
    RemoteConfigScript::SetFetchOutcome(FetchOutcome::Failure);
    // A key added to the enum without a row in the table stops the test here, so it cannot go
    // unchecked.
    ASSERT_EQ(std::size(kExpected), AllRemoteVaribles().size());
    // If the settings held no unit id, an empty expectation would match an empty reading and the
    // rows marked "settings" would prove nothing.
    EXPECT_FALSE(Want({K::OPEN_AD_UNIT_ID, "settings"}).AsString().empty());
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(std::string(RemoteVaribleName(e.key)));
        // Without the services object too (the core's readers in its own tests).
        EXPECT_EQ(RemoteConfigControl::ValueOrDefault(e.key), Want(e));
    }
    StartAndFetch();
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(std::string(RemoteVaribleName(e.key)));
        EXPECT_EQ(remote()->GetValue(e.key), Want(e));
        EXPECT_FALSE(SaveStore::KeyExists(Key(e.key)));  // a failed fetch saves nothing
    }
    EXPECT_FALSE(Log::Contains("Fetch completed successfully!"));
    EXPECT_TRUE(Log::Contains("Fetch failed for unknown reason"));
}

TEST_F(ServicesRemoteConfig, FetchRefreshesValuesAndSavedCopiesForTheNextLaunch) {
    // One value of each type, integer, bool and text, and each differs from its default, so a
    // reading can only come from the server.
    RemoteConfigScript::SetRemoteValue("inter_ad_capping_time", "45");
    RemoteConfigScript::SetRemoteValue("inter_ad_on_off", "false");
    RemoteConfigScript::SetRemoteValue("MREC_AD_UNIT_ID", "remote-mrec");
    StartAndFetch();
    EXPECT_TRUE(Log::Contains("RemoteConfig configured and ready!"));
    EXPECT_TRUE(Log::Contains("Fetch completed successfully!"));
    EXPECT_TRUE(Log::Contains("Remote data loaded and ready (last fetch time "));
    EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), 45);
    EXPECT_FALSE(remote()->GetValue(K::inter_ad_on_off).AsBool());
    EXPECT_EQ(remote()->GetValue(K::MREC_AD_UNIT_ID).AsString(), "remote-mrec");
    // The fallbacks given to Load, here 0 and on the next line true, differ from the expected
    // values, so a missing entry fails the check.
    EXPECT_EQ(SaveStore::Load<int64_t>(Key(K::inter_ad_capping_time), 0), 45);
    EXPECT_EQ(SaveStore::Load<bool>(Key(K::inter_ad_on_off), true), false);
    EXPECT_EQ(SaveStore::Load<std::string>(Key(K::MREC_AD_UNIT_ID)), "remote-mrec");
    // Keys the server does not send are saved with their defaults.
    EXPECT_EQ(SaveStore::Load<int64_t>(Key(K::level_show_rate), 0), 5);

    // Next launch, offline: the saved copies hold from the first frame.
    Relaunch();
    // With the fetch failing, 45 and "remote-mrec" can only come from the saved copies. The
    // outcome is set before the services start, as their start begins the fetch.
    RemoteConfigScript::SetFetchOutcome(FetchOutcome::Failure);
    StartServices();
    // No frame has been stepped since the start, so the saved copies are in place before the fetch
    // has ended.
    EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), 45);
    EXPECT_EQ(remote()->GetValue(K::MREC_AD_UNIT_ID).AsString(), "remote-mrec");
    Frames(6);
    EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), 45);
}

TEST_F(ServicesRemoteConfig, ValuesAreReadOnlyAfterActivationHasFinished) {
    RemoteConfigScript::SetRemoteValue("inter_ad_capping_time", "45");
    StartServices();
    // -1 means not found yet, so the loop below keeps the first call of each kind. If no GetValue
    // was logged, -1 remains and the last comparison fails.
    int activateSeq = -1, firstReadSeq = -1;
    // Stops on the very frame that requests activation; running on would miss the moment when the
    // old value must still be read.
    ASSERT_TRUE(eng().StepUntil([&] { return SdkCalls("remote_config", "Activate") > 0; }, 2));
    // Activation requested this frame; its completion comes later, and only then the reads.
    EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), 30);
    Frames(2);
    EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), 45);
    for (auto& c : engine::sdk::CallLog::Of("remote_config")) {
        if (c.name == "Activate" && activateSeq < 0) activateSeq = int(c.seq);
        if (c.name == "GetValue" && firstReadSeq < 0) firstReadSeq = int(c.seq);
    }
    EXPECT_GT(firstReadSeq, activateSeq);
}

TEST_F(ServicesRemoteConfig, ValueThatDoesNotParseIsSkippedAndTheRestRefresh) {
    // 40 is neither the default 30 nor anything the server sends, so reading 40 later shows that
    // the saved copy outlived the bad value.
    SaveStore::Save<int64_t>(Key(K::inter_ad_capping_time), 40);  // from an earlier launch
    RemoteConfigScript::SetRemoteValue("inter_ad_capping_time", "abc");
    // This key has no saved copy, so a bad value leaves it at its default, true.
    RemoteConfigScript::SetRemoteValue("open_ad_on_off", "perhaps");
    // Good values sent beside the bad ones must still arrive: one failed parse may not end the
    // refresh.
    RemoteConfigScript::SetRemoteValue("level_show_rate", "7");
    RemoteConfigScript::SetRemoteValue("time_refresh_banner", "20");
    StartAndFetch();
    EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), 40);
    EXPECT_EQ(SaveStore::Load<int64_t>(Key(K::inter_ad_capping_time), 0), 40);
    EXPECT_TRUE(remote()->GetValue(K::open_ad_on_off).AsBool());
    EXPECT_EQ(remote()->GetValue(K::level_show_rate).AsLong(), 7);
    EXPECT_EQ(remote()->GetValue(K::time_refresh_banner).AsLong(), 20);
    EXPECT_EQ(SaveStore::Load<int64_t>(Key(K::time_refresh_banner), 0), 20);
    EXPECT_TRUE(Log::Contains("\"abc\" for inter_ad_capping_time is not a 64-bit integer"));
    EXPECT_TRUE(Log::Contains("\"perhaps\" for open_ad_on_off is not a bool"));
}

TEST_F(ServicesRemoteConfig, NegativeNumbersFallBackToDefaultsAndZeroIsKept) {
    // The server's text and the number a reader should then get. Below zero gives the key's own
    // default, so "-5" reads 30 for the capping time and "-3" reads 10 for the auto-close time.
    struct Case {
        K key;
        const char* server;
        int64_t read;
    };
    const Case cases[] = {
        // Zero capping or pause time is an operator's "no capping".
        {K::inter_ad_capping_time, "0", 0},
        {K::inter_ad_capping_time, "-5", 30},
        {K::inter_ad_capping_time, "1", 1},
        {K::open_ad_capping_time, "0", 0},
        {K::time_pause_to_show_AOA, "0", 0},
        {K::time_pause_to_show_AOA, "-1", 30},
        {K::level_show_rate, "-1", 5},
        // Zero is a valid rating start: the very first level start prompts.
        {K::level_show_rate, "0", 0},
        {K::time_auto_close_mrec_banner, "-3", 10},
        {K::time_refresh_banner, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RemoteVaribleName(c.key)) + "=" + c.server);
        Relaunch();
        // Saved copies outlast a relaunch, so without this a case could read what an earlier one
        // stored for the same key.
        SaveStore::DeleteAll();
        RemoteConfigScript::SetRemoteValue(std::string(RemoteVaribleName(c.key)), c.server);
        StartAndFetch();
        EXPECT_EQ(remote()->GetValue(c.key).AsLong(), c.read);
        // The corrected number is what gets saved: "-5" is stored as 30. The fallback -99 is no
        // expected result, so an entry that was never written fails.
        EXPECT_EQ(SaveStore::Load<int64_t>(Key(c.key), -99), c.read);
    }
    // A saved copy is checked on load the same way.
    Relaunch();
    SaveStore::Save<int64_t>(Key(K::inter_ad_capping_time), 0);
    // Read straight after the save with no services started, so the check is made on the stored
    // number itself: 0 stays 0, while -2 below gives 30.
    EXPECT_EQ(RemoteConfigControl::ValueOrDefault(K::inter_ad_capping_time).AsLong(), 0);
    SaveStore::Save<int64_t>(Key(K::inter_ad_capping_time), -2);
    EXPECT_EQ(RemoteConfigControl::ValueOrDefault(K::inter_ad_capping_time).AsLong(), 30);
}

TEST_F(ServicesRemoteConfig, FetchOutcomesLogTheirLineAndOnlySuccessChangesValues) {
    struct Case {
        FetchOutcome outcome;
        const char* line;
        bool success;
    };
    for (Case c : {Case{FetchOutcome::Success, "Fetch completed successfully!", true},
                   Case{FetchOutcome::Failure, "Fetch failed for unknown reason", false},
                   Case{FetchOutcome::Throttled, "Fetch throttled until ", false}}) {
        SCOPED_TRACE(c.line);
        Relaunch();
        SaveStore::DeleteAll();
        // The success case runs first, and its line would otherwise still be in the log when the
        // later cases check that it is absent.
        Log::ClearCaptured();
        RemoteConfigScript::SetFetchOutcome(c.outcome);
        RemoteConfigScript::SetRemoteValue("inter_ad_capping_time", "45");
        int done = 0;
        // Added before the services start so that the first fetch is counted. It captures a local
        // by reference, so it must be removed before this pass of the loop ends.
        int token = RemoteConfigControl::OnFetchDone().Add([&] { ++done; });
        StartAndFetch();
        RemoteConfigControl::OnFetchDone().Remove(token);
        EXPECT_TRUE(Log::Contains(c.line));
        EXPECT_EQ(Log::Contains("Fetch completed successfully!"), c.success);
        EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), c.success ? 45 : 30);
        // The end of the fetch is announced once whatever the outcome, so a listener waiting for
        // it also goes on after a failure.
        EXPECT_EQ(done, 1);
    }
}

TEST_F(ServicesRemoteConfig, SavedCopyOfAnotherTypeGivesTheDefault) {
    // An older build kept the capping time as text.
    SaveStore::Save<std::string>(Key(K::inter_ad_capping_time), "45");
    // A successful fetch would write a fresh integer over the old text and hide the case.
    RemoteConfigScript::SetFetchOutcome(FetchOutcome::Failure);
    StartServices();
    EXPECT_EQ(remote()->GetValue(K::inter_ad_capping_time).AsLong(), 30);
}
