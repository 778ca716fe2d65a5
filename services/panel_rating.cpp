/*
 * Decides whether the rating popup is due, and opens and closes it. The level overload filters
 * first, then hands over to the other, which stops at a saved rating.
 */
#include "services/panel_rating.h"

#include "engine/storage/save_store.h"
#include "services/remote_config_control.h"

using engine::SaveStore;

bool PanelRating::IsRated() const {
    return SaveStore::Load<bool>(kIsRatedKey, false);
}
void PanelRating::SetIsRated(bool v) {
    SaveStore::Save<bool>(kIsRatedKey, v);
}
bool PanelRating::IsCallShowRate() {
    return SaveStore::Load<bool>(kIsCallShowRateKey, false);
}
void PanelRating::SetIsCallShowRate(bool v) {
    SaveStore::Save<bool>(kIsCallShowRateKey, v);
}

bool PanelRating::ShowIfSatisfiedCondition(int level, bool isShowImmediate) {
    // With a remote value of 5, level 4 leaves here before the call flag is saved; level 5 goes
    // on.
    if (level < RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::level_show_rate).AsLong())
        return false;
    return ShowIfSatisfiedCondition(isShowImmediate);
}

bool PanelRating::ShowIfSatisfiedCondition(bool isShowImmediate) {
    SetIsCallShowRate(true);
    if (IsRated()) return false;
    if (isShowImmediate) Show();
    // True means the popup is due, even if isShowImmediate was false and nothing opened.
    return true;
}

void PanelRating::Show() {
    _isShow = true;
    ++shownCount;
    gameObject()->SetActive(true);
}

void PanelRating::Hide() {
    _isShow = false;
    gameObject()->SetActive(false);
}
