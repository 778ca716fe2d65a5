// SimplePool: preload, spawn and despawn order, parents, collect and release, templates from
// "Pool", and pools whose scene went away.
#include "foundation/simple_pool.h"

#include "foundation/pool_controler.h"
#include "support/harness.h"

using testing_support::ExpectError;

using namespace engine;
using testing_support::EngineTest;

namespace {

class Tile : public GameUnit {
  public:
    int enables = 0;
    // Set on the template, so a spawned copy shows which template it came from when two share a
    // kind.
    int mark = 0;
    void OnEnable() override { ++enables; }
};
// No template here carries this type, which makes it the mismatch case for the typed Spawn.
class AdTile : public GameUnit {};

// The builder captures its values by copy, so it does not depend on this function's parameters
// still existing when it runs.
PrefabRef TilePrefab(const std::string& name, PoolType kind, int mark = 0, Vec3 localPos = Vec3()) {
    return MakePrefab(name, [kind, mark, localPos](GameObject& root) {
        auto* t = root.AddComponent<Tile>();
        t->poolType = kind;
        t->mark = mark;
        root.transform()->SetLocalPosition(localPos);
    });
}

class FoundationSimplePool : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registries are static, like the game's: start each test from none.
        SimplePool::poolInstance.clear();
        SimplePool::poolTypes.clear();
        SimplePool::memberInParent.clear();
    }
    // Returns a snapshot in child order. Later spawns can add or move children without changing
    // it, which lets a test compare copies with their original order.
    static std::vector<GameObject*> Children(Transform* t) {
        std::vector<GameObject*> out;
        for (Transform* c : t->children())
            out.push_back(c->gameObject());
        return out;
    }
};

TEST_F(FoundationSimplePool, PreloadedCopiesAreHandedOutInParkOrderThenNewOnesAreMade) {
    auto prefab = TilePrefab("Tile", PoolType::UIMiniGame);
    auto* root = GameObject::Create("TileRoot")->transform();
    // The last argument is the collect flag. With false the pool still hands out copies but does
    // not list them as active, as the final check shows with four copies out.
    SimplePool::Preload(prefab, 3, root, false);
    auto parked = Children(root);
    ASSERT_EQ(parked.size(), 3u);
    for (GameObject* g : parked)
        EXPECT_FALSE(g->activeSelf());

    for (int i = 0; i < 3; ++i) {
        GameUnit* u = SimplePool::Spawn(prefab);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->gameObject(), parked[size_t(i)]) << "spawn " << i;
        EXPECT_TRUE(u->gameObject()->activeSelf());
    }
    // The three parked copies are used up, so this one is newly made under the same root and the
    // child count goes from 3 to 4.
    GameUnit* fourth = SimplePool::Spawn(prefab);
    EXPECT_EQ(fourth->transform()->parent(), root);
    EXPECT_EQ(root->childCount(), 4);
    EXPECT_TRUE(SimplePool::GetAllUnitIsActive(prefab).empty()) << "collect false tracks nothing";
}

TEST_F(FoundationSimplePool, SpawningAKindWithoutAPoolMakesAHolderUnderThePoolRoot) {
    auto prefab = TilePrefab("LevelTile", PoolType::UIMiniGame);
    // Nothing was preloaded, so this spawn has to build the pool itself: a holder named after the
    // template, with a single copy in it that is handed out straight away.
    Tile* t = SimplePool::Spawn<Tile>(prefab, Vec3(1, 2, 0), Quat());
    ASSERT_NE(t, nullptr);
    Transform* holder = t->transform()->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject()->name, "LevelTile");
    EXPECT_EQ(holder->parent(), SimplePool::Root());
    EXPECT_EQ(SimplePool::Root()->gameObject()->name, "Pool");
    EXPECT_EQ(holder->childCount(), 1) << "its one parked copy is the one handed out";
    EXPECT_EQ(t->transform()->position(), Vec3(1, 2, 0));
    // A pool made on demand does track its active copies, unlike one preloaded with collect set to
    // false.
    EXPECT_EQ(SimplePool::GetAllUnitIsActive(PoolType::UIMiniGame).size(), 1u);
    // The template holds a Tile, so asking for another type gives null instead of a pointer of the
    // wrong type.
    EXPECT_EQ(SimplePool::Spawn<AdTile>(prefab), nullptr) << "not an AdTile";
}

