/*
 * Deals random sounds to a band's characters and keeps their loops in step. Start hands out the
 * sounds and one shared timeline; finished characters report through the observer, and once no
 * active one is still playing, PlayAll starts them again together. Music changes arrive through a
 * second observer, held only while this component is enabled.
 */
#include "music_mode/screens/character_home.h"

#include <algorithm>

#include "app/music_manager.h"
#include "engine/core/random.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"

using namespace engine;
using CorvaBase::DesignPattern::CallBackObserver;
using CorvaBase::DesignPattern::Observer;

// Draws without replacement: each value taken is erased from `left`, so the drawn keys differ.
// With 3 values, 5 places and a count of 5, the count falls to 3 and the result may be 2, 0, 1, 3,
// 4, the last two keeping their own index. An empty range (max below min) draws nothing.
void CharacterHome::GenerateUniqueRandomNumbers(int min, int max, int count) {
    std::vector<int> left;
    for (int v = min; v <= max; ++v)
        left.push_back(v);
    const int n = std::max<int>(5, int(characters.size()));
    intKeys.resize(n);
    for (int i = 0; i < n; ++i)
        intKeys[i] = i;
    // Never more draws than values or places.
    count = std::min({count, int(left.size()), n});
    for (int i = 0; i < count; ++i) {
        const int at = Random::Range(0, int(left.size()));
        intKeys[i] = left[at];
        left.erase(left.begin() + at);
    }
}

void CharacterHome::Start() {
    Observer::Instance()->AddObserver(
        ObserverName::CharacterPlayDone,
        CallBackObserver::Of(this, &CharacterHome::OnCharacterPlayDone));
    GenerateUniqueRandomNumbers(0, int(bobziDatabases.size()) - 1, kBand);
    // One clock for the band, so that its loops start on the same frames.
    timeline_ = AudioTimeline::Create();
    const int sounds = std::min<int>(int(characters.size()), int(bobziDatabases.size()));
    if (sounds < int(characters.size())) Log::Warning(kTooFewSounds);
    for (int i = 0; i < int(characters.size()); ++i) {
        Character* c = characters[i].get();
        if (!c) continue;
        c->SetTimeline(timeline_, nullptr);
        if (i >= sounds) continue;  // this character stays silent
        const int key = intKeys[i];
        if (key >= 0 && key < int(bobziDatabases.size())) c->SetBobziDataUI(bobziDatabases[key]);
    }
    // Applies the stored setting now, since the observer only tells of later changes.
    OnClickTurnMusic();
}

void CharacterHome::OnEnable() {
    Observer::Instance()->AddObserver(ObserverName::ClickTurnMusic,
                                      CallBackObserver::Of(this, &CharacterHome::OnClickTurnMusic));
}

void CharacterHome::OnDisable() {
    Observer::Instance()->RemoveObserver(
        ObserverName::ClickTurnMusic, CallBackObserver::Of(this, &CharacterHome::OnClickTurnMusic));
}

void CharacterHome::OnDestroy() {
    Observer::Instance()->RemoveObserver(
        ObserverName::CharacterPlayDone,
        CallBackObserver::Of(this, &CharacterHome::OnCharacterPlayDone));
}

void CharacterHome::OnClickTurnMusic(const std::any&) {
    const bool on = MusicManager::musicTurn();
    for (auto& c : characters)
        if (c) c->SetACtiveAudio(on);
}

// Null and inactive characters do not hold the band back; with none active the result is true and
// PlayAll plays nothing.
bool CharacterHome::AllAudioSourcesLoopFinished() const {
    for (const auto& c : characters)
        if (c && c->CharacterIsActive() && !c->playComplete) return false;
    return true;
}

void CharacterHome::OnCharacterPlayDone(const std::any& data) {
    // Only this band's characters count.
    if (const auto* who = std::any_cast<Character*>(&data))
        if (std::none_of(characters.begin(), characters.end(),
                         [who](const Ref<Character>& c) { return c.get() == *who; }))
            return;
    if (AllAudioSourcesLoopFinished()) PlayAll();
}

void CharacterHome::PlayAll() {
    for (auto& c : characters)
        if (c && c->CharacterIsActive()) c->PlaySound(kBarSeconds);
}
