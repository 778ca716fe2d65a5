/*
 * Keeps a shared stack of open popups and sends the Escape key to the topmost one, or to the scene
 * when none is open. A BackObj lists itself in OnEnable; DoOff unlists it, plays the hide clip,
 * waits and then deactivates it. The isDoOffed flag limits this to one close per showing, and
 * OnDisable covers popups switched off in other ways.
 */
#include "foundation/base_scene.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"

using namespace engine;

namespace Karvex {

void BaseScene::Prune() {
    std::erase_if(_backObjs, [](const Ref<BackObj>& o) { return !o; });
}

void BaseScene::AddNewBackObj(BackObj* obj) {
    if (!obj) return;
    // Enabled again while still listed (a parent switched off and on): one entry, on top.
    std::erase_if(_backObjs, [obj](const Ref<BackObj>& o) { return !o || o == obj; });
    _backObjs.push_back(obj);
}

void BaseScene::Remove(BackObj* obj) {
    Prune();
    // A popup that closes itself calls Remove again from OnDisable. That second call ends here or
    // at the search below, so the stack-empty action does not fire twice.
    if (_backObjs.empty()) return;
    // Only the caller's own entry goes: a popup closing under another leaves that one on top.
    auto it = std::find_if(_backObjs.rbegin(), _backObjs.rend(),
                           [obj](const Ref<BackObj>& o) { return o == obj; });
    if (it == _backObjs.rend()) return;
    // A reverse iterator's base() lies one past its element. For the last of three entries,
    // it.base() is index 3 and next(it).base() is index 2, the one to erase.
    _backObjs.erase(std::next(it).base());
    if (_backObjs.empty()) OnStackEmpty();
}

void BaseScene::OnStackEmpty() {
    if (actionStackEmty) actionStackEmty();
}

BackObj* BaseScene::Top() {
    Prune();
    return _backObjs.empty() ? nullptr : _backObjs.back().get();
}

std::string BaseScene::PrevScene() const {
    Scene* active = SceneManager::GetActiveScene();
    // The active scene's name is part of the key, so each scene has its own stored predecessor.
    return PlayerPrefs::GetString(std::string(keyScene) + (active ? active->name() : ""), "");
}

void BaseScene::LoadPrevScene() {
    std::string prev = PrevScene();
    if (prev.empty() || !SceneManager::Exists(prev)) {
        Scene* active = SceneManager::GetActiveScene();
        Log::Info(std::string(kNoPrevScene) + (active ? active->name() : ""));
        return;
    }
    SceneManager::LoadScene(prev);
}

void BaseScene::ProcessBackBtn() {
    BackObj* top = Top();
    if (!top) {
        OnBaseBack();
        return;
    }
    // A top popup that disallows back swallows the key; neither the popups below nor the scene
    // react.
    if (top->allowBack) top->DoOff();
}

void BaseScene::Update() {
    if (isLockEscape) return;
    if (Input::GetKeyUp(KeyCode::Escape)) ProcessBackBtn();
}

void BaseScene::LogStart() const {
    Log::Info(std::string(kStartLog) + gameObject()->name + "</color>");
}

void BaseScene::Start() {
    LogStart();
}

void BaseScene::OnEnable() {
    LogStart();
}

void BaseScene::OnDisable() {
    _backObjs.clear();
}

void BaseScene::OnDestroy() {
    _backObjs.clear();
    actionStackEmty = nullptr;
}

void BackObj::Awake() {
    animPopUp = GetComponent<Animation>();
    popupCanvas = GetComponent<Canvas>();
    // Added only when there is a clip to play, which lets the clip branches below use animPopUp
    // without a check.
    if (!animPopUp && (popUpShow || popUpHide)) animPopUp = gameObject()->AddComponent<Animation>();
    if (animPopUp) animPopUp->playAutomatically = false;
    if (popUpShow) {
        animPopUp->AddClip(popUpShow, SHOW_STRING);
        nameClips.push_back(SHOW_STRING);
    }
    if (popUpHide) {
        animPopUp->AddClip(popUpHide, HIDE_STRING);
        nameClips.push_back(HIDE_STRING);
    }
}

void BackObj::PlayAnim(const std::string& clipName) {
    if (!animPopUp || std::find(nameClips.begin(), nameClips.end(), clipName) == nameClips.end())
        return;
    animPopUp->Play(clipName);
}

float BackObj::getHideLenght() const {
    return popUpHide ? popUpHide->length() : 0;
}

void BackObj::OnEnable() {
    isDoOffed = false;
    PlayAnim(SHOW_STRING);
    BaseScene::AddNewBackObj(this);
    if (closeBtn) {
        closeBtn->SetEnabled(true);
        // A negative id means no listener is registered. OnDisable removes it and resets the id,
        // so repeated enabling does not stack up DoOff calls.
        if (closeListener_ < 0) closeListener_ = closeBtn->onClick.AddListener([this] { DoOff(); });
    }
    if (delegateOnThisPopUpShow) {
        // Moved out and cleared first, so it fires once and may set a successor from inside the
        // call.
        auto fn = std::move(delegateOnThisPopUpShow);
        delegateOnThisPopUpShow = nullptr;
        fn();
    }
}

void BackObj::DoOff() {
    if (isDoOffed || !gameObject()->activeInHierarchy()) return;
    isDoOffed = true;
    StartCoroutine(Closing());
}

Routine BackObj::Closing() {
    if (closeBtn) closeBtn->SetEnabled(false);
    // Unlisted before the wait, so Escape during the hide animation already goes to the popup
    // beneath.
    BaseScene::Remove(this);
    PlayAnim(HIDE_STRING);
    if (actionDoOff) actionDoOff();
    co_await WaitForSecondsRealtime(timeAnimClose);
    gameObject()->SetActive(false);
}

// Closes within the call, without the hide clip, the wait or actionDoOff.
void BackObj::DoOffNotDelay() {
    if (isDoOffed) return;
    isDoOffed = true;
    BaseScene::Remove(this);
    gameObject()->SetActive(false);
}

void BackObj::ShowStack() {
    gameObject()->SetActive(true);
}

void BackObj::OnDisable() {
    if (closeBtn && closeListener_ >= 0) {
        closeBtn->onClick.RemoveListener(closeListener_);
        closeListener_ = -1;
    }
    // Switched off by anything else than its own close (a parent hidden): it no longer shows, so
    // the back key must not try to close it.
    BaseScene::Remove(this);
    if (delegateOnThisPopUpHide) {
        auto fn = std::move(delegateOnThisPopUpHide);
        delegateOnThisPopUpHide = nullptr;
        fn();
    }
}

}  // namespace Karvex
