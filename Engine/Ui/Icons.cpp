// Places an icon's glyph on the screen and strokes or fills it.
#include "Engine/Ui/Icons.h"

#include "Engine/Ui/Colours.h"
#include "Engine/Ui/Geometry.h"
#include "Engine/Ui/IconGlyphs.h"
#include "Engine/Ui/Paths.h"

namespace eng::ui {
namespace {

constexpr float usual_stroke = 1.0f / 12;  // of the size
constexpr float secondary_darkening = 0.7f;

class GlyphPainter {
public:
    // The axis carries both scale and rotation: size 48 at scale 1 makes a grid unit 2 pixels
    // long. The default stroke width follows the size but not style.scale.
    GlyphPainter(ImDrawList* list, ImVec2 centre, float size, const IconStyle& style)
        : list_(list),
          centre_(centre + style.offset),
          x_axis_(rotated({size * style.scale / icon_grid, 0}, style.rotation)),
          stroke_{.thickness = style.stroke_width > 0 ? style.stroke_width : size * usual_stroke,
                  .cap = LineCap::round,
                  .join = LineJoin::round,
                  .end = style.drawn_fraction} {}

    // Each closed line is filled as a polygon of its own, so one shape inside another cuts no hole
    // in it.
    void fill(const std::vector<Polyline>& lines, ImU32 colour) {
        for (const Polyline& line : lines) {
            if (!line.closed) continue;
            place(line);
            fill_polygon(list_, placed_.data(), static_cast<int>(placed_.size()), colour);
        }
    }

    void stroke(const std::vector<Polyline>& lines, ImU32 colour) {
        stroke_.colour = colour;
        for (const Polyline& line : lines) {
            place(line);
            draw_path(list_, placed_.data(), static_cast<int>(placed_.size()), stroke_, line.closed);
        }
    }

private:
    // Leaves the result in placed_, which the next call overwrites, so each line must be drawn
    // before the next is placed.
    void place(const Polyline& line) {
        // The x axis turned a quarter clockwise, so the glyph keeps its proportions: (2, 0) gives
        // (0, 2). The grid's middle, (12, 12), lands on centre_.
        const ImVec2 y_axis(-x_axis_.y, x_axis_.x);
        placed_.clear();
        for (const ImVec2 point : line.points) {
            placed_.push_back(centre_ + x_axis_ * (point.x - icon_grid / 2) + y_axis * (point.y - icon_grid / 2));
        }
    }

    ImDrawList* list_;
    ImVec2 centre_;
    ImVec2 x_axis_;  // one unit of the grid, on the screen
    PathStyle stroke_;
    std::vector<ImVec2> placed_;
};

}  // namespace

void icon_ex(ImDrawList* list, Icon code, ImVec2 centre, float size, const IconStyle& style) {
    const Glyph* glyph = find_glyph(code);
    if (!list || !glyph || size <= 0 || style.scale <= 0 || style.drawn_fraction <= 0 || style.opacity <= 0) return;

    const ImU32 primary = style.primary ? style.primary : ImGui::GetColorU32(ImGuiCol_Text);
    ImU32 detail = primary;
    GlyphPainter painter(list, centre, size, style);
    if (style.variant == IconVariant::filled) {
        // The fill fades in while the lines are being drawn: at opacity 1 and a drawn fraction of
        // 0.5, an alpha of 255 becomes 128.
        painter.fill(glyph->body, faded(primary, style.opacity * style.drawn_fraction));
        // The mask keeps only the alpha, so the blend runs towards black at equal opacity; a
        // channel of 200 ends at 60.
        detail = style.secondary ? style.secondary : blended(primary, primary & IM_COL32_A_MASK, secondary_darkening);
    }
    // Strokes come after the fill, which would otherwise cover the outlines' inner halves and the
    // detail.
    painter.stroke(glyph->body, faded(primary, style.opacity));
    painter.stroke(glyph->detail, faded(detail, style.opacity));
}

void icon(ImDrawList* list, Icon code, ImVec2 centre, float size, ImU32 colour, float stroke_factor) {
    // Size 24 with a factor of 1.5 gives 3 pixels. A factor of 0 gives the usual width, since
    // icon_ex takes a width of 0 as unset.
    icon_ex(list, code, centre, size, {.primary = colour, .stroke_width = size * usual_stroke * stroke_factor});
}

}  // namespace eng::ui
