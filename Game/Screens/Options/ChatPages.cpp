// The chat lines said with Alt and a number, the global chat switch, and the radio menus' lines.
#include "Common/Protocol/SocialMessages.h"
#include "Common/Rules/Radio.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"

namespace brn {
namespace {

using ui::kit::Box;

// The slot is added to this, so ten lines fit before global_chat_id begins.
constexpr int macro_id = 9800;
constexpr int global_chat_id = 9810;

constexpr float left_x0 = 198, left_x1 = 500, right_x0 = 524, right_x1 = 826;
constexpr float lines_top = 244;
constexpr float line_pitch = 26;
// Two columns of five: a slot past the tenth would be drawn below the fifth row of the right
// column, over the text beneath.
constexpr size_t lines_a_column = 5;
constexpr int macro_limit = 60;  // characters, within a chat line's bytes
constexpr float commands_top = 392;
constexpr float command_pitch = 17;
constexpr float small_size = 11;

constexpr ImU32 digit_colour = ui::rgb(0xE0DD5E);
constexpr ImU32 line_text = ui::white();
constexpr ImU32 line_back = ui::black(170);

constexpr const char* command_lines[] = {"/w name text   whisper (left in their inbox if away)",
                                         "/r text   answer the last whisper", "/c text   your clan, wherever they are",
                                         "/g text   global chat", "/t text   your team, in a match"};
// Indexed by the number of the radio menu, so the order must match RadioMenu's values 0 to 2.
constexpr char radio_keys[] = {'Z', 'X', 'C'};

}  // namespace

// The widgets write straight into `copy`, so an edit is in the caller's settings copy as soon as
// the widget makes it.
void chat_page(Settings& copy) {
    sprite_heading("macro_text", left_x0, 200, right_x1);
    ui::kit::text({left_x0, 220, right_x1, 238},
                  "In a match, hold Alt and press a number: the line is said to everyone.", options_colours::note,
                  ui::Align::left, true, small_size);
    for (size_t slot = 0; slot < chat_macro_count; ++slot) {
        // Slots fill the left column first, then the right. Slot 7 is in the right column at row 7
        // % 5 = 2, so its y is 244 + 2 * 26 = 296.
        const bool left = slot < lines_a_column;
        const float x = left ? left_x0 : right_x0;
        const float right = left ? left_x1 : right_x1;
        const float y = lines_top + line_pitch * static_cast<float>(slot % lines_a_column);
        const Box digit{x, y + 1, x + 50, y + 19};
        ui::kit::sprite("bg_gray_1", digit);
        ui::kit::text(digit, eng::stringf("Alt + %zu", chat_macro_digit(slot)), digit_colour, ui::Align::centre, true,
                      small_size);
        // Both a byte limit and a character limit are passed, as they don't follow from each
        // other: in UTF-8 a character can take up to four bytes, so 60 of them may need 240.
        ui::kit::edit_box(macro_id + static_cast<int>(slot), {x + 56, y, right, y + 20}, copy.macros[slot],
                          static_cast<int>(proto::max_chat_bytes), "a line of chat", false, true, line_back, line_text,
                          macro_limit);
    }

    ui::kit::section_title(left_x0, commands_top, left_x1, "CHAT");
    ui::kit::checkbox(global_chat_id, left_x0, commands_top + 24, "Global chat", &copy.global_chat, true,
                      "One channel for everyone signed in, heard in the lobbies, the rooms and the matches. Off: you "
                      "neither hear nor speak on it.");
    ui::kit::text({left_x0, 442, left_x1, 458}, "Staff can take a soldier off global chat alone.",
                  options_colours::note, ui::Align::left, true, small_size);

    ui::kit::section_title(right_x0, commands_top, right_x1, "CHAT COMMANDS");
    // Five lines from 416 at a pitch of 17 put the last at 484, ending at 500; another command
    // makes the block 17 units longer.
    float y = commands_top + 24;
    for (const char* line : command_lines) {
        ui::kit::text({right_x0, y, right_x1, y + 16}, line, options_colours::note, ui::Align::left, true, small_size);
        y += command_pitch;
    }
}

// Display only: nothing here can be changed. The width is split in three and each column gives up
// 12 units on its right as a gap, so 600 units make columns of 200 with 188 for text.
void radio_page(float x0, float x1, float top) {
    const float width = (x1 - x0) / 3;
    for (int menu = 0; menu < 3; ++menu) {
        const float cx = x0 + width * static_cast<float>(menu);
        const float right = cx + width - 12;
        ui::kit::text({cx, top, right, top + 18},
                      eng::stringf("%c  %s", radio_keys[menu], radio_menu_name(static_cast<RadioMenu>(menu))),
                      digit_colour, ui::Align::left, true, 13);
        ui::kit::fill_rect({cx, top + 20, right, top + 21}, options_colours::rule);
        const int lines = radio_menu_size(static_cast<RadioMenu>(menu));
        for (int line = 0; line < lines; ++line) {
            const float y = top + 26 + 20 * static_cast<float>(line);
            ui::kit::text({cx, y, cx + 18, y + 18}, eng::stringf("%d.", line + 1), options_colours::note);
            ui::kit::text({cx + 18, y, right, y + 18}, radio_message(static_cast<RadioMenu>(menu), line),
                          ui::kit::colours::label);
        }
    }
}

}  // namespace brn
