// Parent/child poses as scene code reads them back.
#include "support/harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Compares axis by axis, so a failure shows which component is off. It is reported at these lines
// and not at the caller's.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
using TransformTest = EngineTest;
}  // namespace

TEST_F(TransformTest, ChildFollowsParentTranslationRotationAndScale) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    p->transform()->SetPosition({2, 3, 0});
    p->transform()->SetEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 1});
    // Scale, then rotate, then move: (1,0,0) doubles to (2,0,0), turns 90 degrees about z to
    // (0,2,0), and adding (2,3,0) gives (2,5,0).
    ExpectNear(c->transform()->position(), {2, 5, 0});
    ExpectNear(c->transform()->lossyScale(), {2, 2, 1});
    c->transform()->SetPosition({0, 0, 0});
    // The same steps undone: the origin minus (2,3,0) is (-2,-3,0), turned back 90 degrees it is
    // (-3,2,0), and halved it is (-1.5,1,0).
    ExpectNear(c->transform()->localPosition(), {-1.5f, 1, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackNormalised) {
    struct Case {
        Vec3 set;
        Vec3 read;
    };
    // Angles read back from 0 up to but not including 360: -90 becomes 270, 450 becomes 90, and
    // 360 becomes 0.
    for (Case c : {Case{{0, 0, -90}, {0, 0, 270}}, Case{{0, 0, 450}, {0, 0, 90}},
                   Case{{0, 0, 360}, {0, 0, 0}}, Case{{30, 0, 0}, {30, 0, 0}},
                   Case{{0, 0, -1}, {0, 0, 359}}}) {
        auto* g = GameObject::Create();
        g->transform()->SetEulerAngles(c.set);
        // The tolerance is wider than the default but does not wrap, so 359.9999 would fail where
        // 0 is expected.
        ExpectNear(g->transform()->eulerAngles(), c.read, 2e-3f);
    }
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    auto* a = GameObject::Create("A");
    a->transform()->SetPosition({5, 0, 0});
    auto* c = GameObject::Create("C");
    c->transform()->SetPosition({1, 1, 0});
    // By default the world pose is kept, so the local position is recomputed: (1,1,0) - (5,0,0) =
    // (-4,1,0).
    c->transform()->SetParent(a->transform());
    ExpectNear(c->transform()->position(), {1, 1, 0});
    ExpectNear(c->transform()->localPosition(), {-4, 1, 0});
    // With false the local values are kept instead, so (-4,1,0) becomes the world position.
    c->transform()->SetParent(nullptr, false);
    ExpectNear(c->transform()->position(), {-4, 1, 0});
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 2);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDisables) {
    struct Flag : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* g = GameObject::Create("G");
    auto* f = g->AddComponent<Flag>();
    g->transform()->SetParent(off->transform());
    EXPECT_EQ(f->disables, 1);
    g->transform()->SetParent(nullptr);
    // The first enable came from adding the component to an active object, the second from leaving
    // the inactive parent.
    EXPECT_EQ(f->enables, 2);
}

TEST_F(TransformTest, SiblingOrder) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p->transform());
    auto* b = GameObject::Create("B", p->transform());
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // Index 5 is past the end of two children and is clamped to the last place, 1.
    b->transform()->SetSiblingIndex(5);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}
