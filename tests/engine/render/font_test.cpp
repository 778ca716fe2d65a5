// One open face serves every size: set to a size, it draws and measures as a face opened at that
// size does, whatever sizes it was set to before.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/font.h"
#include "support/harness.h"

using namespace engine;

namespace {

struct Drawn {
    float width = 0, lineHeight = 0, ascent = 0;
    Image line;
};

// Each size's own text, so no line drawn earlier is handed back from the line cache.
std::map<int, Drawn> DrawAt(std::initializer_list<int> sizes) {
    std::map<int, Drawn> out;
    for (int px : sizes)
        for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"}) {
            FontPtr f = Font::Load(face);
            const std::string text = "Level " + std::to_string(px) + " Wg";
            Drawn& d = out[face[10] ? -px : px];  // bold under minus
            d.width = f->Measure(text, px);
            d.lineHeight = f->LineHeight(px);
            d.ascent = f->Ascent(px);
            if (Texture2DPtr t = f->RenderLine(text, px)) d.line = t->ToImage();
        }
    return out;
}

class Fonts : public testing_support::EngineTest {};

TEST_F(Fonts, AFaceSetToAnotherSizeDrawsAsOneOpenedAtThatSize) {
    const std::map<int, Drawn> switched = DrawAt({52, 18, 30, 64});
    RestartEngine();  // fonts belong to the engine: every face opens again
    const std::map<int, Drawn> reversed = DrawAt({64, 30, 18, 52});
    ASSERT_EQ(switched.size(), reversed.size());
    for (const auto& [key, a] : switched) {
        SCOPED_TRACE(key);
        const Drawn& b = reversed.at(key);
        ASSERT_GT(a.line.width, 0);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.lineHeight, b.lineHeight);
        EXPECT_EQ(a.ascent, b.ascent);
        EXPECT_EQ(a.line.width, b.line.width);
        EXPECT_EQ(a.line.rgba, b.line.rgba);
    }
}

}  // namespace
