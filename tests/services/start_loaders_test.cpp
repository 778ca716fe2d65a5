// The splash loader and the tap-to-start button.
#include "services/start_loaders.h"

#include "app/fade_load_scene.h"
#include "support/harness.h"

using namespace engine;

namespace {
class ServicesStartLoaders : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This flag is static and outlives the engine, so a fade that an earlier test left
        // unfinished would still count here.
        FadeLoadScene::areWeFading = false;
        SceneManager::ClearRegistry();  // scenes other tests registered
        SceneManager::Register("First", 0, [](Scene&) {});
        SceneManager::Register("Home", 1, [](Scene&) {});
        SceneManager::LoadScene(0);
        Frames(1);
    }
    // An empty name stands for no active scene, so the comparisons below fail instead of reading
    // through null.
    static std::string Active() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
};
}  // namespace

TEST_F(ServicesStartLoaders, SplashStretchesItsBarThenOpensTheSecondSceneAboutASecondLater) {
    GameObject* g = GameObject::Create("Init");
    auto* bar = GameObject::Create("Bar")->AddComponent<SpriteRenderer>();
    bar->SetDrawMode(SpriteDrawMode::Sliced);
    bar->SetSize({0, Init::kBarHeight});
    g->AddComponent<Init>()->sr = bar;
    Seconds(0.45f);
    EXPECT_EQ(bar->size().x, 0.0f);  // nothing before half a second
    // The bar's width marks the moment the next waits count from: the scene must still be First
    // 0.8 s later and Home within 0.5 s more, so 0.8 to 1.3 s after it.
    ASSERT_TRUE(eng().StepUntil([&] { return bar->size().x >= 1.8f; }, 1));  // 2 x 0.9
    Seconds(0.8f);
    EXPECT_EQ(Active(), "First");
    ASSERT_TRUE(eng().StepUntil([] { return Active() == "Home"; }, 0.5f));
}

TEST_F(ServicesStartLoaders, TapToStartFadesSlowlyToHome) {
    auto* start = GameObject::Create("TapToStart")->AddComponent<StartScene>();
    start->LoadToHome();
    start->LoadToHome();  // a second tap during the fade
    Seconds(0.6f);
    EXPECT_EQ(Active(), "First");  // half speed: about 0.67 s to cover
    ASSERT_TRUE(eng().StepUntil([] { return Active() == "Home"; }, 0.3f));
    // Two calls and one line: the first call starts the fade, the second only logs.
    EXPECT_EQ(Log::Count(FadeLoadScene::kAlreadyFading), 1);
}
