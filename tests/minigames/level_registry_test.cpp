// The registry the level list reads instead of building templates: one line per template, each
// naming the mini-game the template really plays.
#include "minigames/level_registry.h"
#include "core/level_controller.h"
#include "minigames/ladder.h"
#include "support/harness.h"

using namespace engine;

namespace {
class LevelRegistry : public testing_support::EngineTest {};
}  // namespace

// Checks the registry against the templates themselves, so a template that changes its mini-game
// without its line being updated fails here.
TEST_F(LevelRegistry, EveryTemplateHasALineNamingWhatItPlays) {
    LadderTemplates t = GameLadder();
    std::vector<PrefabRef> all;
    // A new ladder group has to be added to this list, or its templates go unchecked.
    for (auto* group : {&t.easy, &t.normal, &t.hard, &t.halloween, &t.specials})
        all.insert(all.end(), group->begin(), group->end());
    ASSERT_FALSE(all.empty());
    for (const PrefabRef& p : all) {
        SCOPED_TRACE(p->name());
        const LevelTemplateInfo* e = FindLevelTemplate(p->name());
        ASSERT_NE(e, nullptr) << "add a line for it to level_registry.cpp";
        LevelController* built = p->AssetComponent<LevelController>();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(e->type, built->typeMiniGame);
    }
    // Compares each pair once, by the text of the names and not their pointers. Lookup goes by
    // name, so two lines sharing one would be ambiguous.
    for (size_t i = 0; i < LevelTemplateInfos().size(); ++i)
        for (size_t j = i + 1; j < LevelTemplateInfos().size(); ++j)
            EXPECT_STRNE(LevelTemplateInfos()[i].name, LevelTemplateInfos()[j].name);
}

// Without a registry line the type comes from the built template's LevelController, and a warning
// names the template.
TEST_F(LevelRegistry, AnUnlistedTemplateIsReadFromItsBuildAndAMissingOneGivesNothing) {
    PrefabRef unlisted = MakePrefab("NotInTheRegistry", [](GameObject& root) {
        root.AddComponent<LevelController>()->typeMiniGame = TypeMiniGame::Lv9;
    });
    EXPECT_EQ(TemplateMiniGame(unlisted), TypeMiniGame::Lv9);
    bool warned = false;
    for (const LogLine& l : Log::Captured())
        warned |= l.text.find("NotInTheRegistry has no registry line") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_EQ(TemplateMiniGame(nullptr), std::nullopt);
    // This prefab exists but has no LevelController to read a type from, so it gives the same
    // empty result as a null reference.
    EXPECT_EQ(TemplateMiniGame(MakePrefab("Empty", [](GameObject&) {})), std::nullopt);
}
