// The start-up loader's timed bar: the app-open request once below 3 s left, the scene released
// at the end, and the bar standing still while the device is offline.
#include "services/sdk_auto_initializer.h"

#include "engine/device/network.h"
#include "services_fixture.h"

using namespace engine;

namespace {
class ServicesStartUpLoader : public services_test::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SceneManager::ClearRegistry();  // scenes other tests registered
        SceneManager::Register("Boot", 0, [](Scene&) {});
        SceneManager::Register("Splash", 1, [](Scene&) {});
        SceneManager::LoadScene(0);
        Frames(1);
        StartServices();  // consent known: game time runs from the first frame
        Frames(2);
        AdsManager::onShowAppOpen = [this] { ++aoaAsked; };
        GameObject* g = GameObject::Create("SdkAutoInitializer");
        g->SetActive(false);
        loader = g->AddComponent<SdkAutoInitializer>();
        loader->progressBar = GameObject::Create("Bar")->AddComponent<ui::Image>();
        g->SetActive(true);
    }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    Ref<SdkAutoInitializer> loader;
    int aoaAsked = 0;
};
}  // namespace

TEST_F(ServicesStartUpLoader, AsksForTheAppOpenAdOnceAndReleasesTheSceneAfterItsTime) {
    // One 0.02 s wait per frame: the counted time follows game time.
    const float dt = 0.02f;
    Seconds(4.9f, dt);
    EXPECT_EQ(aoaAsked, 0);
    Seconds(0.3f, dt);
    EXPECT_EQ(aoaAsked, 1);
    EXPECT_NEAR(loader->progressBar->fillAmount(), 5.2f / 8, 0.02f);
    Seconds(2.6f, dt);
    EXPECT_EQ(Active(), "Boot");
    ASSERT_TRUE(eng().StepUntil([] { return Active() == "Splash"; }, 1));
    EXPECT_TRUE(loader->init);
    EXPECT_EQ(aoaAsked, 1);
}

TEST_F(ServicesStartUpLoader, TheBarStandsStillWhileOfflineAndGoesOnWhenBack) {
    Seconds(1.0f);
    Network::SetReachability(NetworkReachability::NotReachable);
    Seconds(2.5f);  // the watch's tick at 2 s holds game time
    float held = loader->progressBar->fillAmount();
    Seconds(5.0f);
    EXPECT_EQ(loader->progressBar->fillAmount(), held);
    EXPECT_EQ(Active(), "Boot");
    Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(2.5f);
    EXPECT_GT(loader->progressBar->fillAmount(), held);
}
