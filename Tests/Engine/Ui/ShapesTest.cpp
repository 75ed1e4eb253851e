// Strokes, fills and icons, judged by the ink that their triangles put down.
#include <gtest/gtest.h>

#include <numbers>

#include "Engine/Ui/Geometry.h"
#include "Engine/Ui/Icons.h"
#include "Engine/Ui/Paths.h"

namespace eng::ui {
namespace {

using Points = std::vector<ImVec2>;

// Draws into an ImGui draw list and adds up the area of the triangles that come out, so nothing
// has to be rendered. The fixture opens a frame for each test and closes it afterwards. fill and
// stroke each add one shape and return its ink, while take_ink remembers how far it has read, so
// it must be called after each shape whose area is wanted alone. The expected numbers are plain
// geometry, with a little room for edges and curves.
constexpr float pi = std::numbers::pi_v<float>;

class ShapesTest : public testing::Test {
protected:
    ShapesTest() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {200, 200};
        // Tells ImGui that the backend handles textures, so NewFrame does not ask for a font atlas
        // built beforehand.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        ImGui::NewFrame();
        list = ImGui::GetBackgroundDrawList();
    }

    ~ShapesTest() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // The area drawn since the last call, weighted by opacity. What is drawn twice counts twice.
    float take_ink() {
        float ink = 0;
        for (; measured + 3 <= list->IdxBuffer.Size; measured += 3) {
            const auto corner = [&](int i) { return list->VtxBuffer[list->IdxBuffer[measured + i]]; };
            const float area = std::abs(cross(corner(1).pos - corner(0).pos, corner(2).pos - corner(0).pos)) / 2;
            // Opacity changes evenly across a triangle, so each corner stands for a third of the
            // area. Corners with alpha 255, 255 and 0 give two thirds of it.
            for (int i = 0; i < 3; ++i) {
                ink += area / 3 * static_cast<float>(corner(i).col >> IM_COL32_A_SHIFT) / 255;
            }
        }
        return ink;
    }

    float fill(const std::vector<Points>& contours, FillRule rule) {
        std::vector<const ImVec2*> starts;
        std::vector<int> counts;
        for (const Points& contour : contours) {
            starts.push_back(contour.data());
            counts.push_back(static_cast<int>(contour.size()));
        }
        fill_polygons(list, starts.data(), counts.data(), static_cast<int>(counts.size()), IM_COL32_WHITE, rule);
        return take_ink();
    }

    float stroke(const Points& points, PathStyle style, bool closed = false) {
        draw_path(list, points.data(), static_cast<int>(points.size()), style, closed);
        return take_ink();
    }

