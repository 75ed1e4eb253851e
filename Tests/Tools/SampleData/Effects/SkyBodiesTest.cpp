// Fidelity's sky pictures, as the game reads them: the moon's sheet in phase order, and a corona that is black at its
// edges, since both are added to the picture.
#include "Tools/SampleData/Effects/SkyBodies.h"

#include <gtest/gtest.h>

#include "Data/Images/Decode.h"
#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"

namespace {

// The mean brightness of a rectangle given in shares of the picture.
float brightness(const eng::Image& image, float left, float top, float width, float height) {
    const auto x0 = static_cast<uint32_t>(left * static_cast<float>(image.width));
    const auto y0 = static_cast<uint32_t>(top * static_cast<float>(image.height));
    const auto x1 = static_cast<uint32_t>((left + width) * static_cast<float>(image.width));
    const auto y1 = static_cast<uint32_t>((top + height) * static_cast<float>(image.height));
    double sum = 0;
    for (uint32_t y = y0; y < y1; ++y) {
        for (uint32_t x = x0; x < x1; ++x) {
            const uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
            sum += (pixel[0] + pixel[1] + pixel[2]) / (3.0 * 255);
        }
    }
    return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
}

eng::Image read_back(const std::filesystem::path& file) {
    eng::Image image;
    const auto bytes = eng::read_file(file);
    EXPECT_TRUE(bytes && qv::decode_image(*bytes, image)) << file;
    return image;
}

TEST(SkyBodies, TheMoonWaxesOnItsRightFromNewToFullAndTheCoronaFadesToBlack) {
    test::TempFolder content;
    std::string error;
    ASSERT_TRUE(sample::write_sky_bodies(content.path(), error)) << error;
    const eng::Image moon = read_back(content / "fidelity" / "moon.png");
    const eng::Image corona = read_back(content / "fidelity" / "corona.png");
    ASSERT_EQ(moon.width * 3, moon.height * 2) << "4 across, 6 down, square cells";

    // A phase's cell, in shares of the sheet, and its left and right halves.
    const auto cell = [&](int phase, float from, float share) {
        constexpr float cell_width = 0.25f;
        constexpr float cell_height = 1.0f / 6;
        return brightness(moon, static_cast<float>(phase % 4) * cell_width + from * cell_width,
                          static_cast<float>(phase / 4) * cell_height + 0.25f * cell_height, share * cell_width,
                          0.5f * cell_height);
    };
    const float new_moon = cell(0, 0.1f, 0.8f);
    const float full_moon = cell(12, 0.1f, 0.8f);
    EXPECT_LT(new_moon, 0.05f);
    EXPECT_GT(full_moon, 0.25f);
    EXPECT_GT(cell(6, 0.55f, 0.35f), 4 * cell(6, 0.1f, 0.35f)) << "the first quarter is lit on its right";
    EXPECT_GT(cell(18, 0.1f, 0.35f), 4 * cell(18, 0.55f, 0.35f)) << "the last quarter on its left";

    EXPECT_GT(brightness(corona, 0.45f, 0.45f, 0.1f, 0.1f), 0.35f);
    EXPECT_LT(brightness(corona, 0, 0, 0.1f, 0.1f), 0.005f) << "its square must not show";
}

}  // namespace
