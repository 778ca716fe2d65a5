// Every mini-game of the ladder shows its own drawn picture on the home and list tiles, never
// the plain question-mark card, and no two games share one.
#include <algorithm>
#include <fstream>

#include "engine/core/png.h"
#include "minigames/ladder.h"
#include "minigames/level_registry.h"
#include "support/harness.h"

using namespace engine;

namespace {
// The test gathers the distinct mini-game types from all four ladder groups, fetches each one's
// icon and compares its pixels with those of every icon before it. On request it also saves the
// icons as PNG files for viewing.
class TileIcons : public testing_support::EngineTest {};
}  // namespace

TEST_F(TileIcons, EveryGameOfTheLadderHasItsOwnPicture) {
    LadderTemplates t = GameLadder();
    std::vector<TypeMiniGame> types;
    // Templates without a mini-game type are skipped, and a type found in several groups is kept
    // once, or it would clash with its own picture.
    for (auto* group : {&t.easy, &t.normal, &t.hard, &t.halloween})
        for (const PrefabRef& p : *group)
            if (auto type = TemplateMiniGame(p);
                type && std::find(types.begin(), types.end(), *type) == types.end())
                types.push_back(*type);
    // Without a minimum, an empty list would pass with nothing compared.
    ASSERT_GE(types.size(), 22u);
    std::vector<std::vector<uint32_t>> pictures;
    for (TypeMiniGame type : types) {
        SCOPED_TRACE(TypeMiniGameName(type));
        SpritePtr icon = MiniGameIcon(type);
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon, PlaceholderIcon()) << "draw a tile picture for it";
        const Texture2D& tex = *icon->texture();
        // Pixels are copied so that equal drawings are caught even in separate textures.
        std::vector<uint32_t> px(tex.data(), tex.data() + size_t(tex.width()) * tex.height());
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_NE(px, pictures[i]) << "looks like " << TypeMiniGameName(types[i]);
        pictures.push_back(std::move(px));
        // Nothing is written unless the variable is set.
        if (const char* keep = std::getenv("LADDER_SHOT_DIR")) {
            std::vector<uint8_t> png = Png::Encode(tex.ToImage());
            std::ofstream(std::string(keep) + "/icon_" + TypeMiniGameName(type) + ".png",
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
    }
}
