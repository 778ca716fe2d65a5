// Queries as the games use them: first-hit rays to read a tag, overlap lists at socket points,
// circle casts, layer masks and trigger switches, and picking the collider under a finger.
#include "physics2d_fixture.h"

using namespace engine;
using namespace physics2d_testing;

namespace {

// Places colliders at known positions and checks what rays, overlaps, circle casts and point picks
// report about them. Most checks depend on which collider comes first: overlap lists follow
// creation order, ray lists follow distance, and picking follows depth. Layers, trigger options,
// and disabled or inactive objects then narrow the same scenes. The queries mostly run straight
// after the scene is built or changed, with no frame in between.
class Physics2DQueries : public Physics2DTest {};

// Keeps the order of the list, so comparing names checks the order as well as the contents.
std::vector<std::string> Names(const std::vector<Collider2D*>& v) {
    std::vector<std::string> out;
    for (Collider2D* c : v)
        out.push_back(c->gameObject()->name);
    return out;
}

TEST_F(Physics2DQueries, CircleOverlapListsCollidersInCreationOrder) {
    // Made in an order unrelated to their place, their size or their kind.
    Box("Far", {2, 0}, {1, 1});
    // The near edges lie inside the 0.2 circle by small margins: Plug3 is about 0.17 away, Plug1
    // 0.15 and Plug2 0.18. Far starts 1.5 away and must be missing.
    Ball("Plug3", {0.25f, 0.1f}, 0.1f, std::nullopt);
    Box("Plug1", {-0.25f, 0}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic);
    Box("Socket", {0, 0}, {3, 0.1f}, std::nullopt, true);
    Ball("Plug2", {0, 0.28f}, 0.1f, std::nullopt);
    GameObject* hidden = Box("Hidden", {0, 0}, {0.5f, 0.5f});
    hidden->layer = 8;

    auto all = Physics2D::OverlapCircleAll({0, 0}, 0.2f);
    EXPECT_EQ(Names(all),
              (std::vector<std::string>{"Plug3", "Plug1", "Socket", "Plug2", "Hidden"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.2f)->gameObject()->name, "Plug3");
    // The same list after a step and again later: it does not depend on the world's history.
    Frames(3);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.2f)), Names(all));

    // Clearing bit 8 drops Hidden, and Ignore drops the trigger Socket, which leaves the three
    // plugs.
    int notHidden = Physics2D::DefaultRaycastLayers & ~(1 << 8);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.2f, notHidden,
                                                QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Plug3", "Plug1", "Plug2"}));
    // The global switch applies to calls that leave the trigger option out. The explicit Collide
    // in the second call overrides it, so Socket returns and the count goes from 3 to 4.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.2f, notHidden).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.2f, notHidden, QueryTriggerInteraction::Collide)
                  .size(),
              4u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({5, 5}, 0.2f).empty());
}

// Along the ray the faces stand at 1.5 for Near, 3 for Zone, 4.5 for Match and 7.5 for Body.
// Switching off the nearest one each time reveals the next.
TEST_F(Physics2DQueries, RaySkipsDisabledAndInactiveCollidersAndReportsTheHit) {
    GameObject* nearWall = Box("Near", {2, 0}, {1, 4});
    GameObject* zone = Box("Zone", {3.5f, 0}, {1, 4}, std::nullopt, true);
    GameObject* match = Box("Match", {5, 0}, {1, 4});
    match->tag = "Match";
    GameObject* body = Box("Body", {8, 0}, {1, 1}, RigidbodyType2D::Kinematic);

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), nearWall);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    nearWall->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), zone);
    hit = Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::Infinity, Physics2D::DefaultRaycastLayers,
                             QueryTriggerInteraction::Ignore);
    EXPECT_TRUE(hit.transform->gameObject()->CompareTag("Match"));
    EXPECT_EQ(hit.fraction, 0.0f);  // an unlimited ray has no fraction

    zone->SetActive(false);
    match->SetActive(false);
    // The direction has length 2 but the limit is still 10 world units: the hit at 7.5 gives the
    // fraction 0.75.
    hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_NEAR(hit.fraction, 0.75f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 7));  // too short

    nearWall->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), nearWall);
}

