// The 3D physics as the ball, wall and shape games use it: falling bodies read by rays with their
// tags, kinematic pieces driven into walls, triggers that switch, gravity on and off.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics3d/physics.h"
#include "support/engine_probe.h"
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Runs 3D scenes of boxes and spheres and checks body motion, contact calls and ray results
// against positions worked out from the shapes. Cube makes a collider without a body and Sphere
// adds a Rigidbody, so a sphere falls unless a test turns gravity off or makes it kinematic. Log3
// records enters and exits in order together with the latest collision data. Some tests add small
// components that drive a piece or destroy the other object from inside a contact call.
class Log3 : public Component {
  public:
    std::vector<std::string> log;
    // Overwritten at each enter and left alone at exit, so it describes the newest contact begun.
    // It is meaningful once an enter has been logged.
    Collision last;
    void OnTriggerEnter(Collider* o) override {
        log.push_back("TriggerEnter:" + o->gameObject()->name);
    }
    void OnTriggerExit(Collider* o) override {
        log.push_back("TriggerExit:" + o->gameObject()->name);
    }
    void OnCollisionEnter(const Collision& c) override {
        last = c;
        log.push_back("CollisionEnter:" + c.gameObject->name);
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit:" + c.gameObject->name);
    }
    // Compares whole entries, so the other object's name must be given; a bare kind such as
    // "TriggerEnter" counts nothing.
    int Count(const std::string& e) const { return int(std::count(log.begin(), log.end(), e)); }
};

class Physics3DTest : public EngineTest {
  protected:
    GameObject* Cube(const std::string& name, Vec3 pos, Vec3 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    GameObject* Sphere(const std::string& name, Vec3 pos, float r) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<SphereCollider>()->SetRadius(r);
        g->AddComponent<Rigidbody>();
        return g;
    }
    static Vec3 Pos(GameObject* g) { return g->transform()->position(); }
};

TEST_F(Physics3DTest, FallingSphereIsFoundByADownwardRayWithItsTag) {
    Cube("Ground", {0, -0.5f, 0}, {10, 1, 10})->tag = "Ground";
    GameObject* ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    ball->tag = "Player";
    Seconds(0.4f);
    EXPECT_LT(Pos(ball).y, 2.5f);  // the transform follows the body
    // Long enough to land: the ground's top is at 0, so the centre rests at the radius, 0.5. The
    // ray from y = 10 then meets the top of the ball at 1 after 9 units.
    Seconds(3.0f);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.03f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ball->GetComponent<Collider>());
    EXPECT_TRUE(hit.transform->gameObject()->CompareTag("Player"));
    EXPECT_EQ(hit.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
    EXPECT_NEAR(hit.distance, 9.0f, 0.03f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // Beside the ball the ray finds the ground; a ray from inside the ball does not see the ball.
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit, 100));
    EXPECT_TRUE(hit.collider->CompareTag("Ground"));
    ASSERT_TRUE(Physics::Raycast(Pos(ball), {0, -1, 0}, hit));
    EXPECT_TRUE(hit.collider->CompareTag("Ground"));
    EXPECT_FALSE(Physics::Raycast(Pos(ball), {0, 0, 1}, 0.1f));  // nothing ahead within the length
    // The nearest surface is 9 units down, beyond the limit of 5.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5.0f));
}

TEST_F(Physics3DTest, KinematicPieceDrivenIntoAStaticWallReportsTheContact) {
    class Drive : public Component {
      public:
        Rigidbody* rb = nullptr;
        float dir = 1;
        void Update() override {
            // Moves 3 units a second along z through the body, scaled by frame time. rb has to be
            // assigned before the first Update.
            rb->MovePosition(rb->position() + Vec3{0, 0, dir * 3.0f * Time::deltaTime()});
        }
        // A kinematic piece is not pushed back by the wall, so turning it round here is what ends
        // the contact and brings the exit calls checked later.
        void OnCollisionEnter(const Collision&) override { dir = -1; }  // bounce back
    };
    // The near face is at 2.9 and the piece is 0.5 deep in front of its centre, so first contact
    // comes with the piece at about z = 2.4.
    GameObject* wall = Cube("Wall", {0, 0, 3}, {4, 4, 0.2f});
    wall->tag = "Wall";
    GameObject* piece = Cube("Piece", {0, 0, 0}, {1, 1, 1});
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* drive = piece->AddComponent<Drive>();
    drive->rb = rb;
    auto* pl = piece->AddComponent<Log3>();
    auto* wl = wall->AddComponent<Log3>();
    ASSERT_TRUE(eng().StepUntil([&] { return drive->dir < 0; }, 3.0f));
    EXPECT_EQ(pl->Count("CollisionEnter:Wall"), 1);
    EXPECT_EQ(wl->Count("CollisionEnter:Piece"), 1);
    EXPECT_TRUE(pl->last.gameObject->CompareTag("Wall"));
    ASSERT_GE(pl->last.contactCount(), 1);
    EXPECT_LT(pl->last.GetContact(0).normal.z, -0.9f);  // from the wall back towards the piece
    EXPECT_NEAR(Pos(piece).z, 2.4f, 0.1f);              // the wall did not stop it: it is kinematic
    // At 3 units a second the piece can travel back from 2.4 to about -0.6, well under the limit
    // of 1 checked below.
    Seconds(1.0f);
    EXPECT_EQ(pl->Count("CollisionExit:Wall"), 1);
    EXPECT_EQ(wl->Count("CollisionExit:Piece"), 1);
    EXPECT_LT(Pos(piece).z, 1.0f);
}

