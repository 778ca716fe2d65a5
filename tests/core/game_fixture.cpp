#include "game_fixture.h"

#include "engine/storage/save_store.h"

using namespace engine;

void GameFixture::SetUp() {
    EngineTest::SetUp();
}

PrefabRef GameFixture::MakeTemplate(const TemplateSpec& spec, const std::string& name) {
    return MakePrefab(name, [spec](GameObject& root) {
        auto* lc = root.AddComponent<LevelController>();
        lc->typeMiniGame = spec.type;
        lc->timePlay = spec.timePlay;
        lc->IsCountDownOverWin = spec.countDownOverWin;
        for (int i = 0; i < spec.steps; ++i)
            lc->difficultyLevel.push_back({TypeDifficulty(i), TypePos::Left, 1.0f});
        auto* g = root.AddComponent<TestGame>();
        g->levelController = lc;
    });
}

void GameFixture::BuildGame(std::vector<TemplateSpec> easy, std::vector<TemplateSpec> normal,
                            std::vector<TemplateSpec> hard) {
    GlobalConfig::Ins();
    auto* hubObj = GameObject::Create("ManagerGame");
    hubObj->SetActive(false);
    auto* h = hubObj->AddComponent<ManagerGame>();
    auto panel = [&](const char* name) {
        auto* g = GameObject::Create(name, hubObj->transform());
        g->SetActive(false);
        return g;
    };
    h->panelWin = panel("PanelWin")->AddComponent<GameWin>();
    h->panelLose = panel("PanelLose")->AddComponent<GameLose>();
    h->panelWinCamera = panel("PanelComplete")->AddComponent<PanelCompleteMiniGame>();
    h->homePanel = panel("HomePanel")->AddComponent<HomePanel>();
    auto* dotsObj = GameObject::Create("Dots", hubObj->transform());
    auto* dots = dotsObj->AddComponent<ProcessLevel>();
    dots->oneStep = GameObject::Create("One", dotsObj->transform());
    dots->threeStep = GameObject::Create("Three", dotsObj->transform());
    for (int i = 0; i < 3; ++i) dots->dots.push_back(GameObject::Create("Dot", dots->threeStep->transform()));
    h->processLevel = dots;

    auto* lmObj = GameObject::Create("LevelManager", hubObj->transform());
    auto* m = lmObj->AddComponent<LevelManager>();
    m->containLevel = GameObject::Create("Levels", lmObj->transform())->transform();
    auto* menuObj = GameObject::Create("MenuGame", hubObj->transform());
    m->menuGame = menuObj->AddComponent<MenuGame>();
    m->menuGame->btnSkip = GameObject::Create("Skip", menuObj->transform());
    m->menuGame->cameraController = GameObject::Create("Cam", menuObj->transform())->AddComponent<CameraController>();
    auto* listMenuObj = GameObject::Create("MenuMiniGame", hubObj->transform());
    m->menuMiniGame = listMenuObj->AddComponent<MenuMiniGame>();
    m->menuMiniGame->cameraController =
        GameObject::Create("Cam", listMenuObj->transform())->AddComponent<CameraController>();
    int n = 0;
    for (auto& s : easy) m->lvlDataEasy.push_back(MakeTemplate(s, "Easy" + std::to_string(n++)));
    for (auto& s : normal) m->lvlDataNormal.push_back(MakeTemplate(s, "Normal" + std::to_string(n++)));
    for (auto& s : hard) m->lvlDataHard.push_back(MakeTemplate(s, "Hard" + std::to_string(n++)));
    h->levelManager = m;
    hubObj->SetActive(true);
    levelManager = m;
    hubRef = h;
    Frames(1);  // first frames: the ladder is built, the game reports itself loaded
}

int GameFixture::LevelPlaying() const { return SaveStore::Load<int>(LevelManager::kLevelPlayingKey, 0); }
void GameFixture::SetLevelPlaying(int v) { SaveStore::Save<int>(LevelManager::kLevelPlayingKey, v); }

void GameFixture::PlayCore() {
    GlobalConfig* gc = GlobalConfig::Ins();
    gc->isPauseGame = false;
    gc->isOutingGame = false;
    gc->modeGame = MODEGAME::COREMODE;
    gc->IsMiniGameHome = false;
    lm()->InitLvlFollowIndex(false, false);
}
