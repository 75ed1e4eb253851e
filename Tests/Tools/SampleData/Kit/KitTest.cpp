// The tools that every generator leans on.
#include <gtest/gtest.h>

#include <atomic>
#include <numbers>

#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Kit/Noise.h"
#include "Tools/SampleData/Kit/Parallel.h"

namespace sample {
namespace {

// Holds the drawing, lettering, noise, threading and collecting tools to values that can be worked
// out by hand. The drawing tests paint a shape on a Canvas, and painted_area sums the alpha of the
// finished image in whole pixels, so a half covered edge pixel counts as 0.5 and the sum can be
// compared with plain geometry. The noise, parallel and collector tests call their tools directly
// and share nothing with the others.
float painted_area(const Canvas& canvas) {
    const eng::Image image = canvas.image();
    float area = 0;
    for (size_t offset = 3; offset < image.pixels.size(); offset += eng::Image::bytes_per_pixel) {
        area += image.pixels[offset] / 255.0f;
    }
    return area;
}

TEST(Canvas, ShapesCoverTheirArea) {
    constexpr float pi = std::numbers::pi_v<float>;
    const Shape square = Shape::box({10.25f, 10.5f, 30.25f, 30.5f});
    // The square is 20 by 20, so 400. Its copy moved by 10 overlaps half of it: 600. Moved by
    // (-20.25, 29.5) it lies at x -10..10 and y 40..60, and the 50 pixel canvas keeps 10 by 10.
    // The stroke is two legs of 30 by 4, less the 4 they share at the bend, plus two round ends (4
    // pi) and a rounded corner (pi).
    const std::pair<Shape, float> cases[] = {
        {square, 400},
        {square + square.moved({10, 0}), 600},
        {square.rotated(30, {20, 20}).mirrored(25), 400},
        {square - Shape::box({20.25f, 0, 50, 50}), 200},
        {square.moved({-20.25f, 29.5f}), 100},
        {Shape::polygon({{0, 0}, {0, 20}, {20, 0}}), 200},
        {Shape::ring({25, 25}, 20, 5), pi * (400 - 225)},
        {Shape::stroke({{10, 10}, {40, 10}, {40, 40}}, 4), 240 - 4 + 5 * pi},
    };
    for (const auto& [shape, area] : cases) {
        Canvas canvas(50, 50);
        canvas.fill(shape, white);
        EXPECT_NEAR(painted_area(canvas), area, 1.5f);
    }
}

TEST(Canvas, NothingIsLostToBlurOrToAWrappingEdge) {
    Canvas canvas(40, 40, clear, 2);
    canvas.set_wrapping(true);
    // The 10 by 10 box at scale 2 covers 20 by 20 = 400 pixels, and it hangs over the left and
    // bottom edges. Pixel (79, 0), the top right corner, can only be dark if both overhangs came
    // back on the opposite side.
    canvas.shadow(Shape::box({-5, 33, 5, 43}), {}, 3, black);
    EXPECT_NEAR(painted_area(canvas), 400, 3);
    EXPECT_GT(canvas.image().at(79, 0)[3], 128);
}

TEST(Lettering, CapitalsHaveTheGivenHeightAndTheirHoles) {
    for (const Typeface face : {Typeface::display, Typeface::condensed, Typeface::plain}) {
        const Rect ink = lettering("HE", {50, 20}, {20, face, Align::right}).bounds();
        EXPECT_NEAR(ink.top, 10, 0.1f);
        EXPECT_NEAR(ink.bottom, 30, 0.1f);
        EXPECT_NEAR(ink.right, 50, 0.1f);

        Canvas canvas(50, 50);
        canvas.fill(lettering("O", {25, 25}, {40, face}), white);
        // The O is 40 high around y 25, so it spans 5..45: the middle is its hole and row 6 is
        // inside its upper stroke.
        EXPECT_EQ(canvas.image().at(25, 25)[3], 0);
        EXPECT_EQ(canvas.image().at(25, 6)[3], 255);
    }
}

TEST(Noise, ItHasNoSeamAtTheTilesEdge) {
    constexpr float hair = 1e-4f;
    for (float along = 0.03f; along < 1; along += 0.1f) {
        EXPECT_NEAR(fractal_noise(hair, along, {3, 5}, 4, 1), fractal_noise(1 - hair, along, {3, 5}, 4, 1), 0.01f);
        EXPECT_NEAR(smooth_noise(along, hair, 4, 2), smooth_noise(along, -hair, 4, 2), 0.01f);
        EXPECT_NEAR(cell_noise(hair, along, 6, 3).distance, cell_noise(1 - hair, along, 6, 3).distance, 0.01f);
    }
}

TEST(Parallel, NestedLoopsVisitEveryIndexOnce) {
    std::vector<std::atomic<int>> visits(20 * 50);
    parallel_for(20, [&](size_t outer) { parallel_for(50, [&](size_t inner) { ++visits[outer * 50 + inner]; }); });
    EXPECT_TRUE(std::ranges::all_of(visits, [](const auto& count) { return count == 1; }));
}

TEST(Collector, TheOrderOfAddingDoesNotShowAndAClashFails) {
    const test::TempFolder folder;
    const auto archive_of = [&](std::initializer_list<const char*> names) {
        Collector files;
        for (const char* name : names) {
            files.add_text(LibraryKind::menu, name, name);
        }
        return files.write(folder.path(), "test") ? eng::read_file(folder / "menu" / "test.qvf") : std::nullopt;
    };
    // Adding "b" twice with the same content is accepted and leaves the bytes unchanged. "a" and
    // "A" carry different content under names that differ only in case, and that makes the write
    // fail.
    EXPECT_EQ(archive_of({"a", "b"}).value(), archive_of({"b", "a", "b"}));
    EXPECT_FALSE(archive_of({"a", "A"}));
}

}  // namespace
}  // namespace sample
