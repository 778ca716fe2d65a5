/*
 * Checks that requests to leave the app are recorded and logged instead of carried out. Launcher
 * keeps each address or settings action in the order asked, and the tests read that record next to
 * the captured log. The package name from AppInfo feeds some of these requests, and the last test
 * covers where that name comes from: the shipped value or a file in the data folder.
 */
#include <fstream>

#include "engine/device/app_info.h"
#include "engine/device/launcher.h"
#include "tests/engine/device/device_fixture.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

namespace engine::testing_device {
namespace {

using DeviceLauncher = DeviceTest;

TEST_F(DeviceLauncher, UrlIsRecordedAndLoggedNotOpened) {
    AppInfo::SetPackageName("com.example.game");
    Launcher::OpenUrl("market://details?id=" + AppInfo::PackageName());
    ASSERT_EQ(Launcher::Opened().size(), 1u);
    EXPECT_EQ(Launcher::Opened()[0], "market://details?id=com.example.game");
    EXPECT_TRUE(Launcher::Calls().Contains("OpenUrl market://details?id=com.example.game"));
    EXPECT_TRUE(Log::Contains("not opened on this platform"));
    EXPECT_TRUE(Log::Contains("market://details?id=com.example.game"));
}

TEST_F(DeviceLauncher, UrlWithLineBreaksStaysOneLogLine) {
    Launcher::OpenUrl("https://x.test/\nFAKE LINE");
    // The fixture empties the captured log in SetUp, so a count of one means the call wrote a
    // single line.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text.find('\n'), std::string::npos);
    EXPECT_EQ(Launcher::Opened()[0], "https://x.test/\nFAKE LINE") << "the record is exact";
}

TEST_F(DeviceLauncher, SettingsScreensNameTheirSystemAction) {
    AppInfo::SetPackageName("com.example.game");
    Launcher::OpenSettings(SettingsScreen::Wifi);
    Launcher::OpenSettings(SettingsScreen::Device);
    // Only this screen concerns one particular app, so only its entry carries the package name.
    Launcher::OpenSettings(SettingsScreen::ApplicationDetails);
    EXPECT_EQ(Launcher::Opened(),
              (std::vector<std::string>{
                  "android.settings.WIFI_SETTINGS", "android.settings.SETTINGS",
                  "android.settings.APPLICATION_DETAILS_SETTINGS package:com.example.game"}));
}

TEST_F(DeviceLauncher, PackageNameIsASettingTheUserFileCanOverride) {
    ExpectError(HasSubstr("device.json is not valid JSON; ignored"));
    // Read before any user file exists, to have the value that the fallback must return to.
    const std::string shipped = AppInfo::PackageName();
    EXPECT_FALSE(shipped.empty());
    { std::ofstream(Paths::DataDir() / "device.json") << R"({"packageName": "com.user.build"})"; }
    // The stream above is a temporary, closed at the end of its statement, so the reload reads a
    // complete file.
    AppInfo::Reload();
    EXPECT_EQ(AppInfo::PackageName(), "com.user.build");

    { std::ofstream(Paths::DataDir() / "device.json") << "{ broken"; }
    AppInfo::Reload();
    // A broken file brings back the shipped name. The override from the earlier good file must not
    // linger.
    EXPECT_EQ(AppInfo::PackageName(), shipped);
    EXPECT_EQ(Log::Count("is not valid JSON"), 1);
}

}  // namespace
}  // namespace engine::testing_device
