// Text, pictures, frames and bars in the client's look. Places and sizes are design units unless it says otherwise.
#pragma once

#include <cstdint>

#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Fonts.h"
#include "Game/Ui/Pictures.h"

namespace brn::ui {

// `y` is the top of the text. The shadow, when asked for, is a black copy one unit down and right.
void draw_text(ImDrawList* list, ImFont* font, float size, float x, float y, ImU32 colour, std::string_view text,
               Align align = Align::left, bool shadow = false);

// The result is in pixels.
ImVec2 text_size(ImFont* font, float size, std::string_view text);

// With `cover` the picture is cropped to the area's shape instead of stretched. A missing one is a dark rectangle.
void draw_image(ImDrawList* list, const ImageRef& image, Area area, ImU32 tint = IM_COL32_WHITE, bool cover = false);
void draw_sprite(ImDrawList* list, const Sprite& sprite, Area area, ImU32 tint = IM_COL32_WHITE);

// Covers the whole viewport, behind every window; a darkness of 1 is black.
void draw_backdrop(const ImageRef& image, float darkness);

// A panel; with a title it has a band this high. The opacity fades the whole of it. Its drop shadow lies this far
// right and down.
constexpr float title_band_height = 28;
constexpr ImVec2 frame_shadow_offset{4, 5};
void draw_frame(ImDrawList* list, Area area, const char* title = nullptr, bool accent = false, float opacity = 1);

// The label stands below the bar.
void draw_progress_bar(ImDrawList* list, float fraction, Area area, const char* label = nullptr);

// Text that travels from right to left through a box of this width.
void draw_marquee(ImDrawList* list, std::string_view text, float x, float y, float width, float size);

// A vertical gradient between two corners, in pixels.
void add_gradient(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 top, ImU32 bottom);

}  // namespace brn::ui