// B is made before A although it is farther away, so creation order would give the wrong list.
TEST_F(Physics2DQueries, RaycastAllIsSortedAndARayFromInsideHitsAtZero) {
    Box("B", {4, 0}, {1, 1});
    Box("A", {2, 0}, {1, 1});
    Ball("C", {6, 0}, 0.5f, std::nullopt);
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "A");
    EXPECT_EQ(all[1].collider->gameObject()->name, "B");
    EXPECT_EQ(all[2].collider->gameObject()->name, "C");
    EXPECT_NEAR(all[2].distance, 5.5f, 1e-3f);

    RaycastHit2D inside = Physics2D::Raycast({2, 0}, {1, 0});
    EXPECT_EQ(inside.collider->gameObject()->name, "A");
    EXPECT_EQ(inside.distance, 0.0f);
    // With this off, the box around the starting point is passed over and the ray goes on to B.
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}).collider->gameObject()->name, "B");
}

TEST_F(Physics2DQueries, QueriesSeeTransformMovesMadeThisFrame) {
    GameObject* g = Box("Player", {0, 5}, {1, 1});
    g->tag = "Player";
    // No frame runs between the move and the ray. A query that used the old place would hit at 4.5
    // instead of 9.5.
    g->transform()->SetPosition({0, 10, 0});
    RaycastHit2D hit = Physics2D::Raycast({0, 0.26f}, {0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 9.5f, 1e-4f);
    EXPECT_TRUE(hit.collider->CompareTag("Player"));
}

TEST_F(Physics2DQueries, CircleCastFindsTheFirstContactAndZeroLengthListsOverlaps) {
    Box("Ground", {0, -1}, {10, 2});
    Box("Post", {3, 1}, {0.5f, 2});
    // A circle of radius 0.5 starting at y = 5 touches the ground's top at 0 after 4.5 units. The
    // centroid is where its centre stops, 0.5, while the point lies on the surface.
    RaycastHit2D down = Physics2D::CircleCast({0, 5}, 0.5f, {0, -1}, 10);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->gameObject()->name, "Ground");
    EXPECT_NEAR(down.distance, 4.5f, 0.03f);
    EXPECT_NEAR(down.centroid.y, 0.5f, 0.03f);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(down.point.y, 0.0f, 0.03f);

    // The circle reaches down to -0.05, so it overlaps the ground at distance 0. The post's near
    // face is at 2.75, and the radius of 0.25 makes the distance 2.5.
    auto side = Physics2D::CircleCastAll({0, 0.2f}, 0.25f, {1, 0}, 10);
    ASSERT_EQ(side.size(), 2u);  // touching the ground at the start, then the post
    EXPECT_EQ(side[0].collider->gameObject()->name, "Ground");
    EXPECT_EQ(side[0].distance, 0.0f);
    EXPECT_EQ(side[1].collider->gameObject()->name, "Post");
    EXPECT_NEAR(side[1].distance, 2.5f, 0.03f);

    // Length 0 turns the cast into an overlap test. This circle dips into the ground and lies
    // within the post's width; the next one hangs clear of both.
    EXPECT_EQ(Physics2D::CircleCastAll({3, 0.1f}, 0.2f, {1, 0}, 0).size(), 2u);  // a crowded spot
    EXPECT_EQ(Physics2D::CircleCastAll({0, 2}, 0.2f, {1, 0}, 0).size(), 0u);
}

