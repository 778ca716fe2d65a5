/*
 * Bodies of small independent scene components, each driven by its own engine callbacks or by a
 * direct call. They share no state with each other, but CheckPause writes the global time scale.
 */
#include "foundation/small_effects.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/game_tween.h"

using namespace engine;

void MusicAnimation::Punch() {
    if (!punch) return;
    TweenJump(punch.get(), transform()->position(), 2, 1, 0.5f).SetEase(Ease::InOutQuad);
}

void InputEffect::Update() {
    if (!effectTouch || !Input::GetMouseButtonDown(0)) return;
    Vec3 screen = Input::mousePosition();
    Transform* t = effectTouch->transform();
    // The burst lives in the world: the finger's point as the main camera sees it.
    if (Camera* cam = Camera::main()) {
        Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        // Only x and y follow the finger; the burst keeps its own depth.
        t->SetPosition({world.x, world.y, t->position().z});
    }
    effectTouch->Play();
}

void OnOffHolder::OnEnable() {
    if (_placeHolder) _placeHolder->SetActive(false);
}

void OnOffHolder::OnDisable() {
    if (_placeHolder) _placeHolder->SetActive(true);
}

void SetMainTexture::OnEnable() {
    timeUpdate = kUpdateEvery;
    if (material) material->SetTextureOffset(kMainTex, {0, 0});
    timerun = 0;
}

void SetMainTexture::Update() {
    // Unscaled time keeps the texture moving while the time scale is zero.
    timerun += Time::unscaledDeltaTime();
    if (timerun <= timeUpdate) return;
    timerun = 0;
    if (!material) return;
    float a = angle * float(M_PI) / 180.0f;
    // Taken from total run time, not added up per step, so skipped frames lose no distance. Speed
    // 0.1 and angle 30 after 10 seconds give d = 1 and an offset of about (0.87, 0.5).
    float d = speed * Time::realtimeSinceStartup();
    material->SetTextureOffset(kMainTex, {d * std::cos(a), d * std::sin(a)});
}

void CheckPause::OnEnable() {
    before_ = Time::timeScale();
}

void CheckPause::LateUpdate() {
    // Repeated each frame, so a time scale set elsewhere during Update does not last.
    Time::SetTimeScale(0);
}

void CheckPause::OnDisable() {
    // If time was already stopped on enable, restoring 0 would keep the game frozen, so 1 is used.
    Time::SetTimeScale(before_ > 0 ? before_ : 1);
}

void Rotate::LateUpdate() {
    transform()->Rotate({0, 0, -speed});
}

void SpriteOutlineFx::Setup() {
    if (!_material) _material = std::make_shared<Material>(shader);
}

void SpriteOutlineFx::OnCliceked() {
    Setup();
    // The setters change only the fields; the material sees new values when this runs.
    _material->SetFloat(kDistance, _sampleDistance);
    _material->SetColor(kColor, _outlineColor);
}
