/*
 * Checks that an image survives a trip through the PNG encoder and decoder byte for byte, and that
 * bad input gives an empty result and a logged error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/png.h"
#include "support/harness.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

namespace engine {
namespace {

TEST(CorePng, EncodeDecodeKeepsEveryPixel) {
    Image img{3, 2, {}};
    // The 24 bytes run from 0 to 230 with no repeats, so swapped pixels or channels would show.
    for (int i = 0; i < 3 * 2 * 4; ++i)
        img.rgba.push_back(uint8_t(i * 10));
    auto bytes = Png::Encode(img);
    ASSERT_TRUE(Png::HasSignature(bytes));
    auto back = Png::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, img.rgba);
}

TEST(CorePng, BadInputGivesNothing) {
    ExpectError(HasSubstr("PNG encode: bad image"));
    ExpectError(HasSubstr("PNG decode failed"));
    Log::SetEcho(false);
    // A 2 by 2 image needs 16 bytes of RGBA, and this one has 3.
    EXPECT_TRUE(Png::Encode(Image{2, 2, std::vector<uint8_t>(3)}).empty());
    EXPECT_TRUE(Png::Encode(Image{}).empty());
    std::vector<uint8_t> truncated = Png::Encode(Image{2, 2, std::vector<uint8_t>(16, 7)});
    // Twenty bytes keep the 8-byte signature whole, so decoding has to fail on what follows it.
    truncated.resize(20);
    EXPECT_FALSE(Png::Decode(truncated));
    EXPECT_FALSE(Png::Decode(std::vector<uint8_t>{1, 2, 3}));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
