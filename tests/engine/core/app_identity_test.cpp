// The user data folder and the package identifier come from the names the application gives.
#include "engine/core/app_identity.h"

#include <cstdlib>
#include <optional>

#include "engine/core/paths.h"
#include "engine/device/app_info.h"
#include "support/harness.h"

using namespace engine;

namespace {

// Sets an environment variable for the test's length, then puts back what was there.
class EnvVar {
  public:
    explicit EnvVar(const char* name) : name_(name) {
        // The value is copied, because a later setenv may invalidate the pointer getenv returned.
        // A variable that was not set leaves old_ empty, which is different from one set to an
        // empty string.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Null removes the variable, which is not the same as setting it to an empty string.
    void Set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class AppIdentityTest : public testing_support::EngineTest {
  protected:
    // The identity outlives a test, so it is emptied here, and AppInfo is reloaded after that so
    // that it does not keep the test's package name.
    void TearDown() override {
        AppIdentity::Set({});
        AppInfo::Reload();
        EngineTest::TearDown();
    }
    const std::filesystem::path& root() const { return dir_->path(); }
};

const AppIdentity kGame{.title = "My Game",
                        .dataFolder = "my-game",
                        .dataDirVariable = "MY_GAME_DATA_DIR",
                        .packageId = "org.example.mygame"};

}  // namespace

TEST_F(AppIdentityTest, DataFolderFollowsTheApplicationsNames) {
    EnvVar own("MY_GAME_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
    const std::string custom = (root() / "custom").string();
    const std::string data = (root() / "xdg").string();
    const std::string user = (root() / "home").string();
    struct Case {
        const char* name;
        std::string variable;  // the application's variable ("" names none)
        const char* ownValue;
        const char* xdgValue;
        std::filesystem::path expected;
    } cases[] = {
        {"its variable wins", "MY_GAME_DATA_DIR", custom.c_str(), data.c_str(), custom},
        {"else the data home", "MY_GAME_DATA_DIR", nullptr, data.c_str(), root() / "xdg/my-game"},
        {"else the user's share folder", "MY_GAME_DATA_DIR", nullptr, nullptr,
         root() / "home/.local/share/my-game"},
        {"no variable: a set one is not read", "", custom.c_str(), data.c_str(),
         root() / "xdg/my-game"},
    };
    // HOME stays set in every case, so the earlier choices must win over it and only the third
    // case falls through to it.
    home.Set(user.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppIdentity id = kGame;
        id.dataDirVariable = c.variable;
        AppIdentity::Set(id);
        own.Set(c.ownValue);
        xdg.Set(c.xdgValue);
        // An empty path drops the folder set before, so the next DataDir call works it out from
        // the names and variables just given.
        Paths::SetDataDir({});
        EXPECT_EQ(Paths::DataDir(), c.expected);
        // The test makes none of these folders itself; asking for the path is expected to create
        // it.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    Paths::SetDataDir(root());
}

TEST_F(AppIdentityTest, PackageIdWithoutSettingsIsTheApplicationsOwn) {
    EnvVar shipped("LADDER_SHIPPED_DIR");
    std::filesystem::create_directories(root() / "empty");
    // An empty folder offers no settings to name a package, which leaves the identity's packageId.
    // The variable and the identity must both be in place before Reload.
    shipped.Set((root() / "empty").string().c_str());
    AppIdentity::Set(kGame);
    AppInfo::Reload();
    EXPECT_EQ(AppInfo::PackageName(), "org.example.mygame");
}
