#pragma once
// The stage's bar clock and its spots. Bars are counted in sample frames of one audio timeline:
// the first two sounds start at once (restarting what plays), later ones wait for the bar end,
// and every join starts on the very frame of its bar. At time scale 0 the timeline, and with it
// every source of the stage, stands still; it goes on from the same frame.
#include <any>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/singleton.h"
#include "music_mode/character.h"

namespace BobzyMode {

class CharacterManager : public SingletonMonoBehavier<CharacterManager> {
  public:
    static constexpr const char* kLevelComplete = "level_complete";
    static constexpr const char* kStageVolume = "StageVolume";

    engine::Ref<engine::GraphicRaycaster> GraphicRaycaster;
    int targetLayer = -1;  // every layer
    std::vector<engine::Ref<Character>> characters;
    float durationPlay = 4.8f;
    std::vector<engine::Ref<Character>> futurePlay;
    std::vector<engine::Ref<Character>> currentPlay;
    // The fill clock runs while this is set (it follows the bar clock, never a timer of its own).
    bool disposableLoop = false;
    float currentTime = 0;
    float configPosCharControl = 2.6f;
    bool isFocusGlobal = false;
    int IgoreAdsItem = 1;
    engine::Ref<Character> targetCharacter;
    engine::Ref<Character> SetttingUICharater;
    int idOld = 0;

    // The stage's manager if there is one (no log when there is none).
    static CharacterManager* Existing() { return instance ? instance.get() : nullptr; }

    void OnSelectBobzi(const std::any& data);
    void OnCharacterPlayDone(const std::any& data);
    void PlayAll();
    void AddCurrenPlay(Character* c);
    bool AllAudioSourcesLoopFinished() const;
    Character* GetCharacterIsNotPlay() const;
    int GetCharacterIndexIsNotPlay() const;
    bool AllCharacterPlayAll() const;
    bool CheckHaveItemPlay() const { return !currentPlay.empty(); }
    void SetTargetCharacter(Character* c);
    void RemoveTargetSound();
    void RemoveTargetBtnPanel(Character* c);
    void ResetAll();
    void CheckResetFill();
    void ResumePlay();
    void ResumePlayIgornStats();
    bool ListenTarget(bool isGlobal);
    void MuteTarget();
    void UnmuteAll();
    void OnClickTurnMusic();
    void SetInteracCharacters(bool on);
    Character* GetCharacter(int id) const;
    Character* CurrentCharacterTarget() const { return targetCharacter.get(); }
    int CurrentIndexTarget() const;
    engine::Vec3 MousePos() const;

    // The bar clock.
    const engine::AudioTimelinePtr& Timeline() const { return timeline_; }
    int64_t BarFrames() const;
    // The frame the sounding loops' bars began on (the last time they were all started).
    int64_t BarOrigin() const { return barOrigin_; }
    // Ends every bar due by the timeline's frame `now`, in frame order across the spots.
    void DriveBars(int64_t now);
    // The fill of the running bar, 0..1 (0 while nothing plays).
    float Fill() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void PlayAll(int64_t startFrame);
    void OnTurnMusicTopic(const std::any& data);
    bool OverInterface(engine::Vec2 screen) const;
    void HandleTap();
    void ShowFill();
    void EndFillTick();
    static void Remove(std::vector<engine::Ref<Character>>& list, Character* c);
    static bool Contains(const std::vector<engine::Ref<Character>>& list, Character* c);

    engine::AudioTimelinePtr timeline_;
    engine::AudioMixerPtr stageMixer_;
    int64_t barOrigin_ = 0;
    int64_t boundary_ = -1;  // the bar end being handled, while DriveBars runs
};

}  // namespace BobzyMode