TEST_F(Physics3DTest, WallSwitchedToTriggerLetsThePiecePass) {
    GameObject* wall = Cube("Shape", {0, 0, 2}, {4, 4, 0.2f});
    auto* wc = wall->GetComponent<Collider>();
    GameObject* piece = Sphere("Piece", {0, 0, 0}, 0.4f);
    auto* rb = piece->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* pl = piece->AddComponent<Log3>();
    // Switched before the first step, so the pair never starts as a collision and the log can be
    // compared as exactly one trigger enter and one exit.
    wc->SetIsTrigger(true);  // the shapes match: passable
    // 120 moves of 0.05 take the piece 6 units, past the wall, which ends at z = 2.1, and beyond
    // the limit of 4.
    for (int i = 0; i < 120; ++i) {
        rb->MovePosition(rb->position() + Vec3{0, 0, 3.0f / 60});
        Frames(1);
    }
    EXPECT_EQ(pl->log, (std::vector<std::string>{"TriggerEnter:Shape", "TriggerExit:Shape"}));
    EXPECT_GT(Pos(piece).z, 4.0f);
}

TEST_F(Physics3DTest, BodyLessCollidersNeverMeetButATriggerMeetsADynamicBall) {
    GameObject* zone = Cube("Match", {0, 0, 0}, {1, 1, 1});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* wallOverlapping = Cube("Wall", {0.2f, 0, 0}, {1, 1, 1});
    auto* zl = zone->AddComponent<Log3>();
    auto* wl = wallOverlapping->AddComponent<Log3>();
    Seconds(0.5f);
    EXPECT_TRUE(zl->log.empty());
    EXPECT_TRUE(wl->log.empty());
    // The ball spans x from -0.45 to -0.35. That is inside the zone, which starts at -0.5, and
    // clear of the wall, which starts at -0.3, so the trigger is all it meets.
    GameObject* ball = Sphere("Ball", {-0.4f, 2, 0}, 0.05f);  // falls beside the wall
    auto* bl = ball->AddComponent<Log3>();
    ASSERT_TRUE(eng().StepUntil([&] { return bl->Count("TriggerEnter:Match") == 1; }, 2.0f));
    EXPECT_EQ(zl->Count("TriggerEnter:Ball"), 1);
    zone->SetActive(false);  // hidden while the ball is inside: the ball hears it end
    EXPECT_EQ(bl->log.back(), "TriggerExit:Match");
    // The object that was switched off does not hear the end itself.
    EXPECT_EQ(zl->Count("TriggerExit:Ball"), 0);
}

