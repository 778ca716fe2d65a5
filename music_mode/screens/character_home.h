#pragma once
// The band on the music mode's home: four characters playing four different random sounds
// together, bar after bar, silent while the mode's music switch is off.
#include <any>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "music_mode/bobzi_database.h"
#include "music_mode/character.h"

class CharacterHome : public engine::Component {
  public:
    static constexpr float kBarSeconds = 4.785f;
    static constexpr int kBand = 4;
    static constexpr const char* kTooFewSounds = "CharacterHome: fewer sounds than characters";

    std::vector<engine::Ref<Character>> characters;
    std::vector<BobziDatabasePtr> bobziDatabases;
    std::vector<int> intKeys{0, 1, 2, 3, 4};

    // Distinct values of min..max in the first `count` entries of intKeys (fewer when the range
    // is shorter); intKeys keeps room for every character.
    void GenerateUniqueRandomNumbers(int min, int max, int count);
    void OnClickTurnMusic(const std::any& = {});
    void OnCharacterPlayDone(const std::any& = {});
    bool AllAudioSourcesLoopFinished() const;
    void PlayAll();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::AudioTimelinePtr timeline_;
};
