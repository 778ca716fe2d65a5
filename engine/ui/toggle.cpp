/*
 * Keeps on/off switches and, through a group, turns the others off when one comes on. Changes pass
 * through Toggle::Set, which checks whether the group lets the switch go off, stores the value,
 * has the group turn off the rest, then fades the graphic and tells listeners.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool send) {
    // Set can run listeners that register or unregister toggles, which would invalidate iterators
    // into toggles_, so the loop walks a copy.
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get(); t && t != on && t->isOn()) t->Set(false, send);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool send) {
    bool old = allowSwitchOff_;
    // Set refuses to turn off the last toggle that is on, so that rule is lifted for the loop and
    // restored afterwards.
    allowSwitchOff_ = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) t->Set(false, send);
    allowSwitchOff_ = old;
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    if (g) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    if (!on && isOn_ && g && g->isActiveAndEnabled() && !g->allowSwitchOff()) {
        // The last toggle that is on in a group stays on.
        bool other = false;
        for (Toggle* t : g->ActiveToggles())
            other = other || t != this;
        if (!other) return;
    }
    if (on == isOn_) return;
    // Stored before the group is told, because Set on the others looks for another active toggle.
    // With A on and B clicked, B already counts as on when A is asked to go off, so A may.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace engine::ui
