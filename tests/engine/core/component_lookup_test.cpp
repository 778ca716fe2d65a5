// Finding components by class: a base class, an interface mixed in after the base, a class the
// object lacks, and the same questions asked again for objects built differently.
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
class Hittable {
  public:
    virtual ~Hittable() = default;
    virtual int Hits() const = 0;
};
class Shape : public Component {
  public:
    int sides = 0;
};
class Box : public Shape, public Hittable {
  public:
    int Hits() const override { return 7; }
};
class Ball : public Component, public Hittable {
  public:
    double weight = 1;
    int Hits() const override { return 3; }
};
class Unused : public Component {};
class ComponentLookup : public EngineTest {};
}  // namespace

TEST_F(ComponentLookup, ComponentsAreFoundByTheirClassAnyBaseAndAnyInterface) {
    for (int round = 0; round < 2; ++round) {  // the second round answers from what was learnt
        SCOPED_TRACE(round);
        auto* a = GameObject::Create("A");
        Ball* ball = a->AddComponent<Ball>();
        Box* box = a->AddComponent<Box>();
        box->sides = 4;
        EXPECT_EQ(a->GetComponent<Box>(), box);
        EXPECT_EQ(a->GetComponent<Shape>(), box);
        EXPECT_EQ(a->GetComponent<Ball>(), ball);
        ASSERT_NE(a->GetComponent<Hittable>(), nullptr);
        EXPECT_EQ(a->GetComponent<Hittable>()->Hits(), 3);  // the first one added
        std::vector<Hittable*> all = a->GetComponents<Hittable>();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1], static_cast<Hittable*>(box));
        EXPECT_EQ(all[1]->Hits(), 7);
        EXPECT_EQ(a->GetComponent<Unused>(), nullptr);
        EXPECT_EQ(FindObjectOfType<Shape>(), box);
        Destroy(a);
        Frames(1);
    }
}
