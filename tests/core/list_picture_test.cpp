// The list screen as the player sees it at 1080 x 1920: every tile and ad cell on the grid's
// four columns and its rows, each tile's picture drawn exactly over its cell, ad cells where the
// list puts them, and the gaps between cells left clear.
#include <cmath>
#include <set>

#include "core/ui_mini_game.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect_transform.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
class ListPicture : public GameDriver {
  protected:
    struct Cell {
        Rect screen;  // screen pixels, bottom-left origin
        UIElementMiniGame* tile = nullptr;
    };
    static Rect ScreenRect(RectTransform* rt) {
        Vec3 w[4];
        rt->GetWorldCorners(w);
        Vec2 a = RectTransformUtility::WorldToScreenPoint(nullptr, w[0]);
        Vec2 b = RectTransformUtility::WorldToScreenPoint(nullptr, w[2]);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    static Color Pixel(const Image& img, int x, int y) {
        size_t i = (size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4;
        return Color(img.rgba[i] / 255.0f, img.rgba[i + 1] / 255.0f, img.rgba[i + 2] / 255.0f, 1);
    }
    static bool Near(Color a, Color b, float tol = 3 / 255.0f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol &&
               std::abs(a.b - b.b) <= tol;
    }
};
}  // namespace

TEST_F(ListPicture, TilesAndAdCellsSitOnTheGridAt1080x1920) {
    BuildLadder(GameLadder());
    Seconds(0.4f);
    TapOn(home()->btnMiniGame.get());
    Seconds(1.0f);
    UIMiniGame* list = hub()->panelListGame.get();
    ASSERT_TRUE(Shown(list));
    const Image img = Screenshot::Capture();
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 1920);
    EXPECT_GT(Shot("list_1080x1920"), 20);

    std::vector<Cell> cells;
    std::string pattern;
    for (Transform* t : list->tfContainNormal->children()) {
        if (!t->gameObject()->activeSelf()) continue;
        Cell c{ScreenRect(UiObject::Rect(t->gameObject())),
               t->gameObject()->GetComponent<UIElementMiniGame>()};
        pattern += c.tile ? 'T' : 'A';
        cells.push_back(c);
    }
    const size_t entries = GlobalConfig::Ins()->m_DataLevelNormal->Levels.size();
    ASSERT_GE(entries, 9u);
    std::string expected;
    for (size_t i = 0; i < entries; ++i)
        expected += (i > 0 && i % 4 == 0) ? "AT" : "T";
    EXPECT_EQ(pattern, expected);

    // Four columns and evenly spaced rows, in reading order.
    const Rect first = cells[0].screen;
    std::set<int> columns;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Rect& r = cells[i].screen;
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.width, 220, 0.5f);
        EXPECT_NEAR(r.height, 280, 0.5f);
        EXPECT_NEAR(r.x, first.x + float(i % 4) * (220 + 28), 0.5f);
        EXPECT_NEAR(r.y, first.y - float(i / 4) * (280 + 32), 0.5f);
        columns.insert(int(std::lround(r.x)));
    }
    EXPECT_EQ(columns.size(), 4u);
    // The grid is centred on the screen.
    EXPECT_NEAR(first.x + (4 * 220 + 3 * 28) / 2.0f, 540, 1.0f);

    const Rect view = ScreenRect(UiObject::Rect(list->scrollRect.get()));
    const Color gap = Pixel(img, int(first.x + 220 + 14), int(first.y + 140));
    int tilesChecked = 0, adsChecked = 0;
    for (const Cell& c : cells) {
        const Rect& r = c.screen;
        if (r.y < view.y || r.y + r.height > view.y + view.height) continue;  // clipped rows
        // The gap to the right of every cell but the last column is the view's own colour.
        if (r.x + 220 + 28 < view.x + view.width) {
            EXPECT_TRUE(Near(Pixel(img, int(r.x + 220 + 14), int(r.y + 140)), gap));
        }
        if (!c.tile) {
            EXPECT_TRUE(Near(Pixel(img, int(r.x + 30), int(r.y + 140)), Color::White(), 0.12f))
                << "ad card at " << r.x << "," << r.y;
            ++adsChecked;
            continue;
        }
        // The picture (220 x 250, centred) is the tile's icon, pixel for pixel where it is solid.
        const Texture2DPtr& icon = c.tile->imageMinigame->sprite()->texture();
        ASSERT_EQ(icon->width(), 220);
        ASSERT_EQ(icon->height(), 250);
        const int left = int(std::lround(r.x)), bottom = int(std::lround(r.y)) + 15;
        int solid = 0, same = 0;
        for (int y = 10; y < 250; y += 24) {
            for (int x = 10; x < 220; x += 21) {
                Color want = icon->GetPixel(x, y);
                if (want.a < 1) continue;
                ++solid;
                same += Near(Pixel(img, left + x, bottom + y), want);
            }
        }
        EXPECT_GT(solid, 40);
        EXPECT_GE(same, solid - 2) << TypeMiniGameName(c.tile->TypeMiniGame());
        ++tilesChecked;
    }
    EXPECT_GE(tilesChecked, 8);
    EXPECT_GE(adsChecked, 2);
}
