// The design space, animations, toasts, the client's own widgets, the crosshair and emblems.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Game/Ui/Crosshair.h"
#include "Game/Ui/Emblem.h"
#include "Game/Ui/EmblemGeometry.h"
#include "Game/Ui/Kit/SharpButtons.h"
#include "Game/Ui/Kit/SharpDrawing.h"
#include "Tests/Game/Ui/UiTest.h"

namespace brn::ui {
namespace {

// The first four cases pin a 1600 x 900 design canvas scaled by the smaller of the two ratios,
// with the spare room split evenly. At 1024 x 768 the ratios are 0.64 and 0.853, so 0.64 wins; the
// canvas is 576 high and starts at (768 - 576) / 2 = 96. The last case pins the lower limit: 300 /
// 1600 would be 0.1875, but the scale stays at 0.25, the canvas overflows both ways and its origin
// goes negative, -12.5 becoming -13.
TEST(DesignSpace, TheCanvasIsCentredOrFluid) {
    const struct {
        ImVec2 display;
        float scale;
        ImVec2 origin;
    } cases[] = {{{1920, 1080}, 1.2f, {0, 0}},
                 {{1920, 1200}, 1.2f, {0, 60}},
                 {{2560, 1080}, 1.2f, {320, 0}},
                 {{1024, 768}, 0.64f, {0, 96}},
                 {{300, 200}, 0.25f, {-50, -13}}};
    for (const auto& expected : cases) {
        set_viewport(expected.display.x, expected.display.y);
        EXPECT_FLOAT_EQ(scale(), expected.scale);
        EXPECT_EQ(to_screen(0, 0), expected.origin) << expected.display.x << " x " << expected.display.y;
    }
    // The last argument is a part of the display to lay out in, so the origins below start from
    // (100, 50), not from the display's corner.
    set_viewport(2000, 2000, {100, 50, 1024, 768});
    {
        // While the scope lives, height alone sets the scale, 768 / 900 = 0.853, and the width
        // becomes whatever fits: 1024 / 0.853 = 1200. Its end must bring back the fixed 1600.
        const FluidLayoutScope fluid;
        EXPECT_FLOAT_EQ(design_width(), 1200);
        EXPECT_EQ(to_screen(0, 0), ImVec2(100, 50));
    }
    EXPECT_EQ(design_width(), 1600);
    kit::fit_layout_to_viewport();
    // The kit has a layout of its own, one unit to a pixel in a 1024 x 768 area, so only the
    // area's corner is added: 100 + 512 and 50 + 384.
    EXPECT_EQ(kit::to_screen(512, 384), ImVec2(612, 434));
    // Half of 255 is 127.5, and the alpha is cut down to 127, not rounded up.
    EXPECT_EQ(color_u32(palette().gold, 0.5f), rgb(0xD5AC55, 127));
}

// The clock starts at the first request, time 10, then waits the delay of 1 and runs for 2. At 12
// half the run is over, and the cubic ease-out gives 1 - 0.5^3 = 0.875. At 14 the run is past its
// end and held at 1.
TEST(Animation, AnAppearanceStartsWhenFirstAskedForAndCanBeForgotten) {
    const auto progress_at = [](double time) {
        set_frame_time(time, 0);
        return appear_progress("lobby.list", 2, 1);
    };
    EXPECT_EQ(progress_at(10), 0);
    EXPECT_EQ(progress_at(11), 0);
    EXPECT_FLOAT_EQ(progress_at(12), 0.875f);
    // A name that doesn't match must leave the running appearance alone; "lobby" below does match
    // "lobby.list", which then starts again from 0.
    forget_appear("room");
    EXPECT_EQ(progress_at(14), 1);
    forget_appear("lobby");
    EXPECT_EQ(progress_at(14), 0);
}

TEST(Toasts, AHandlerGetsOutcomesButNotProgress) {
    std::vector<std::pair<Toast, std::string>> seen;
    set_toast_handler([&](Toast kind, const std::string& text) { seen.emplace_back(kind, text); });
    // The per cent sign checks that the text reaches the handler as it is and is never read as a
    // format string. A failed end arrives as an error; the progress toast itself must not arrive.
    end_progress_toast(progress_toast("Joining"), false, "100%s full");
    // The handler holds a reference to the local list, so it has to be removed before the test
    // ends.
    set_toast_handler({});
    show_toast(Toast::info, "Not for the handler");
    EXPECT_EQ(seen, (decltype(seen){{Toast::error, "100%s full"}}));
}

using ClientLook = UiTest;

TEST_F(ClientLook, AModalsButtonsWorkAndItsCrossClosesIt) {
    bool open = true, opened = false, shown = false, enabled = false;
    int presses = 0;
    contents = [&] {
        // Opens the modal on the first frame only; asking again each frame would bring it back
        // after the cross has closed it.
        if (!std::exchange(opened, true)) open_modal("dialog");
        shown = begin_modal("dialog", "TITLE", 400, 200, &open);
        if (!shown) return;
        presses += button("Enlist##1", 100, 40, ButtonStyle::gold, enabled);
        end_modal();
    };
    // A 400 x 200 modal centred on the 1600 x 900 canvas spans 600 to 1000 and 350 to 550, which
    // puts this point on the button and (986, 364) on the cross. The first click meets a disabled
    // button, so it must add neither a press nor a sound.
    click(to_screen(650, 410));
    enabled = true;
    click(to_screen(650, 410));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(click_sounds, 1);
    click(to_screen(986, 364));
    // The click clears the flag partway through a frame; one more frame lets begin_modal see it
    // and return false.
    frame();
    EXPECT_FALSE(open || shown);
}

TEST_F(ClientLook, TheCrosshairLiesOnWholePixels) {
    const Crosshair style = {
        .top_line = false, .length = 5, .thickness = 1, .gap = 3, .red = 255, .green = 0, .blue = 0, .alpha = 255};
    contents = [&] {
        kit::fill_rect(kit::whole_screen, white());
        // The centre rounds to (100, 100). The right arm then starts at 100 + 10 and fills 110 to
        // 114, with an edge pixel at each end, and the lower arm starts at 105.
        draw_crosshair(ImGui::GetWindowDrawList(), {100.4f, 99.6f}, 1, style, 2, 2);
    };
    // The gap is 3 + 2 down, and twice that across; the dark edge lets a third of the white through.
    const ImU32 red = rgb(0xFF0000), edge = rgb(0x555555);
    const std::tuple<uint32_t, uint32_t, ImU32> pixels[] = {{109, 100, edge},    {110, 100, red},   {114, 100, red},
                                                            {115, 100, edge},    {112, 99, edge},   {100, 105, red},
                                                            {100, 103, white()}, {100, 93, white()}};
    // The last point, (100, 93), would lie on the upper arm, so white there shows that top_line
    // turned it off.
    for (const auto& [x, y, colour] : pixels) {
        EXPECT_EQ(colour_at(x, y), colour) << x << ", " << y;
    }
}

TEST_F(ClientLook, ASharpTickIsMeasuredByTheBoxsWidthOnBothAxes) {
    kit::set_sharp_ui(true);
    contents = [&] {
        kit::fill_rect(kit::whole_screen, black());
        kit::draw_sharp_button(ImGui::GetWindowDrawList(), "checkbox", 1, 2, {100, 100}, {140, 120}, white(), 1);
    };
    // A box twice as wide as high: the tick's low corner lies 0.73 of the width down, past the box's bottom.
    const ImU32 tick = rgb(0xF4F4F0);
    // With a width of 40 the low corner is at 100 + 0.73 * 40 = 129.2, so this point and the next,
    // both below the box's bottom at 120, are on the stroke. By the height it would be at 114.6.
    EXPECT_EQ(colour_at(117, 128), tick);
    EXPECT_EQ(colour_at(113, 124), tick);
    EXPECT_EQ(colour_at(117, 115), rgb(0x121210));  // where a tick measured by the height would bend
}

// Sharp letters are drawn one by one. Each must lie where the advances before it put it: a letter cut down to a whole
// pixel lands up to a pixel short, and in small text that splits a word ("Us e" at 800 x 600).
TEST_F(ClientLook, SharpLettersLieWhereTheirPenPutsThem) {
    constexpr float small_screen = 600.0f / 768;
    const std::pair<float, std::string_view> cases[] = {
        {kit::point_pixels(9.6f, small_screen), "Use"},   {kit::point_pixels(9.6f, small_screen), "View"},
        {kit::point_pixels(10.5f, small_screen), "Gift"}, {kit::point_pixels(10.5f, small_screen), "Spray item"},
        {kit::point_pixels(9.8f, small_screen), "Staff"}, {kit::point_pixels(11.5f, 1), "Weapon Shop"},
    };
    for (const auto& [size, text] : cases) {
        std::vector<float> drawn, wanted;
        contents = [&, size = size, text = text] {
            ImDrawList* list = ImGui::GetWindowDrawList();
            // The window's list may already hold vertices, so only those added after this point
            // are looked at.
            const int first = list->VtxBuffer.Size;
            kit::sharp_text(list, size, {100.3f, 100}, text, white());
            ImFontBaked* baked = font_malgun_bold()->GetFontBaked(size);
            // The baked font's size can differ from the one asked for, so glyph offsets must be
            // scaled to match.
            const float glyph_scale = size / baked->Size;
            drawn.clear();
            wanted.clear();
            float pen = 0;
            for (const char letter : text) {
                const ImFontGlyph* glyph = baked->FindGlyph(static_cast<ImWchar>(letter));
                // The start, 100.3, is snapped to pixel 100, but the letters after it keep their
                // fractions. A space has no quad and so no entry here, yet it still moves the pen.
                if (glyph->Visible) wanted.push_back(100 + pen + glyph->X0 * glyph_scale);
                pen += measure_text(font_malgun_bold(), size, {&letter, 1}).x + kit::sharp_letter_spacing(size);
            }
            // Four corners a letter, the top left first; the outlines are drawn in another colour.
            for (int vertex = first; vertex < list->VtxBuffer.Size; vertex += 4) {
                if (list->VtxBuffer[vertex].col == white()) drawn.push_back(list->VtxBuffer[vertex].pos.x);
            }
        };
        frame();
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(drawn.size(), wanted.size()) << text;
        for (size_t letter = 0; letter < drawn.size(); ++letter) {
            EXPECT_NEAR(drawn[letter], wanted[letter], 0.01f) << text << ", letter " << letter << " at " << size;
        }
    }
}

TEST(Emblem, GeometriesFillTheirSquareAndTheMappingsAreInverse) {
    for (uint8_t type = 0; type < emblem_geometry_count; ++type) {
        const EmblemGeometry& geometry = emblem_library(type);
        // Each geometry has either fills or lines, never both and never neither; the loop below
        // relies on this to pick the one to measure.
        EXPECT_NE(geometry.fills.empty(), geometry.lines.empty());
        float reach = 0;
        for (const EmblemPath& path : geometry.fills.empty() ? geometry.lines : geometry.fills) {
            for (const ImVec2 point : path) {
                reach = std::max({reach, std::abs(point.x), std::abs(point.y)});
            }
        }
        // Accepts a farthest coordinate from about 0.97 to 1, so a shape neither leaves the -1 to
        // 1 square nor falls well short of it.
        EXPECT_NEAR(reach, 0.985f, 0.0151f) << emblem_shape_name(type);
    }

    const EmblemShape shape = {.x = 60, .y = 120, .scale_x = 80, .scale_y = 40, .turn = 90, .flags = emblem_mirrored};
    // The scales are full sizes, so the half sizes are 40 and 20. The quarter turn swaps them, and
    // with the mirroring the corner lands 20 right of and 40 above the centre: (60 + 20, 120 -
    // 40).
    const ImVec2 corner = emblem_shape_point(shape, 1, -1);
    EXPECT_NEAR(corner.x, 80, 1e-3f);
    EXPECT_NEAR(corner.y, 80, 1e-3f);
    EXPECT_NEAR(emblem_canvas_point(shape, 80, 80).x, 1, 1e-4f);
    EXPECT_NEAR(emblem_canvas_point(shape, 80, 80).y, -1, 1e-4f);
}

TEST_F(ClientLook, EmblemLayersHaveHolesAndAreClipped) {
    constexpr uint8_t ring = 1, square = 4, cloud = 53;
    const ClanMark mark = {
        .emblem = {{.type = square, .scale_x = 250, .scale_y = 250, .g = 0, .b = 0},
                   {.type = ring, .scale_x = 200, .scale_y = 200, .r = 0, .b = 0},
                   {.type = cloud, .x = 180, .y = 180, .scale_x = 40, .scale_y = 40, .r = 0, .g = 0}}};
    // The emblem's canvas is 200 units wide, so here a unit is a pixel. The 250 wide square would
    // reach up to y 75 without clipping, which is why (200, 95) must stay black. The centre shows
    // the square through the ring's hole, and the cloud covers the square near the corner.
    contents = [&] { draw_emblem(ImGui::GetWindowDrawList(), mark, {100, 100}, {300, 300}); };
    EXPECT_EQ(colour_at(200, 200), rgb(0xFF0000));
    EXPECT_EQ(colour_at(200, 115), rgb(0x00FF00));
    EXPECT_EQ(colour_at(280, 282), rgb(0x0000FF));
    EXPECT_EQ(colour_at(200, 95), black());
}

}  // namespace
}  // namespace brn::ui
