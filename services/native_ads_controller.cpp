/*
 * Keeps the list of native-ad cards and decides whether they may show. Cards come in through Add
 * and leave through Remove, and both also sweep out references whose card is gone. CardsAllowed
 * joins the ads-removed state with the remote switch; Start applies the same test once, to the
 * cards listed by then.
 */
#include "services/native_ads_controller.h"

#include <algorithm>

#include "engine/storage/save_store.h"
#include "services/ads_manager.h"
#include "services/native_ads_ui.h"
#include "services/remote_config_control.h"

using namespace engine;

namespace {
constexpr const char* kRemoveAdsLog = "Remove ads";
constexpr const char* kNativeSwitchLog = "&&Native On OFF ";
const char* Word(bool b) {
    return b ? "True" : "False";
}
// The saved switch counts before the services object is there.
bool Removed() {
    AdsManager* ads = AdsManager::Instance();
    return ads ? ads->IsRemoveAds() : SaveStore::Load<bool>(AdsManager::kIsRemoveAds, false);
}
bool SwitchOn() {
    return RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::native_ad_on_off).AsBool();
}
}  // namespace

bool NativeAdsController::CardsAllowed() {
    return !Removed() && SwitchOn();
}

void NativeAdsController::Start() {
    // Both values are read before the test because the log line reports each of them.
    const bool removed = Removed(), on = SwitchOn();
    if (!removed && on) return;
    Log::Info(std::string(kRemoveAdsLog) + Word(removed) + kNativeSwitchLog + Word(on));
    for (auto& card : listNatives)
        if (NativeAdsUI* c = card.get()) c->gameObject()->SetActive(false);
}

void NativeAdsController::SetInteractiveNative(bool isActive) {
    for (auto& card : listNatives)
        if (NativeAdsUI* c = card.get()) c->SetupActiveInteractive(isActive);
}

// Duplicates are not checked: a card added twice is listed twice, and one Remove takes out both
// entries.
void NativeAdsController::Add(NativeAdsUI* card) {
    std::erase_if(listNatives, [](const Ref<NativeAdsUI>& r) { return !r; });
    listNatives.push_back(card);
}

void NativeAdsController::Remove(NativeAdsUI* card) {
    std::erase_if(listNatives, [card](const Ref<NativeAdsUI>& r) { return !r || r.get() == card; });
}
