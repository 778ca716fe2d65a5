#pragma once
// A time bomb with three wires cut yellow, blue, red: a pointer bar sweeps along each wire and a
// tap cuts it where the bar is; a cut outside the wire's safe mark, or the clock running out,
// sets the bomb off.
#include <array>
#include <vector>

#include "core/game_prepare.h"
#include "engine/render/text_mesh.h"
#include "minigames/own_sweep/line_boom_anim_cut.h"

class CutLineBoom : public IGamePrepare {
  public:
    engine::Ref<engine::Transform> barPointYellow, barPointBlue, barPointRed;
    engine::Ref<engine::Transform> barCurr;
    engine::Ref<LineBoomAnimCut> lineYellowCuted, lineBlueCuted, lineRedCuted;
    std::array<engine::Ref<engine::Transform>, 3> areaPoint;  // the visible safe marks
    engine::Ref<engine::Transform> areaPointCurr;
    float speedLoopVertical = 1;
    engine::Ref<engine::Transform> boundaryLeft, boundaryRight;
    bool isWin = false;
    bool isRunPassRed = false, isRunPassYellow = false, isRunPassBlue = false;
    std::array<float, 3> distanceMatch{0.3f, 0.3f, 0.3f};  // by mark
    std::vector<float> distanceMatchSort;                  // by wire: yellow, blue, red
    float paramDistanceCurr = 0;
    float currDistance = 0;
    int secondCountDown = 30;
    int timeRemaing = 30;
    engine::Ref<engine::TextMesh> txtCountDown;
    engine::Ease curve = engine::Ease::InOutSine;
    std::array<engine::Ref<engine::Transform>, 3> listPosSafeArea;  // by wire
    std::vector<int> indexSortSafeAre;
    engine::Ref<BoomBumzz> boomBumzz;
    engine::Ref<engine::Transform> boom;
    float floatTimeCurr = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetupDifficilyLevel();
    void SetPosSafeAre(int pos1, int pos2, int pos3);
    void InitAttribute();
    void MoveLeftLoop();
    void MoveRightLoop();
    void UpdateTimeBoom(float time);
    void FormatTime(float time);
    void CheckWinLose();
    void NextLineBoom();
    void Boomzz();

  private:
    AttributeDifficultyLevel CurrentStep() const;
    void Leg(engine::Transform* boundary, bool towardsRight);
    void ShowNextBar(bool towardsRight);
    engine::Routine BoomSoon();
};