TEST_F(Physics2DQueries, PointQueriesAndColliderHelpers) {
    GameObject* box = Box("Tile", {1, 1}, {2, 2});
    // Scale 2 in x stretches the width from 2 to 4 and the offset from 0.5 to 1, so the box covers
    // x from 0 to 4 and y from 0 to 2. The point checks sit 0.1 to either side of those ends.
    box->transform()->SetLocalScale({2, 1, 1});
    auto* c = box->GetComponent<BoxCollider2D>();
    c->SetOffset({0.5f, 0});
    Bounds b = c->bounds();
    EXPECT_NEAR(b.center.x, 2.0f, 1e-4f);  // the offset scales with the object
    EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
    EXPECT_TRUE(c->OverlapPoint({3.9f, 1}));
    EXPECT_FALSE(c->OverlapPoint({-0.1f, 1}));
    EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 1}), c);
    EXPECT_EQ(Physics2D::OverlapBox({0.1f, 1}, {0.5f, 0.5f}, 45), c);
    EXPECT_EQ(Physics2D::OverlapPoint({4.1f, 1}), nullptr);
}

TEST_F(Physics2DQueries, ShapesOfEveryKindAnswerPointTests) {
    GameObject* poly = GameObject::Create("L");
    // A concave outline: split into triangles inside, one collider outside.
    poly->AddComponent<PolygonCollider2D>()->SetPoints(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    GameObject* edge = GameObject::Create("Edge");
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{-3, -1}, {3, -1}});
    GameObject* cap = GameObject::Create("Capsule");
    cap->transform()->SetPosition({5, 0, 0});
    // A width of 0.5 gives rounded ends of radius 0.25 centred at y = 0.75 and -0.75. The point
    // (5.24, 0.5) is beside the straight part and inside; (5.24, 0.98) is about 0.33 from the
    // upper centre and outside.
    cap->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 2});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f})->gameObject(), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);  // the notch
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0.9f})->gameObject(), cap);
    EXPECT_EQ(Physics2D::OverlapPoint({5.24f, 0.5f})->gameObject(), cap);
    EXPECT_EQ(Physics2D::OverlapPoint({5.24f, 0.98f}), nullptr);  // outside the rounded end
    EXPECT_EQ(Physics2D::Raycast({0, -3}, {0, 1}).collider->gameObject(), edge);
    // Starts on the left side of the outline and runs along it. It must still report the polygon,
    // not the edge collider farther down at y = -1.
    EXPECT_EQ(Physics2D::Raycast({0, 1}, {0, -1}, 10, Physics2D::DefaultRaycastLayers)
                  .collider->gameObject(),
              poly);
    EXPECT_EQ(Physics2D::Raycast({1, -0.5f}, {0, -1}).collider->gameObject(), edge);  // both faces
}

// A smaller z is nearer the camera. Ignored is nearest at -2 but its layer is left out, so Front
// at -1 wins, trigger or not. At x = 0.8 the point is past Front's half width of 0.5, and Back is
// picked.
TEST_F(Physics2DQueries, PickTopmostPrefersTheColliderNearestTheCamera) {
    GameObject* back = Box("Back", {0, 0}, {2, 2});
    GameObject* front = Box("Front", {0, 0}, {1, 1}, std::nullopt, true);
    front->transform()->SetPosition({0, 0, -1});
    GameObject* ignored = Box("Ignored", {0, 0}, {1, 1});
    ignored->transform()->SetPosition({0, 0, -2});
    ignored->layer = 2;  // "Ignore Raycast"
    EXPECT_EQ(Physics2D::PickTopmost({0, 0}), front->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::PickTopmost({0.8f, 0}), back->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::PickTopmost({3, 0}), nullptr);
}

TEST_F(Physics2DQueries, LayerMasksByName) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}), (1 << 0) | (1 << 4));
    LayerMask::SetLayerName(9, "Player");
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 9);
    // A name without a layer adds no bit to the mask; the other names still count.
    EXPECT_EQ(LayerMask::GetMask({"Player", "NoSuchLayer"}), 1 << 9);
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Player"})).Contains(9));
    EXPECT_FALSE(LayerMask(Physics2D::DefaultRaycastLayers).Contains(2));
}

}  // namespace
