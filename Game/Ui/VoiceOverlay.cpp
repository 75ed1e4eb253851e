// Each label is a dark plate with a green lamp and its text.
#include "Game/Ui/VoiceOverlay.h"

#include "Game/Ui/Drawing.h"

namespace brn::ui {
namespace {

// Design units; the lamp and the text are placed from the plate's corner.
constexpr Area first_plate{16, 92, 26, 22};  // and as much wider as its text
constexpr float line_pitch = 26;
constexpr float plate_rounding = 4;
constexpr ImVec2 lamp_centre{13, 11};
constexpr float lamp_radius = 5;
constexpr ImVec2 text_corner{24, 3};
constexpr float text_height = 15;

constexpr ImU32 plate_colour = IM_COL32(0, 0, 0, 150);
constexpr ImU32 lamp_colour = IM_COL32(140, 230, 110, 255);
constexpr ImU32 text_colour = IM_COL32(235, 235, 225, 255);

}  // namespace

void draw_voice_overlay(std::span<const std::string> lines) {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    Area plate = first_plate;
    for (const std::string& line : lines) {
        const ImVec2 widening(text_size(font_semibold(), text_height, line).x, 0);
        list->AddRectFilled(top_left(plate), bottom_right(plate) + widening, plate_colour, scaled(plate_rounding));
        list->AddCircleFilled(to_screen(plate.x + lamp_centre.x, plate.y + lamp_centre.y), scaled(lamp_radius),
                              lamp_colour);
        draw_text(list, font_semibold(), text_height, plate.x + text_corner.x, plate.y + text_corner.y, text_colour,
                  line);
        plate.y += line_pitch;
    }
}

}  // namespace brn::ui