TEST_F(Physics3DTest, GravityForcesAndKinematicRelease) {
    GameObject* g = Sphere("Half", {0, 0, 0}, 0.25f);
    auto* rb = g->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(2);
    Seconds(0.5f);
    // Exact comparison is intended: with gravity off and no push, the body must not drift at all.
    EXPECT_EQ(Pos(g), Vec3{});
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step from a push of 10 on mass 2
    };
    // With mass 2 and a step of 0.02 s, Impulse gives 10 / 2 = 5 and Force 10 / 2 * 0.02 = 0.1.
    // VelocityChange and Acceleration leave mass out: 10, and 10 * 0.02 = 0.2.
    for (const Case& c : {Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f},
                          Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f}}) {
        rb->SetVelocity({});
        rb->AddForce({10, 0, 0}, c.mode);
        // The expected speeds hold for exactly one step of 0.02 s, so time left over from earlier
        // frames must not add or shift a step.
        engine::EngineProbe::RestartFixedStep(eng());
        Frames(1, 0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << int(c.mode);
    }
    // Kinematic until the cut, then free with a push and a spin.
    rb->SetVelocity({});
    rb->SetIsKinematic(true);
    // A force on a kinematic body must not move it, which the two positions taken 0.2 s apart
    // confirm. The push is given again after the release.
    rb->AddForce({400, 800, 0});
    Seconds(0.2f);
    Vec3 held = Pos(g);
    Seconds(0.2f);
    EXPECT_EQ(Pos(g), held);
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->AddForce({400, 800, 0});
    rb->AddTorque({0, 0, 100});
    Seconds(0.1f);
    EXPECT_GT(Pos(g).y, held.y);
    EXPECT_GT(Pos(g).x, held.x);
    EXPECT_GT(rb->angularVelocity().z, 0.0f);
}

TEST_F(Physics3DTest, ZeroedVelocityAndGravityOffHoldsTheBallWhereATweenPutsIt) {
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.05f);
    auto* rb = ball->GetComponent<Rigidbody>();
    Seconds(0.3f);
    // The ball has been falling for 0.3 s. Turning gravity off stops further acceleration but not
    // the speed already gained, so that is cleared as well.
    rb->SetVelocity({});
    rb->SetUseGravity(false);
    for (int i = 1; i <= 18; ++i) {  // a 0.3 s tween up to y = 0.2
        ball->transform()->SetPosition({0, 0.2f * float(i) / 18, 0});
        Frames(1);
    }
    // Writing the transform must not leave the body with a speed. Any drift in this half second
    // would show in the tight tolerance below.
    Seconds(0.5f);
    EXPECT_NEAR(Pos(ball).y, 0.2f, 1e-4f);
    rb->SetUseGravity(true);
    Seconds(0.2f);
    EXPECT_LT(Pos(ball).y, 0.1f);
}

TEST_F(Physics3DTest, RayOptionsAndDestroyedTargets) {
    // The front faces are at 1.75 for Candy and 3.75 for Wall, so Candy hides the wall until
    // triggers are ignored.
    GameObject* zone = Cube("Candy", {0, 0, 2}, {1, 1, 0.5f});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* wall = Cube("Wall", {0, 0, 4}, {1, 1, 0.5f});
    wall->layer = 9;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Candy");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
    EXPECT_NEAR(hit.distance, 3.75f, 1e-3f);
    // The mask takes out the wall's layer 9 and Ignore takes out the trigger, so nothing is left
    // to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1 << 9),
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
    Destroy(zone);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(),
              1u);  // waiting for the end of the frame counts as gone
    wall->GetComponent<Collider>()->SetEnabled(false);
    // Candy is already marked for destruction and the wall's collider is off, so the ray comes
    // back empty.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(Physics3DTest, HandlerThatDestroysTheOtherIsSafe) {
    class Smash : public Component {
      public:
        bool immediate = false;
        void OnCollisionEnter(const Collision& c) override {
            // Leaves the ground alone, which the ball has to land on afterwards.
            if (c.gameObject->name != "Brick") return;
            if (immediate)
                DestroyImmediate(c.gameObject);
            else
                Destroy(c.gameObject);
        }
    };
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        RestartEngine();
        GameObject* ball = Sphere("Ball", {0, 2, 0}, 0.25f);  // made first: told first
        auto* bl = ball->AddComponent<Log3>();
        ball->AddComponent<Smash>()->immediate = immediate;
        GameObject* brick = Cube("Brick", {0, 0, 0}, {1, 1, 1});
        // Held as a Ref because the brick takes its log with it. The wait below ends when this
        // turns false, which covers both the immediate and the delayed destruction.
        Ref<Log3> brl = brick->AddComponent<Log3>();
        Cube("Ground", {0, -2, 0}, {10, 1, 10});
        ASSERT_TRUE(eng().StepUntil([&] { return !brl; }, 2.0f));
        EXPECT_EQ(bl->Count("CollisionEnter:Brick"), 1);
        // The exit entry carries the brick's name, so the name could still be read when the call
        // was made.
        EXPECT_EQ(bl->Count("CollisionExit:Brick"), 1);
        Seconds(2.0f);
        // The brick's top was at 0.5 and the ground's is at -1.5; reaching the ground shows that
        // no shape was left behind to hold the ball up.
        EXPECT_EQ(bl->Count("CollisionEnter:Ground"), 1);
    }
}

}  // namespace