TEST_F(FoundationSimplePool, ParentedSpawnsReturnUnderThePoolRootOthersStayPut) {
    auto prefab = TilePrefab("Tile", PoolType::UIMiniGame, 0, Vec3(5, 6, 0));
    auto* root = GameObject::Create("TileRoot")->transform();
    auto* list = GameObject::Create("List")->transform();
    auto* elsewhere = GameObject::Create("Elsewhere")->transform();
    SimplePool::Preload(prefab, 2, root, true);

    Tile* a = SimplePool::Spawn<Tile>(prefab, list);
    EXPECT_EQ(a->transform()->parent(), list);
    EXPECT_EQ(a->transform()->localPosition(), Vec3(5, 6, 0)) << "the template's own place";
    EXPECT_EQ(a->transform()->localScale(), Vec3(1, 1, 1));
    // With both a pose and a parent given, the pose replaces the template's own (5, 6, 0).
    Tile* b = SimplePool::Spawn<Tile>(PoolType::UIMiniGame, Vec3(1, 1, 0), Quat(), list);
    EXPECT_EQ(b->transform()->localPosition(), Vec3(1, 1, 0));

    Tile* c = SimplePool::Spawn<Tile>(prefab);
    // The pool brings home only copies that were given a parent in Spawn. This one was moved by
    // hand afterwards, so Despawn switches it off but leaves it where it is.
    c->transform()->SetParent(elsewhere);
    SimplePool::Despawn(a);
    SimplePool::Despawn(c);
    EXPECT_EQ(a->transform()->parent(), root);
    EXPECT_EQ(c->transform()->parent(), elsewhere) << "not spawned under a caller's parent";
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(FoundationSimplePool, DespawningTwiceParksOnce) {
    auto prefab = TilePrefab("Tile", PoolType::UIMiniGame);
    GameUnit* u = SimplePool::Spawn(prefab);
    SimplePool::Despawn(u);
    // If the second call parked the copy again, the two spawns below would both return u and two
    // users would share one object.
    SimplePool::Despawn(u);
    EXPECT_EQ(SimplePool::Spawn(prefab), u);
    GameUnit* other = SimplePool::Spawn(prefab);
    EXPECT_NE(other, u) << "the copy was parked once, not twice";
}

TEST_F(FoundationSimplePool, DespawnOfAKindWithoutAPoolDestroysIt) {
    auto* g = GameObject::Create("Loose");
    // Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    Ref<Tile> loose(g->AddComponent<Tile>());
    loose->poolType = PoolType::None;
    SimplePool::Despawn(loose.get());
    // The destruction is checked after a frame here, while the copies destroyed by Release further
    // down are counted with no frame in between.
    Frames(1);
    EXPECT_FALSE(loose);
}

TEST_F(FoundationSimplePool, CollectParksEveryHandedOutCopyAndReleaseDestroysOnlyParkedOnes) {
    auto prefab = TilePrefab("Tile", PoolType::UIMiniGame);
    auto* root = GameObject::Create("TileRoot")->transform();
    SimplePool::Preload(prefab, 2, root, true);
    std::vector<Ref<GameUnit>> out;
    // Four spawns from two preloaded copies: two come from the park and two are made on demand,
    // and Collect has to find both sorts.
    for (int i = 0; i < 4; ++i)
        out.push_back(SimplePool::Spawn(prefab));
    EXPECT_EQ(SimplePool::GetAllUnitIsActive(prefab).size(), 4u);
    SimplePool::Collect(PoolType::UIMiniGame);
    EXPECT_TRUE(SimplePool::GetAllUnitIsActive(prefab).empty());
    for (auto& u : out)
        EXPECT_FALSE(u->gameObject()->activeSelf());

    // This spawn reuses one of the four copies already listed in out. Release then destroys the
    // other three, so exactly one entry in out is still alive.
    Ref<GameUnit> kept = SimplePool::Spawn(prefab);
    SimplePool::Release(prefab);
    int alive = 0;
    for (auto& u : out)
        alive += bool(u);
    EXPECT_EQ(alive, 1) << "three parked copies destroyed at once";
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    // Release destroys only parked copies, so a copy in use has to be collected first. CollectAll
    // parks kept, and ReleaseAll can then destroy it.
    SimplePool::CollectAll();
    EXPECT_FALSE(kept->gameObject()->activeSelf());
    SimplePool::ReleaseAll();
    EXPECT_FALSE(kept);
}

TEST_F(FoundationSimplePool, TemplatesComeFromThePoolFolderAndAMissingKindLogs) {
    ExpectError("SimplePool: no template of kind 0 in the pool controller or \"Pool/\"");
    ExpectError("SimplePool: spawn of an empty template");
    // The template is found by the poolType its builder sets, not by its name, and the name it
    // reports leaves out the folder.
    Resources::Register("Pool/MiniGameTile", [](GameObject& root) {
        root.AddComponent<Tile>()->poolType = PoolType::UIMiniGame;
    });
    PrefabRef found = SimplePool::GetPrefabByType(PoolType::UIMiniGame);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "MiniGameTile");
    EXPECT_NE(SimplePool::Spawn<Tile>(PoolType::UIMiniGame), nullptr);

    EXPECT_EQ(SimplePool::GetPrefabByType(PoolType::None), nullptr);
    EXPECT_TRUE(Log::Contains("SimplePool: no template of kind 0"));
    // The kind has no template, so the lookup gives null and the spawn of an empty template logs
    // the second expected error.
    EXPECT_EQ(SimplePool::Spawn<Tile>(PoolType::None), nullptr);
}

