// Bodies as the mini-games drive them: gravity, body kinds switched at run time, forces, kinematic
// moves, constraints, and the fixed step against the time scale.
#include <cmath>

#include "physics2d_fixture.h"
#include "support/engine_probe.h"

using namespace engine;
using namespace physics2d_testing;

namespace {

class Physics2DBodies : public Physics2DTest {
  protected:
    GameObject* Ground() { return Box("Ground", {0, -1}, {20, 2}); }  // top at y = 0
};

// Counts the fixed steps its object receives, so a test can compare them with the time that
// passed.
class FixedCounter : public Component {
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(Physics2DBodies, FallingBoxComesToRestOnTheGroundAndItsTransformFollows) {
    Ground();
    GameObject* box = Box("Crate", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    Seconds(0.3f);
    EXPECT_LT(Pos(box).y, 3.0f);  // the transform moves with the body
    EXPECT_LT(rb->velocity().y, -1.0f);
    Seconds(4.0f);
    // The crate is 1 high and the ground's top is at 0, so its centre comes to rest at 0.5.
    EXPECT_NEAR(Pos(box).y, 0.5f, 0.03f);
    EXPECT_NEAR(Pos(box).x, 0.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(box->transform()->eulerAngles().z, 0.0f, 0.5f);
    // A body at rest is put to sleep, which shows that it has really settled and is not just
    // moving slowly.
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(Physics2DBodies, BodyKindSwitchedMidFall) {
    Ground();
    GameObject* box = Box("Candy", {0, 5}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    Seconds(0.5f);
    float y = Pos(box).y;
    // The checks below compare against this height, so the box must already be falling for them to
    // mean something.
    ASSERT_LT(y, 5.0f);

    rb->SetBodyType(RigidbodyType2D::Static);  // frozen in mid-air
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Pos(box).y, y);
    // The switch to static also clears the speed the box had gathered.
    EXPECT_EQ(rb->velocity(), Vec2{});

    rb->SetBodyType(RigidbodyType2D::Kinematic);  // no gravity, moves only as told
    rb->SetVelocity({1, 0});
    Seconds(1.0f);
    EXPECT_NEAR(Pos(box).y, y, 1e-4f);
    // 1 unit per second for one second, starting from x = 0.
    EXPECT_NEAR(Pos(box).x, 1.0f, 0.05f);

    rb->SetIsKinematic(false);  // dynamic again: falls and lands
    Seconds(3.0f);
    // Half of the 0.5 box height above the ground's top.
    EXPECT_NEAR(Pos(box).y, 0.25f, 0.03f);
}

TEST_F(Physics2DBodies, StaticBodyWaitsUntilGravityScaleAndTypeLetItFall) {
    // The seed hangs with gravity scale 0 until the win, then falls.
    GameObject* seed = Ball("Seed", {0, 2}, 0.2f);
    auto* rb = seed->GetComponent<Rigidbody2D>();
    // The body stays dynamic; the zero scale alone holds it up.
    rb->SetGravityScale(0);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Pos(seed).y, 2.0f);
    rb->SetGravityScale(1);
    Seconds(0.5f);
    EXPECT_LT(Pos(seed).y, 1.0f);
}

TEST_F(Physics2DBodies, NoStepWhileTimeScaleIsZero) {
    GameObject* box = Box("Crate", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* counter = box->AddComponent<FixedCounter>();
    Frames(1);
    Time::SetTimeScale(0);
    Vec2 before = Pos(box);
    // Taken after the first frame, so steps that ran before the pause are not counted against it.
    int steps = counter->steps;
    Seconds(2.0f);
    EXPECT_EQ(Pos(box), before);
    EXPECT_EQ(counter->steps, steps);
    Time::SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_LT(Pos(box).y, before.y);
    // Exactly 25 steps: the two seconds spent at time scale 0 are not made up for afterwards.
    EXPECT_EQ(counter->steps, steps + 25);  // 0.5 s at 0.02 s a step
}

TEST_F(Physics2DBodies, ForcesFollowTheSetMassNotTheColliderSize) {
    struct Case {
        ForceMode2D mode;
        float mass;
        Vec2 size;
        float expected;  // velocity after one step from a push of 10
    };
    // An impulse changes the speed by push / mass: 10 / 2 = 5, whatever the size. A force also
    // counts the step time: 10 * 0.02 / 1 = 0.2, and 10 * 0.02 / 0.5 = 0.4.
    for (const Case& c : {Case{ForceMode2D::Impulse, 2.0f, {1, 1}, 5.0f},
                          Case{ForceMode2D::Impulse, 2.0f, {3, 3}, 5.0f},
                          Case{ForceMode2D::Force, 1.0f, {1, 1}, 0.2f},  // one step of 0.02 s
                          Case{ForceMode2D::Force, 0.5f, {4, 1}, 0.4f}}) {
        GameObject* g = Box("Body", {0, 0}, c.size, RigidbodyType2D::Dynamic);
        auto* rb = g->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetMass(c.mass);
        rb->AddForce({10, 0}, c.mode);
        // Lines the fixed step up with the frames, so that the 0.02 s frame below runs exactly one
        // step. An extra step would double the result of the Force cases.
        engine::EngineProbe::RestartFixedStep(eng());
        Frames(1, 0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "mass " << c.mass;
        rb->AddTorque(1, ForceMode2D::Impulse);
        EXPECT_GT(rb->angularVelocity(), 0.0f);  // counter-clockwise, degrees per second
        // Removed at once, because the next case puts its body in the same place and the two would
        // collide.
        DestroyImmediate(g);
    }
}

TEST_F(Physics2DBodies, ConstraintsFreezeAxesAndRotation) {
    GameObject* g = Box("Prince", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = g->GetComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX |
                       RigidbodyConstraints2D::FreezeRotation);
    // Without the frozen axis this impulse would carry the box off along x, and the torque below
    // would turn it.
    rb->AddForce({5, 0}, ForceMode2D::Impulse);
    rb->AddTorque(5, ForceMode2D::Impulse);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Pos(g).x, 0.0f);
    EXPECT_LT(Pos(g).y, 2.0f);  // y still free
    EXPECT_NEAR(g->transform()->eulerAngles().z, 0.0f, 1e-3f);
    // The box is falling at this point, so an unchanged height shows that its speed is stopped as
    // well.
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);  // freezes in mid-air
    float y = Pos(g).y;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Pos(g).y, y);
}

TEST_F(Physics2DBodies, KinematicMovePositionInTheFixedStepPushesWhatIsInTheWay) {
    class Mover : public Component {
      public:
        Rigidbody2D* rb = nullptr;
        void FixedUpdate() override {
            // Inside a fixed step deltaTime is the step length, so each step asks for 20 * 0.02 =
            // 0.4 units upwards.
            rb->MovePosition(rb->position() + Vec2{0, 1} * 20.0f * Time::deltaTime());
        }
    };
    GameObject* knife = Box("Knife", {0, -3}, {0.2f, 1}, RigidbodyType2D::Kinematic);
    auto* mover = knife->AddComponent<Mover>();
    mover->rb = knife->GetComponent<Rigidbody2D>();
    GameObject* crate = Box("Crate", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    // Without gravity the crate stays where it is until the knife reaches it.
    crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Frames(1);  // the mover starts
    // Read after the first frame, which may already have moved the knife.
    float y0 = Pos(knife).y;
    engine::EngineProbe::RestartFixedStep(eng());
    Frames(5, 0.02f);
    EXPECT_NEAR(Pos(knife).y, y0 + 5 * 0.4f, 1e-4f);  // exactly where it was sent
    EXPECT_EQ(mover->rb->velocity(), Vec2{});         // no velocity left outside the step
    // The knife's top starts at -2.5 and the crate's underside is at -0.5, a gap of 2 units. The
    // first five steps cover 5 * 0.4 = 2, so it is these five that do the pushing.
    Frames(5, 0.02f);
    EXPECT_GT(Pos(crate).y, 0.5f);  // pushed up
}

TEST_F(Physics2DBodies, TransformMovesTeleportTheBody) {
    GameObject* g = Box("Hook", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = g->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    // Written to the transform, not the body; the body has taken over position and angle by the
    // time the two frames are done.
    g->transform()->SetPosition({3, 4, 0});
    g->transform()->SetEulerAngles({0, 0, 90});
    Frames(2);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
    rb->SetPosition({-1, 0});
    // In the other direction no frame is needed: the transform shows the body's new position at
    // once.
    EXPECT_FLOAT_EQ(Pos(g).x, -1.0f);
}

TEST_F(Physics2DBodies, ReactivatedPooledBodyStartsAtRestWhereItIsPlaced) {
    GameObject* pen = Box("Pen", {0, 5}, {0.2f, 0.6f}, RigidbodyType2D::Dynamic);
    Seconds(0.5f);
    ASSERT_LT(pen->GetComponent<Rigidbody2D>()->velocity().y, -1.0f);
    pen->SetActive(false);
    // Moved while inactive, so the body comes back at the new place without travelling there.
    pen->transform()->SetPosition({2, 5, 0});
    pen->SetActive(true);
    // Checked before a frame runs: the speed from the earlier fall is dropped by the reactivation
    // itself, not by a later step.
    EXPECT_EQ(pen->GetComponent<Rigidbody2D>()->velocity(), Vec2{});
    Frames(1);
    EXPECT_NEAR(Pos(pen).x, 2.0f, 1e-5f);
    EXPECT_GT(Pos(pen).y, 4.9f);
}

TEST_F(Physics2DBodies, ChildColliderMovesWithItsParentsBody) {
    GameObject* claw = Box("Claw", {0, 2}, {1, 0.2f}, RigidbodyType2D::Dynamic);
    GameObject* arm = GameObject::Create("Arm", claw->transform());
    arm->transform()->SetLocalPosition({0, -1, 0});
    arm->AddComponent<BoxCollider2D>()->SetSize({0.2f, 1});
    // The arm has no body of its own, so its collider belongs to the body on its parent.
    EXPECT_EQ(arm->GetComponent<BoxCollider2D>()->attachedRigidbody(),
              claw->GetComponent<Rigidbody2D>());
    Seconds(0.5f);
    // The arm hangs 1 unit below the claw, and its collider must keep that distance while the claw
    // falls.
    EXPECT_NEAR(arm->GetComponent<BoxCollider2D>()->bounds().center.y, Pos(claw).y - 1, 1e-3f);
    // The body leaves: the arm is a static collider of its own and stays where it is.
    Vec2 armAt = Pos(arm);
    // Removes the body component alone; the claw object and its child arm live on.
    DestroyImmediate(claw->GetComponent<Rigidbody2D>());
    EXPECT_EQ(arm->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    Seconds(0.5f);
    EXPECT_NEAR(Pos(arm).y, armAt.y, 1e-5f);
}

TEST_F(Physics2DBodies, SameInputsGiveTheSameRun) {
    auto run = [this] {
        // Both runs start from a new engine, so nothing left over from the first can change the
        // second.
        RestartEngine();
        Ground();
        std::vector<GameObject*> boxes;
        // Three columns at x = -0.7, 0 and 0.7, with each box 0.9 higher than the one before. For
        // i = 4 that is x = 0 and y = 1 + 3.6 = 4.6.
        for (int i = 0; i < 12; ++i)
            boxes.push_back(Box("B", {float(i % 3) * 0.7f - 0.7f, 1.0f + float(i) * 0.9f},
                                {0.6f, 0.6f}, RigidbodyType2D::Dynamic));
        Seconds(3.0f);
        std::vector<float> out;
        for (GameObject* b : boxes) {
            out.push_back(Pos(b).x);
            out.push_back(Pos(b).y);
            out.push_back(b->transform()->eulerAngles().z);
        }
        return out;
    };
    // Compares 36 floats, three for each of the 12 boxes, with no tolerance: the same inputs must
    // give exactly the same numbers, even after many collisions.
    EXPECT_EQ(run(), run());
}

TEST_F(Physics2DBodies, HingeJointKeepsItsBodyWithinTheLimits) {
    GameObject* rod = Box("Rod", {1, 0}, {2, 0.2f}, RigidbodyType2D::Dynamic);
    auto* hinge = rod->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});  // pinned to the world at (0, 0)
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    Seconds(2.0f);
    EXPECT_NEAR(hinge->connectedAnchor().x, 0.0f, 1e-5f);
    // Allows one degree beyond the limit, as the joint may give a little under the rod's weight.
    EXPECT_GE(hinge->jointAngle(), -31.0f);
    EXPECT_NEAR(hinge->jointAngle(), -30.0f, 1.5f);  // swung down to the lower limit
    // The rod's pinned end in world coordinates: the rod may swing, but this point has to stay at
    // the origin.
    Vec3 pin = rod->transform()->TransformPoint({-1, 0, 0});
    EXPECT_NEAR(pin.x, 0.0f, 0.02f);
    EXPECT_NEAR(pin.y, 0.0f, 0.02f);
    hinge->SetUseLimits(false);
    // True as soon as the angle passes -60, twice the old limit; false if two seconds go by first.
    EXPECT_TRUE(
        eng().StepUntil([&] { return hinge->jointAngle() < -60.0f; }, 2.0f));  // swings free
}

}  // namespace
