/*
 * Builds a covering overlay object at run time and drives its opacity with a coroutine. Fade
 * checks its arguments, sets up the object and latches areWeFading; InitiateFader makes the object
 * survive the scene change and starts FadeIt. The scene-loaded callback then flips isFadeIn, which
 * turns the coroutine from covering to clearing. The latch is released at the end of FadeIt, or in
 * OnDestroy if the fader goes earlier.
 */
#include "app/fade_load_scene.h"

#include "engine/ui/rect_transform.h"

using namespace engine;

void FadeLoadScene::Fade(const std::string& scene, Color col, float multiplier,
                         std::function<void()> actionComplete) {
    if (areWeFading) {
        Log::Info(kAlreadyFading);
        return;
    }
    // Refused before anything is covered, so a bad name never leaves the flag set.
    if (!SceneManager::Exists(scene)) {
        Log::Errorf("FadeLoadScene: no scene named \"", scene, "\" in the build; not fading");
        return;
    }
    // Written as a negated test so that NaN is caught as well as zero and negatives.
    if (!(multiplier > 0)) {
        Log::Errorf("FadeLoadScene: speed multiplier ", multiplier, " is not positive; using 1");
        multiplier = 1;
    }
    GameObject* g = UiObject::Create(kFaderName);
    RectTransform* rt = UiObject::Rect(g);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* canvas = g->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    g->AddComponent<CanvasScaler>();
    g->AddComponent<CanvasGroup>();
    g->AddComponent<ui::Image>();
    auto* fader = g->AddComponent<Fader>();
    fader->fadeDamp = multiplier;
    fader->fadeScene = scene;
    fader->fadeColor = col;
    // Set before InitiateFader, since FadeIt idles for as long as start is false.
    fader->start = true;
    areWeFading = true;
    fader->InitiateFader(std::move(actionComplete));
}

void Fader::InitiateFader(std::function<void()> actionComplete) {
    DontDestroyOnLoad(gameObject());
    myCanvas = GetComponent<CanvasGroup>();
    bg = GetComponent<ui::Image>();
    if (bg) bg->SetColor(fadeColor);
    if (!myCanvas || !bg) {
        Log::Warning(kMissing);
        return;
    }
    // Starts transparent, so the colour does not flash at full strength before the first step.
    myCanvas->SetAlpha(0);
    StartCoroutine(FadeIt(std::move(actionComplete)));
}

void Fader::OnEnable() {
    Ref<Fader> self(this);
    sceneLoadedId_ = SceneManager::AddSceneLoaded([self](Scene&, LoadSceneMode) {
        Fader* f = self.get();
        // Loads that finish before this fader has asked for its own scene are ignored.
        if (!f || !f->startedLoading) return;
        f->isFadeIn = true;
    });
}

void Fader::OnDisable() {
    if (sceneLoadedId_ >= 0) SceneManager::RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = -1;
}

void Fader::OnDestroy() {
    // A fader destroyed by anything else still lets the next fade run.
    if (!doneFading_) FadeLoadScene::areWeFading = false;
}

Routine Fader::FadeIt(std::function<void()> actionComplete) {
    while (!start)
        co_await NextFrame();
    lastTime = Time::unscaledTime();
    bool fadedIn = false;
    while (!fadedIn) {
        float now = Time::unscaledTime();
        // At fadeDamp 1 alpha moves 3 per second, so each direction takes about a third of a
        // second; at 2, a sixth.
        float d = (now - lastTime) * fadeDamp * 3;
        if (isFadeIn) {
            alpha -= d;
            if (alpha <= 0) {
                alpha = 0;
                fadedIn = true;
            }
        } else {
            alpha += d;
            if (alpha >= 1) {
                // Alpha is held at 1 until the callback sets isFadeIn, and startedLoading keeps
                // these repeated frames from loading again. It is set before LoadScene so that a
                // callback fired inside that call still counts.
                alpha = 1;
                if (!startedLoading) {
                    startedLoading = true;
                    SceneManager::LoadScene(fadeScene);
                    if (actionComplete) actionComplete();
                }
            }
        }
        lastTime = now;
        if (myCanvas) myCanvas->SetAlpha(alpha);
        co_await NextFrame();
    }
    doneFading_ = true;
    FadeLoadScene::areWeFading = false;
    Log::Info(kFadedIn);
    Destroy(gameObject());
}