TEST_F(FoundationSimplePool, TemplatesOfOneKindEachSpawnTheirOwnCopies) {
    auto red = TilePrefab("Red", PoolType::UIMiniGame, 1);
    auto blue = TilePrefab("Blue", PoolType::UIMiniGame, 2);
    Tile* r = SimplePool::Spawn<Tile>(red);
    Tile* b = SimplePool::Spawn<Tile>(blue);
    EXPECT_EQ(r->mark, 1);
    EXPECT_EQ(b->mark, 2);
    // Blue's copy is now parked. If parked copies were kept by kind alone, the next red spawn
    // would receive it and show mark 2.
    SimplePool::Despawn(b);
    EXPECT_EQ(SimplePool::Spawn<Tile>(red)->mark, 1);
    // A spawn by kind alone has to choose between the two templates, and it takes red, the first
    // one used.
    EXPECT_EQ(SimplePool::Spawn<Tile>(PoolType::UIMiniGame)->mark, 1)
        << "the kind's first template";
}

TEST_F(FoundationSimplePool, PoolControllerPreloadsItsListAndNamesAnEmptyEntry) {
    ExpectError("Tiles : IS EMPTY!!!");
    auto prefab = TilePrefab("Tile", PoolType::UIMiniGame);
    auto* g = GameObject::Create("PoolControler");
    // The controller is added to an inactive object so that it wakes only after its list is
    // filled. Woken earlier, it would find nothing to preload.
    g->SetActive(false);
    auto* ctl = g->AddComponent<PoolControler>();
    auto* tiles = GameObject::Create("Tiles", g->transform())->transform();
    ctl->Pool.push_back({tiles, prefab, 2, true});
    // The entry without a template asks for four copies but adds none, so the child count below
    // stays at 2. The error carries the name of the entry's root, Tiles.
    ctl->Pool.push_back({tiles, nullptr, 4, false});
    g->SetActive(true);
    EXPECT_EQ(tiles->childCount(), 2);
    EXPECT_TRUE(Log::Contains("Tiles : IS EMPTY!!!"));
    EXPECT_EQ(SimplePool::Root(), g->transform()) << "the controller is the pools' root";
}

TEST_F(FoundationSimplePool, ASceneLoadedAgainGetsWorkingPools) {
    auto prefab = TilePrefab("Tile", PoolType::UIMiniGame);
    SceneManager::Register("PoolScene", 0, [prefab](Scene&) {
        auto* g = GameObject::Create("PoolControler");
        // Here the component is added to an active object before its list is filled, so the
        // preload must not read the list at the moment of adding.
        auto* ctl = g->AddComponent<PoolControler>();
        auto* tiles = GameObject::Create("Tiles", g->transform())->transform();
        ctl->Pool.push_back({tiles, prefab, 2, true});
    });
    // The pool registries are static and outlive the scene. On the second run they still know this
    // template while the first run's copies are gone, so the pool has to be rebuilt under the new
    // Tiles object.
    for (int run = 0; run < 2; ++run) {
        SceneManager::LoadScene("PoolScene");
        Frames(2);
        auto* ctl = FindObjectOfType<PoolControler>();
        ASSERT_NE(ctl, nullptr);
        Transform* tiles = ctl->transform()->Find("Tiles");
        EXPECT_EQ(tiles->childCount(), 2) << "run " << run;
        GameUnit* u = SimplePool::Spawn(prefab);
        ASSERT_NE(u, nullptr) << "run " << run;
        EXPECT_EQ(u->transform()->parent(), tiles) << "run " << run;
        EXPECT_EQ(SimplePool::Root(), ctl->transform());
        // The count must be 1 on the second run as well: the copy handed out in the first scene no
        // longer counts as active.
        EXPECT_EQ(SimplePool::GetAllUnitIsActive(prefab).size(), 1u);
        // Spawning under a caller's parent leaves an entry in memberInParent. One such spawn in
        // each run would add up to two entries if the first scene's were kept.
        Tile* parented = SimplePool::Spawn<Tile>(prefab, ctl->transform());
        ASSERT_NE(parented, nullptr);
    }
    EXPECT_LE(SimplePool::memberInParent.size(), 1u)
        << "ids of the first scene's copies are dropped";
}

}  // namespace
