#pragma once
// A cleaver sweeps up and down beside a piece of meat; level with the mark it cuts across, the
// piece falls on a scale, and the scale counts up its weight.
#include <array>
#include <vector>

#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/text_mesh.h"
#include "minigames/tap_timing/move_loop.h"

class CutMeat : public MoveLoop {
  public:
    engine::Ref<engine::Rigidbody2D> rigidMeatDrop;
    engine::Ref<engine::Transform> machineCut;
    float distanceMove = 10;
    std::vector<float> valueScale;                             // kilograms by step number
    std::array<engine::Ref<engine::GameObject>, 3> meat;       // Left, Right, Middle
    std::array<engine::Ref<engine::Rigidbody2D>, 3> meatDrop;  // same order
    engine::Ref<engine::TextMesh> txtScaleMeatRequire;
    engine::Ref<engine::Transform> hint1, hint2;  // the cut heights for Right and Middle
    bool isDroped = false;

    static constexpr const char* kKg = "Kg";

    void Start() override;
    void CheckWinLose() override;
    void Init();
    void OnCut();
    // The weight the current step asks for; a short list gives its last entry (0 when empty).
    float RequiredWeight() const;
    // The general number format: no trailing zeros.
    static std::string FormatWeight(float kg);
};

// The scale under the meat: counts up to the step's weight when the cut piece lands on it.
class ScaleAnim : public engine::Component {
  public:
    engine::Ref<::CutMeat> cutMeat;
    engine::Ref<engine::TextMesh> txtScale;
    float valueMeasuredWeight = 3;
    float valueScale = 0;         // not read
    float valueScaleAdd = 0.01f;  // not read
    bool isRuned = false;

    static constexpr const char* kMeatTag = "Meat";

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void StartActionScale();

  private:
    engine::Routine IRunScale(float start, float value, engine::Ref<engine::TextMesh> text);
};
