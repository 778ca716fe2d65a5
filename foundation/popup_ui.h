/*
 * Runs a popup from Awake to its end. Awake hides the window and claims the static slot of the
 * class, OnEnable starts the entrance through ShowContent, and Close starts the exit through
 * HideContent. An exit, animated or immediate, ends in OnAnimationCloseFinish, which calls OnClose
 * before the object is deactivated or destroyed. The closing_ flag lets one close through per
 * enable, and tweens_ keeps the ids of started animations so that the next one can cancel them
 * first.
 */
#pragma once
// A popup that registers itself as the one instance of its class, animates its window in when
// enabled and out when closed (on unscaled time), may close itself after a while, and is then
// deactivated or destroyed.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/popup_tween.h"
#include "engine/ui/image.h"

namespace Plimo::PopUp {

enum class PopUpAnimate {
    NONE = 0,
    SLIDEDOWN = 1,
    SLIDERIGHT = 2,
    SLIDELEFT = 3,
    SCALEUP = 4,
    SCALEDOWN = 5,
    SCALEROTATE = 6,
    FADEIN = 7,
    // Takes the place of an animation style, so a popup that times itself out appears and closes
    // without one.
    AUTO_CLOSE = 8,
    FADE_SLIDE = 9,
};

inline constexpr const char* kActiveSelfLog = "active self ";

// T must be the class deriving from PopupUI<T>, since Awake casts this to T. Each T gets its own
// _instance and instantiated.
template <class T>
class PopupUI : public engine::Component {
  public:
    std::function<void()> OnClose;
    static inline engine::Ref<T> _instance;
    static inline bool instantiated = false;
    engine::RoutineHandle closeCoroutine;
    PopUpAnimate animate = PopUpAnimate::SLIDEDOWN;
    float autoCloseTime = 5;
    engine::Ref<engine::ui::Image> backGround;
    engine::Ref<engine::ui::Image> fadeGround;
    engine::Ref<engine::GameObject> window;
    // When false, the closed popup is deactivated and keeps the instance slot, so enabling its
    // object again replays the entrance.
    bool destroyOnClose = true;
    float animateTime = 0.3f;
    // Distance from the resting position, local 0, at which a vertical slide starts and ends;
    // _moveX does the same for the horizontal ones.
    float _moveY = 2500;
    float _moveX = 1500;

    static T* instance() { return instantiated ? _instance.get() : nullptr; }

    void Awake() override {
        // Hidden until OnEnable shows it, so a duplicate, which OnEnable turns away, does not
        // appear.
        if (window) window->SetActive(false);
        if (!_instance) {
            _instance = static_cast<T*>(this);
            instantiated = true;
        } else if (_instance.get() != this) {
            engine::Destroy(this);  // a second popup of the class stays inert
        }
    }
    void OnDestroy() override {
        // The second half covers a slot already emptied by OnAnimationCloseFinish. If another
        // popup has claimed the slot since, neither half holds and its registration stays.
        if (_instance.get() == this || (!_instance && instantiated)) {
            _instance.reset();
            instantiated = false;
        }
    }
    void OnEnable() override {
        if (IsDestroyPending()) return;
        closing_ = false;
        // A tween left from an earlier enable could otherwise keep moving the window, or finish an
        // old close on the reopened popup.
        CancelOwnTweens();
        if (window) window->SetActive(true);
        ShowContent();
        if (animate == PopUpAnimate::AUTO_CLOSE) closeCoroutine = StartCoroutine(AutoClose());
    }

    // Starts the close animation if the popup is showing; a second call while closing does nothing.
    virtual void Close() {
        bool active = gameObject()->activeSelf();
        engine::Log::Info(std::string(kActiveSelfLog) + (active ? "True" : "False"));
        if (!active || closing_) return;
        // Set before HideContent, which may finish at once and run OnClose: a Close called from
        // there must return early.
        closing_ = true;
        HideContent();
    }
    virtual void WillShowContent() {}
    virtual void DidShowContent() {}
    virtual void OnAnimationCloseFinish() {
        if (OnClose) OnClose();
        if (!destroyOnClose) {
            gameObject()->SetActive(false);
            return;
        }
        // Emptied before the destroy so that a new popup of the class can register without waiting
        // for this one's OnDestroy.
        _instance.reset();
        engine::Destroy(gameObject());
    }

  private:
    engine::Routine AutoClose() {
        co_await engine::WaitForSeconds(autoCloseTime);
        Close();
    }

