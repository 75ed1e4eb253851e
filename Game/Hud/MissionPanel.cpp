/*
 * Draws a fixed-size panel at the middle of the screen with the mode and map, the mission text and
 * the goal. The text is chosen by mission_text, split into paragraphs and words by pieces, and
 * laid out by wrap_paragraphs, which gets its measuring function from outside and so needs no font
 * itself. Tops are counted from the first text line until the drawing adds the panel's place.
 */
#include "Game/Hud/MissionPanel.h"

#include "Data/Lobby/MapNames.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"

namespace brn {
namespace {

constexpr float panel_width = 560;
constexpr float panel_height = 230;
constexpr float text_left = 18;
constexpr float text_width = 524;
constexpr float first_line = 66;
constexpr float line_step = 20;
constexpr float last_line_top = 176;
constexpr float text_size = 15;
constexpr const char* team_battle_mission = "Wipe out the other side.";

// Splits at the separator, trims white space and drops empty pieces: " a  b" split at spaces gives
// "a" and "b". The pieces are views into the text, which must outlive them.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> found;
    size_t start = 0;
    // A start equal to the size is still valid for substr and gives an empty piece; the step past
    // the end then stops the loop.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        const size_t first = piece.find_first_not_of(" \t\r\n");
        if (first != std::string_view::npos) {
            piece = piece.substr(first, piece.find_last_not_of(" \t\r\n") - first + 1);
            found.push_back(piece);
        }
        start = end + 1;
    }
    return found;
}

}  // namespace

std::string mission_text(const HudView& view) {
    if (view.mode_description && *view.mode_description) return view.mode_description;
    std::string text;
    // As in the mission line, a side other than blue reads the attackers' text.
    if (view.map_entry) text = view.world.own.side == Side::blue ? view.map_entry->defend : view.map_entry->attack;
    if (text.empty() && view.world.room.mode == GameMode::team_battle) text = team_battle_mission;
    return text;
}

std::vector<WrappedLine> wrap_paragraphs(std::string_view text, float max_width, float step, float last_top,
                                         const std::function<float(std::string_view)>& measure) {
    std::vector<WrappedLine> lines;
    float top = 0;
    for (const std::string_view paragraph : pieces(text, '\n')) {
        std::string line;
        for (const std::string_view word : pieces(paragraph, ' ')) {
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A word is put on an empty line without measuring, so one wider than max_width stands
            // alone and uncut instead of leaving an empty line before it.
            if (!line.empty() && measure(candidate) > max_width) {
                lines.push_back({line, top});
                top += step;
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.empty()) lines.push_back({line, top});
        top += step;
        // Checked between paragraphs. The panel passes 176 - 66 = 110 with a step of 20, so six
        // one-line paragraphs get tops 0 to 100, and the next top, 120, ends the loop.
        if (top > last_top) break;
    }
    return lines;
}

std::string goal_line(GameMode mode, unsigned goal, unsigned minutes) {
    const ModeInfo& info = mode_info(mode);
    // The label may be null, from which a std::string must not be built.
    std::string line = std::string(info.goal_label ? info.goal_label : "") + ": " + std::to_string(goal);
    line += "     " + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    if (info.rounds) line += " a round";
    return line;
}

void draw_mission_panel(const HudView& view) {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float x = ui::design_width() / 2 - panel_width / 2;
    const float y = ui::design_height() / 2 - 175;
    const ui::Palette& palette = ui::palette();
    ui::draw_frame(list, {x, y, panel_width, panel_height});
    ui::draw_text(list, ui::font_semibold(), 13, x + text_left, y + 12, ui::color_u32(palette.muted), "[Mission]");
    const GameMode mode = view.world.room.mode;
    ui::draw_text(list, ui::font_black(), 26, x + text_left, y + 28, ui::color_u32(palette.light_gold),
                  std::string(mode_info(mode).name) + "  -  " + view.map_title);
    const auto measure = [](std::string_view text) {
        // Dividing by the scale turns the measured width into design units, the unit of
        // text_width: at a scale of 2, a width of 900 counts as 450 and fits in 524.
        return ui::text_size(ui::font_regular(), text_size, text).x / ui::scale();
    };
    // Each wrapped line owns its text, so it does not depend on the string from mission_text,
    // which is a temporary.
    for (const WrappedLine& line :
         wrap_paragraphs(mission_text(view), text_width, line_step, last_line_top - first_line, measure)) {
        ui::draw_text(list, ui::font_regular(), text_size, x + text_left, y + first_line + line.top,
                      ui::color_u32(palette.text), line.text);
    }
    ui::draw_text(list, ui::font_semibold(), 14, x + text_left, y + 196, ui::color_u32(palette.yellow),
                  goal_line(mode, view.world.room.goal, view.world.room.minutes));
}

}  // namespace brn
