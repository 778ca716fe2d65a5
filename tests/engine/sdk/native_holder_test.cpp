/*
 * Puts a native ad holder through canvas, fetch and scripted answer, and compares the holder's
 * events with what the overlay shows and accepts as taps. The answer takes 0.3 seconds of SDK
 * clock, so the Run calls are placed before and after that point. Handlers append to local
 * vectors, which makes the order of events part of what is tested.
 */
#include <string>
#include <vector>

#include <optional>
#include "engine/core/log.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/native_holder.h"
#include "sdk_fixture.h"

namespace {
using engine::sdk::AdOverlay;
using engine::sdk::NativeAdHolder;
using engine::sdk::NativeHolderScript;
using engine::sdk::OverlayKind;

class SdkNativeHolder : public sdk_test::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        NativeHolderScript::SetLatency(0.3);
        canvas.emplace();  // objects belong to the running engine
    }
    std::optional<engine::Object> canvas;
};

TEST_F(SdkNativeHolder, FetchedAdIsDrawnAsACardOnItsCanvas) {
    NativeAdHolder holder({100, 300, 880, 400});
    std::vector<std::string> events;
    holder.OnAdLoaded.Add([&] { events.push_back("loaded"); });
    holder.OnOverlayAsset.Add(
        [&](bool on) { events.push_back(on ? "overlay on" : "overlay off"); });
    holder.OnAdClicked.Add([&] { events.push_back("clicked"); });
    NativeHolderScript::SetOverlayAsset(true);

    holder.FetchAd();  // the panel asks first, then gives its canvas
    holder.SetCanvas(&*canvas);
    // Four frames of 0.05 bring the clock to 0.2, short of the 0.3 latency; the next Run reaches
    // 0.4, past it.
    Run(0.2);
    EXPECT_TRUE(AdOverlay::Visible().empty());
    Run(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "overlay on"}));
    auto visible = AdOverlay::Visible();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].kind, OverlayKind::NativeCard);
    EXPECT_FLOAT_EQ(visible[0].rect.x, 100);
    EXPECT_EQ(visible[0].label, holder.Ad()->headline);
    ASSERT_NE(visible[0].icon, nullptr);
    EXPECT_FALSE(visible[0].icon->Empty());

    // The point lies inside the card, which spans x 100 to 980 and y 300 to 700. The click is read
    // only after a Drain.
    EXPECT_TRUE(AdOverlay::Tap({500, 500}));
    Drain();
    EXPECT_EQ(events.back(), "clicked");

    holder.SetVisible(false);  // its panel closed
    EXPECT_TRUE(AdOverlay::Visible().empty());
    EXPECT_FALSE(AdOverlay::Tap({500, 500}));
}

TEST_F(SdkNativeHolder, NoCanvasOrNoFillFails) {
    std::vector<std::string> failures;
    {
        NativeAdHolder holder;
        holder.OnAdFailed.Add([&](const std::string& why) { failures.push_back(why); });
        holder.FetchAd();
        Run(0.4);
        holder.SetCanvas(&*canvas);
        NativeHolderScript::SetFill(false);
        holder.FetchAd();
        Run(0.4);
        EXPECT_EQ(holder.Ad(), nullptr);
        // The vector is declared outside the block so that it outlives the holder; a late answer
        // would show up as a third entry.
        holder.FetchAd();  // answered after the holder is gone
    }
    Run(0.4);
    EXPECT_EQ(failures, (std::vector<std::string>{"no canvas", "no fill"}));
    EXPECT_TRUE(engine::Log::Contains("without a canvas"));
}

}  // namespace