    // Records the tween's id for CancelOwnTweens and returns the descriptor, so that a completion
    // callback can be chained on.
    engine::PopupTweenDescr Unscaled(engine::PopupTweenDescr d) {
        d.setIgnoreTimeScale(true);
        tweens_.push_back(d.uniqueId());
        return d;
    }
    void CancelOwnTweens() {
        for (int id : tweens_)
            engine::PopupTween::cancel(id);
        tweens_.clear();
    }
    void SetLocalY(float y) {
        auto p = window->transform()->localPosition();
        window->transform()->SetLocalPosition({p.x, y, p.z});
    }
    void SetLocalX(float x) {
        auto p = window->transform()->localPosition();
        window->transform()->SetLocalPosition({x, p.y, p.z});
    }
    // Changes the alpha alone and keeps the colour. The caller must have checked fadeGround, which
    // is used here at once; the callbacks test the image again because it may be destroyed during
    // the fade.
    engine::PopupTweenDescr FadeTo(float alpha) {
        engine::Ref<engine::ui::Image> img = fadeGround;
        return engine::PopupTween::to(
            img->gameObject(), [img] { return img ? img->color().a : 0.0f; },
            [img](float a) {
                if (!img) return;
                engine::Color c = img->color();
                c.a = a;
                img->SetColor(c);
            },
            alpha, animateTime);
    }

    void ShowContent() {
        using engine::PopupTween;
        if (!window) return;
        WillShowContent();
        engine::GameObject* w = window.get();
        // A tween may outlast the popup, so its callback goes through a reference that is tested
        // first.
        engine::Ref<PopupUI> self(this);
        auto done = [self] {
            if (self) self->DidShowContent();
        };
        switch (animate) {
            case PopUpAnimate::SLIDEDOWN:
                // The window is put at its starting point before the tween begins: with the
                // defaults it goes from y 2500 to 0 in 0.3 seconds, and the close takes it back to
                // 2500.
                SetLocalY(_moveY);
                Unscaled(PopupTween::moveLocalY(w, 0, animateTime)).setOnComplete(done);
                break;
            case PopUpAnimate::SLIDERIGHT:
                SetLocalX(-_moveX);
                Unscaled(PopupTween::moveLocalX(w, 0, animateTime)).setOnComplete(done);
                break;
            case PopUpAnimate::SLIDELEFT:
                SetLocalX(_moveX);
                Unscaled(PopupTween::moveLocalX(w, 0, animateTime)).setOnComplete(done);
                break;
            case PopUpAnimate::SCALEUP:
                w->transform()->SetLocalScale({0, 0, 0});
                Unscaled(PopupTween::scale(w, {1, 1, 1}, animateTime)).setOnComplete(done);
                break;
            case PopUpAnimate::SCALEDOWN:
                w->transform()->SetLocalScale({10, 10, 1});
                Unscaled(PopupTween::scale(w, {1, 1, 1}, animateTime)).setOnComplete(done);
                break;
            case PopUpAnimate::FADEIN:
                if (fadeGround) {
                    // An opaque black cover clears to reveal the window; the close brings the
                    // cover back to alpha 1.
                    fadeGround->SetColor(engine::Color(0, 0, 0, 1));
                    Unscaled(FadeTo(0));
                }
                break;
            default:
                break;
        }
    }

    void HideContent() {
        using engine::PopupTween;
        // Stops an entrance still under way, or two tweens would drive the window in opposite
        // directions.
        CancelOwnTweens();
        engine::Ref<PopupUI> self(this);
        auto finish = [self] {
            if (self) self->OnAnimationCloseFinish();
        };
        engine::GameObject* w = window.get();
        // With no window there is nothing to animate, but the popup must still finish closing.
        if (!w) {
            OnAnimationCloseFinish();
            return;
        }
        switch (animate) {
            case PopUpAnimate::SLIDEDOWN:
                Unscaled(PopupTween::moveLocalY(w, _moveY, animateTime)).setOnComplete(finish);
                break;
            case PopUpAnimate::SLIDERIGHT:
                Unscaled(PopupTween::moveLocalX(w, -_moveX, animateTime)).setOnComplete(finish);
                break;
            case PopUpAnimate::SLIDELEFT:
                Unscaled(PopupTween::moveLocalX(w, _moveX, animateTime)).setOnComplete(finish);
                break;
            case PopUpAnimate::SCALEUP:
                Unscaled(PopupTween::scale(w, {0, 0, 0}, animateTime)).setOnComplete(finish);
                break;
            case PopUpAnimate::SCALEDOWN:
                Unscaled(PopupTween::scale(w, {10, 10, 10}, animateTime)).setOnComplete(finish);
                break;
            case PopUpAnimate::FADEIN:
                if (fadeGround) {
                    Unscaled(FadeTo(1)).setOnComplete(finish);
                    break;
                }
                OnAnimationCloseFinish();  // nothing to fade: close at once
                break;
            default:
                // NONE and AUTO_CLOSE close at once; the styles without an animation of their own
                // (SCALEROTATE, FADE_SLIDE) too, so they do close.
                OnAnimationCloseFinish();
                break;
        }
    }

    bool closing_ = false;
    std::vector<int> tweens_;
};

}  // namespace Plimo::PopUp
