// Recognising presets and screen shapes.
#include <gtest/gtest.h>

#include "Game/Settings/Settings.h"

namespace brn {
namespace {

// preset() gives -1 when no preset matches. Exposure, dither and render scale take no part in the
// match, so they keep the player's values through each preset and the index is still recognised.
TEST(Presets, AFidelityPresetSetsTheLookAndLeavesThePlayersOwn) {
    const FidelitySettings own{.water = true, .exposure = 1.5f, .dither = false, .render_scale = 2};
    EXPECT_EQ(own.preset(), -1);
    for (int index = 0; index < fidelity_preset_count; ++index) {
        const FidelitySettings applied = apply_fidelity_preset(own, index);
        EXPECT_EQ(applied.preset(), index);
        EXPECT_EQ(std::tuple(applied.exposure, applied.dither, applied.render_scale), std::tuple(1.5f, false, 2));
    }
    EXPECT_STREQ(fidelity_preset_name(9), "Clean");
    EXPECT_STREQ(fidelity_preset(9).name, "Subtle");
}

TEST(Presets, ACrosshairMatchesByWhatIsDrawn) {
    const Crosshair red{.outline = false, .red = 255, .alpha = 99};
    for (int index = 0; index < crosshair_preset_count; ++index) {
        const Crosshair applied = apply_crosshair_preset(red, index);
        EXPECT_EQ(applied.preset(), index);
        EXPECT_EQ(std::tuple(applied.outline, applied.red, applied.alpha), std::tuple(false, 255, 99));
    }
    // The dot and the circle are off by default, so their sizes do not count. In the next line the
    // lines are off, so length and gap do not count either; a gap of 4 with the lines drawn does,
    // and matches nothing.
    EXPECT_EQ((Crosshair{.dot_size = 7, .circle_radius = 30}.preset()), 0);
    EXPECT_EQ((Crosshair{.lines = false, .length = 30, .gap = 9, .dot = true, .dot_size = 2.4f}.preset()), 4);
    EXPECT_EQ(Crosshair{.gap = 4}.preset(), -1);
}

// Shapes match within a tolerance: 1366 x 768 is 1.779 against 1.778 for 16:9, and 3840 x 1600 is
// 2.4 against 2.33 for 21:9. 1500 x 1000 is 1.5, between 4:3 and 16:10 and too far from both. A
// height of 0 gives "auto".
TEST(Aspects, RealScreensFallIntoTheirShapes) {
    const std::tuple<int, int, const char*> screens[] = {
        {1024, 768, "4:3"},   {1280, 1024, "5:4"},  {1680, 1050, "16:10"}, {1366, 768, "16:9"},
        {2560, 1080, "21:9"}, {3840, 1600, "21:9"}, {1500, 1000, "auto"},  {800, 0, "auto"},
    };
    for (const auto& [width, height, shape] : screens) {
        EXPECT_STREQ(aspect_choice(aspect_of(width, height)).key, shape) << width;
    }
}

}  // namespace
}  // namespace brn