    ImDrawList* list;
    int measured = 0;
};

TEST_F(ShapesTest, FillsCoverExactlyTheInside) {
    const Points square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Points inner{{20, 20}, {60, 20}, {60, 60}, {20, 60}};
    const Points inner_reversed(inner.rbegin(), inner.rend());
    // The notch takes a triangle of 100 * 50 / 2 = 2500 out of 10000. The doubled corner must
    // change nothing.
    const Points notched{{0, 0}, {50, 50}, {100, 0}, {100, 100}, {100, 100}, {0, 100}};
    EXPECT_NEAR(fill({notched}, FillRule::non_zero), 7500, 3);
    // The inner square is 40 * 40 = 1600. Even-odd cuts it out. Under non-zero it stays filled
    // when it runs the same way as the outer one, and is counted once; run backwards, it cancels
    // the outer winding and leaves a hole.
    EXPECT_NEAR(fill({square, inner}, FillRule::even_odd), 8400, 3);
    EXPECT_NEAR(fill({square, inner}, FillRule::non_zero), 10000, 3);
    EXPECT_NEAR(fill({square, inner_reversed}, FillRule::non_zero), 8400, 3);
    // Two points, or three on one line, enclose nothing, so no ink at all may come out.
    EXPECT_EQ(fill({{{0, 0}, {5, 5}}, {{0, 0}, {5, 5}, {9, 9}}}, FillRule::non_zero), 0);
}

TEST_F(ShapesTest, AContourThatCrossesItselfFollowsTheRule) {
    Points pentagram;
    for (int i = 0; i < 5; ++i) {
        // Each point is 144 degrees on from the last, so the five sides cross each other and go
        // round the middle twice.
        pentagram.push_back(rotated({0, -400}, 4 * pi / 5 * static_cast<float>(i)));
    }
    // Areas of the star's outline and of the pentagon in its middle, for a radius of 1, scaled by
    // the radius squared. Non-zero fills the middle and even-odd leaves it out.
    const float star = 1.12257f * 400 * 400;
    const float core = 0.34689f * 400 * 400;
    EXPECT_NEAR(fill({pentagram}, FillRule::non_zero), star, star / 100);
    EXPECT_NEAR(fill({pentagram}, FillRule::even_odd), star - core, star / 100);
}

TEST_F(ShapesTest, CapsAndJoinsAddWhatTheyShould) {
    const Points line{{0, 0}, {100, 0}};
    const Points corner{{0, 0}, {100, 0}, {100, 100}};
    const Points other_way{{0, 0}, {100, 0}, {100, -100}};
    // 100 * 20 = 2000. Square caps add 10 * 20 at each end, and round caps two half circles of
    // radius 10, together 100 * pi.
    EXPECT_NEAR(stroke(line, {.thickness = 20}), 2000, 2);
    EXPECT_NEAR(stroke(line, {.thickness = 20, .cap = LineCap::square}), 2400, 2);
    EXPECT_NEAR(stroke(line, {.thickness = 20, .cap = LineCap::round}), 2000 + 100 * pi, 8);
    EXPECT_NEAR(stroke(line, {.thickness = 0.5f}), 50, 1);
    // The arms overlap by 10 * 10 inside the corner, and the mitre adds the same outside, so 4000
    // remains. A right angle needs a limit of about 1.41: at 1.2 the corner is cut, and half of
    // the mitre's 100 is lost. A round join adds a quarter circle, 25 * pi, to 3900.
    EXPECT_NEAR(stroke(corner, {.thickness = 20}), 4000, 3);
    EXPECT_NEAR(stroke(corner, {.thickness = 20, .miter_limit = 1.2f}), 3950, 3);
    EXPECT_NEAR(stroke(other_way, {.thickness = 20, .join = LineJoin::round}), 3900 + 25 * pi, 4);
    // The path is 200 long, so this keeps the 100 in the middle, with the corner inside it.
    EXPECT_NEAR(stroke(corner, {.thickness = 20, .start = 0.25f, .end = 0.75f}), 2000, 3);
    // The last point repeats the first although the path is closed. It must not add a side or
    // spoil the join: 400 * 20 = 8000.
    EXPECT_NEAR(stroke({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, {.thickness = 20}, true), 8000, 3);
    // A path without length is still a dot when its caps are round, and nothing without them.
    EXPECT_NEAR(stroke({{5, 5}, {5, 5}}, {.thickness = 20, .cap = LineCap::round}), 100 * pi, 8);
    EXPECT_EQ(stroke({{5, 5}, {5, 5}}, {.thickness = 20}), 0);
}

TEST_F(ShapesTest, EveryIconInUseIsDrawnWithinItsSquare) {
    constexpr int codes[] = {2,   3,   5,   6,   7,   9,   14,  16,  18,  22,  23,  38,  40,  41,  42,  43,  44,
                             45,  46,  47,  48,  49,  52,  54,  63,  74,  76,  80,  94,  102, 106, 107, 108, 112,
                             113, 127, 128, 131, 140, 144, 152, 173, 185, 217, 220, 234, 235, 236, 238, 244};
    for (const int code : codes) {
        for (const IconVariant variant : {IconVariant::lines, IconVariant::filled}) {
            // Marks where this icon's vertices begin, so that the reach of earlier ones is not
            // checked again.
            const int first = list->VtxBuffer.Size;
            icon_ex(list, static_cast<Icon>(code), {100, 100}, 48, {.variant = variant});
            EXPECT_GT(take_ink(), 150) << code;
            for (int i = first; i < list->VtxBuffer.Size; ++i) {
                const ImVec2 reach = list->VtxBuffer[i].pos - ImVec2(100, 100);
                // Half of 48 is 24, and the other 1.5 leaves room for the edges. ASSERT stops at
                // the first stray vertex instead of reporting each one.
                ASSERT_TRUE(std::abs(reach.x) < 25.5f && std::abs(reach.y) < 25.5f) << code;
            }
        }
    }
    icon(list, Icon::none, {100, 100}, 48, IM_COL32_WHITE);
    EXPECT_EQ(take_ink(), 0);
}

}  // namespace
}  // namespace eng::ui
