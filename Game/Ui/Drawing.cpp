// The client look's pieces that take no input.
#include "Game/Ui/Drawing.h"

#include <algorithm>
#include <cmath>

#include "Engine/Ui/Animation.h"
#include "Game/Ui/Animation.h"
#include "Game/Ui/Colours.h"

namespace brn::ui {
namespace {

// Turns areas in design units into Dear ImGui draw calls for text, pictures, panels and bars.
// Corners are mapped to pixels first, so hairline edges stay one pixel wide at any scale, while
// shadows and text grow with it. Later calls paint over earlier ones, which makes the order inside
// each function matter. The moving parts store nothing: their positions follow from now(), and
// they mark the animation as active so that it goes on.
constexpr ImVec2 one_pixel{1, 1};
constexpr ImU32 missing_picture = rgb(0x0C0C0A);

constexpr ImU32 frame_shadow = black(90);
constexpr ImU32 title_band_bottom = rgb(0x1C1C18, 240);

constexpr ImU32 progress_track = rgb(0x060605, 230);
constexpr ImVec4 progress_shade{0.5158f, 0.419f, 0.213f, 1};
constexpr float shine_width = 30;
constexpr float narrowest_shining_fill = 20;
constexpr double shine_sweeps_a_second = 0.8;

constexpr float marquee_units_a_second = 70;

float aspect(float width, float height) {
    return width / std::max(height, 1.0f);
}

// The share of a picture, at each side, that lies outside a box which it covers.
ImVec2 cover_margin(const ImageRef& image, float box_aspect) {
    // The margins are shares of the picture. One of 1600 x 900 in a square box loses (1 - 0.5625)
    // / 2, about 0.22, at its left and right, and nothing at top and bottom.
    const float picture_aspect = aspect(image.width, image.height);
    if (picture_aspect > box_aspect) return {(1 - box_aspect / picture_aspect) / 2, 0};
    if (picture_aspect < box_aspect) return {0, (1 - picture_aspect / box_aspect) / 2};
    return {};
}

void add_bevelled_edge(ImDrawList* list, ImVec2 min, ImVec2 max, float opacity = 1) {
    list->AddRect(min - one_pixel, max + one_pixel, color_u32(palette().outline, opacity));
    list->AddRect(min + one_pixel, max - one_pixel, color_u32(palette().bevel, opacity));
}

void draw_title_band(ImDrawList* list, Area area, const char* title, float opacity) {
    const ImVec2 min = top_left(area);
    // The band's height is fixed and does not depend on the area's, so a titled area needs at
    // least that height.
    const ImVec2 max = to_screen(area.x + area.width, area.y + title_band_height);
    add_gradient(list, min, max, color_u32(palette().title_band, opacity), faded(title_band_bottom, opacity));
    list->AddLine({min.x, max.y}, max, color_u32(palette().outline, opacity));
    list->AddLine({min.x, max.y + 1}, {max.x, max.y + 1}, color_u32(palette().gold, 0.35f * opacity));

    // Ten units high and nine from the top, which centres it in the band of 28.
    const Area marker = {area.x + 8, area.y + 9, 4, 10};
    list->AddRectFilled(top_left(marker), bottom_right(marker), color_u32(palette().gold, opacity));
    draw_text(list, font_display(), 17, area.x + 20, area.y + 5, color_u32(palette().light_gold, opacity), title,
              Align::left, true);
}

}  // namespace

void add_gradient(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 top, ImU32 bottom) {
    // The corner colours run clockwise from the top left.
    list->AddRectFilledMultiColor(min, max, top, top, bottom, bottom);
}

void draw_text(ImDrawList* list, ImFont* font, float size, float x, float y, ImU32 colour, std::string_view text,
               Align align, bool shadow) {
    ImVec2 position = to_screen(x, y);
    // text_size measures in pixels, so the shift comes after the mapping to the screen. Text 80
    // pixels wide placed at 400 starts at 360 when centred, and at 320 in the remaining case.
    if (align != Align::left) position.x -= text_size(font, size, text).x / (align == Align::centre ? 2.0f : 1.0f);
    if (shadow) {
        const ImVec2 offset = one_pixel * scale();  // one unit down and to the right
        // The shadow takes three quarters of the text's alpha, so it fades along with the text:
        // 200 gives 150.
        add_text(list, font, scaled(size), position + offset, black(alpha_of(colour) * 3 / 4), text);
    }
    add_text(list, font, scaled(size), position, colour, text);
}

ImVec2 text_size(ImFont* font, float size, std::string_view text) {
    return measure_text(font, scaled(size), text);
}

void draw_image(ImDrawList* list, const ImageRef& image, Area area, ImU32 tint, bool cover) {
    if (!image) {
        list->AddRectFilled(top_left(area), bottom_right(area), missing_picture);
        return;
    }
    const ImVec2 margin = cover ? cover_margin(image, aspect(area.width, area.height)) : ImVec2();
    // Without `cover` the margin is 0 and the whole picture is stretched over the area.
    list->AddImage(image.texture, top_left(area), bottom_right(area), margin, ImVec2(1, 1) - margin, tint);
}

void draw_sprite(ImDrawList* list, const Sprite& sprite, Area area, ImU32 tint) {
    // Unlike a missing picture, a missing sprite leaves nothing on the screen.
    if (sprite) list->AddImage(sprite.texture, top_left(area), bottom_right(area), sprite.uv0, sprite.uv1, tint);
}

void draw_backdrop(const ImageRef& image, float darkness) {
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // Already in pixels, and it includes the bars around a fixed canvas, which an area of the
    // canvas's size would leave uncovered.
    const ImVec4 viewport = viewport_rect();
    const ImVec2 min = {viewport.x, viewport.y};
    const ImVec2 max = min + ImVec2(viewport.z, viewport.w);
    list->AddRectFilled(min, max, color_u32(palette().backdrop));
    if (image) {
        const ImVec2 margin = cover_margin(image, aspect(viewport.z, viewport.w));
        list->AddImage(image.texture, min, max, margin, ImVec2(1, 1) - margin);
    }
    if (darkness > 0) list->AddRectFilled(min, max, faded(black(), darkness));
}

void draw_frame(ImDrawList* list, Area area, const char* title, bool accent, float opacity) {
    const ImVec2 min = top_left(area);
    const ImVec2 max = bottom_right(area);
    const ImVec2 shadow_offset = frame_shadow_offset * scale();
    // The shadow goes first so that the panel lies over it; the panel is translucent, so the
    // shadow shows through a little where they overlap.
    list->AddRectFilled(min + shadow_offset, max + shadow_offset, faded(frame_shadow, opacity));
    list->AddRectFilled(min, max, color_u32(accent ? palette().accent_frame : palette().frame, opacity));
    add_bevelled_edge(list, min, max, opacity);
    if (title) draw_title_band(list, area, title, opacity);
}

void draw_progress_bar(ImDrawList* list, float fraction, Area area, const char* label) {
    const ImVec2 min = top_left(area);
    const ImVec2 max = bottom_right(area);
    const float filled = (max.x - min.x) * std::clamp(fraction, 0.0f, 1.0f);
    list->AddRectFilled(min, max, progress_track);
    // The gradient spans the filled part and not the whole bar, so its right end is always plain
    // gold at the top.
    list->AddRectFilledMultiColor(min, {min.x + filled, max.y}, color_u32(palette().light_gold),
                                  color_u32(palette().gold), color_u32(progress_shade), color_u32(progress_shade));
    if (filled > scaled(narrowest_shining_fill)) {
        // One sweep takes 1.25 seconds however wide the fill is. At a time of 2 the product is
        // 1.6, which puts the front at 0.6 of the fill.
        const float front = min.x + filled * static_cast<float>(std::fmod(now() * shine_sweeps_a_second, 1));
        // Held at the bar's left edge, so that a new sweep grows out of it instead of starting
        // outside.
        const float back = std::max(min.x, front - scaled(shine_width));
        list->AddRectFilledMultiColor({back, min.y}, {front, max.y}, white(0), white(70), white(70), white(0));
    }
    add_bevelled_edge(list, min, max);
    if (label) {
        draw_text(list, font_semibold(), 13, area.x + area.width / 2, area.y + area.height + 6,
                  color_u32(palette().text), label, Align::centre, true);
    }
    eng::ui::anim_mark_active();
}

void draw_marquee(ImDrawList* list, std::string_view text, float x, float y, float width, float size) {
    const Area box = {x, y, width, 1.4f * size};
    // Box and text widths together, in pixels, so that the text enters from beyond the right edge
    // and has left entirely before it starts again. With 300 and 200 it touches the left edge
    // after 300 and is gone after 500.
    const float journey = scaled(width) + text_size(font_semibold(), size, text).x;
    // Leaves before the clip rectangle is pushed, and keeps a length of 0 out of fmod, which would
    // give a NaN.
    if (text.empty() || journey <= 0) return;
    const auto travelled = static_cast<float>(std::fmod(now() * scaled(marquee_units_a_second), journey));
    list->PushClipRect(top_left(box), bottom_right(box), true);
    add_text(list, font_semibold(), scaled(size), {bottom_right(box).x - travelled, top_left(box).y},
             color_u32(palette().marquee), text);
    list->PopClipRect();
    eng::ui::anim_mark_active();
}

}  // namespace brn::ui
