/*
 * Shows the latest chat lines and, while the chat is open, the box for typing one.
 * shown_chat_lines picks the lines and their opacity, and draw_line puts them on the background
 * list. draw_input edits the draft that HudActions holds, and on Enter passes it through
 * outgoing_chat, which turns the chosen mode into a scope or a command prefix. Sending and closing
 * go through HudActions, so without one the box is not drawn.
 */
#include "Game/Hud/MatchChat.h"

#include <algorithm>
#include <array>

#include "Engine/Platform/InputState.h"
#include "Engine/Platform/KeyCodes.h"
#include "Game/Hud/HudActions.h"
#include "Game/Session/ChatLog.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/Widgets.h"

namespace brn {
namespace {

constexpr float line_x = 18;
constexpr float line_step = 20;
constexpr float text_size = 14;
constexpr float first_line = 0.55f;  // of the design height
constexpr double visible_seconds = 9;
constexpr double fade_seconds = 1;
constexpr ui::Area input_area = {16, 26, 560, 30};  // y below the first line

// Indexed by the chat mode, whose numbers outgoing_chat also uses: 0 everyone, 1 team, 2 clan, 3
// global. The two must stay in step.
constexpr std::array<const char*, 4> hints = {
    "Say to everyone...  (F3; /w name, /r, /c, /g work too)",
    "Team chat...  (F4)",
    "Your clan, wherever they are...  (F5)",
    "Global chat...  (F6)",
};

// Relies on the order of the enum: scopes up to team belong to the match, and later ones are
// formatted by the screen.
bool own_scope(proto::ChatScope scope) {
    return scope <= proto::ChatScope::team;
}

void draw_line(const HudView& view, const ShownChatLine& shown, float y) {
    const LoggedLine& line = *shown.line;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    if (!own_scope(line.scope)) {
        if (!view.actions) return;
        const ui::LogLine formatted = view.actions->format_chat_line(line);
        ui::draw_text(list, ui::font_semibold(), text_size, line_x, y,
                      ui::with_alpha(formatted.colour, static_cast<uint32_t>(shown.alpha * 255)), formatted.text,
                      ui::Align::left, true);
        return;
    }
    const std::string name = chat_name_part(line);
    // The name is measured in pixels and brought back to design units, so that the message starts
    // right after it in its own font and colour.
    const float name_width = name.empty() ? 0 : ui::text_size(ui::font_semibold(), text_size, name).x / ui::scale();
    ui::draw_text(list, ui::font_semibold(), text_size, line_x, y,
                  ui::color_u32(ui::team_color(line.side), shown.alpha), name, ui::Align::left, true);
    ui::draw_text(list, ui::font_regular(), text_size, line_x + name_width, y,
                  ui::color_u32(ui::palette().text, shown.alpha), line.text, ui::Align::left, true);
}

void draw_input(const HudView& view) {
    HudActions* actions = view.actions;
    if (!actions) return;
    const float top = first_line * ui::design_height() + input_area.y;
    const ui::Area area = {input_area.x, top, input_area.width, input_area.height};
    if (ui::begin_panel("##matchchat", area)) {
        // Focus goes to the next widget, so this must stand directly before the input. It lets the
        // player type without clicking the box first.
        if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
        std::string& draft = actions->chat_draft();
        const bool done = ui::input_text("##chatin", match_chat_hint(view.world.input.chat_scope), draft,
                                         input_area.width, false, ImGuiInputTextFlags_EnterReturnsTrue);
        if (done) {
            // Built and sent before close_chat, which clears the draft. Enter on an empty box just
            // closes it.
            const OutgoingChat outgoing = outgoing_chat(draft, view.world.input.chat_scope);
            if (!outgoing.line.empty()) actions->send_chat(outgoing.line, outgoing.plain);
            actions->close_chat();
        } else if (view.keys && view.keys->was_pressed(eng::key::escape)) {
            actions->close_chat();
        }
    }
    // Called whether or not begin_panel returned true.
    ui::end_panel();
}

}  // namespace

const char* match_chat_hint(int mode) {
    // A mode outside 0 to 3 takes the nearest hint instead of reading past the array.
    return hints[std::clamp(mode, 0, 3)];
}

// Returns the newest line first. The entries point into the log, so they must be used before the
// log drops any of its lines.
std::vector<ShownChatLine> shown_chat_lines(const std::deque<LoggedLine>& log, double now, bool open) {
    std::vector<ShownChatLine> shown;
    const size_t first = log.size() > match_chat_lines ? log.size() - match_chat_lines : 0;
    // The test compares i before lowering it, so the body never sees an index below first, even
    // when first is 0.
    for (size_t i = log.size(); i-- > first;) {
        const LoggedLine& line = log[i];
        const double left = visible_seconds + fade_seconds - (now - line.time);
        const float alpha = open ? 1.0f : static_cast<float>(std::clamp(left / fade_seconds, 0.0, 1.0));
        if (alpha > 0) shown.push_back({&line, alpha});
    }
    return shown;
}

OutgoingChat outgoing_chat(std::string_view typed, int mode) {
    OutgoingChat outgoing;
    outgoing.plain = mode == 1 ? proto::ChatScope::team : proto::ChatScope::match;
    if (typed.empty()) return outgoing;
    // Clan and global chat travel as commands: "hello" in mode 2 becomes "/c hello". A line that
    // already starts with a slash keeps its own command, so "/r hi" goes out unchanged in each
    // mode.
    if (!typed.starts_with('/')) {
        if (mode == 2) outgoing.line = "/c ";
        if (mode == 3) outgoing.line = "/g ";
    }
    outgoing.line += typed;
    return outgoing;
}

std::string chat_name_part(const LoggedLine& line) {
    std::string part = line.scope == proto::ChatScope::team ? "(Team) " : "";
    if (!line.from.empty()) part += line.from + ": ";
    return part;
}

void draw_match_chat(const HudView& view) {
    if (view.chat_lines) {
        float y = first_line * ui::design_height();
        for (const ShownChatLine& shown : shown_chat_lines(*view.chat_lines, view.now, view.world.input.chat_open)) {
            draw_line(view, shown, y);
            // The newest line sits lowest, just above the input box, and older ones climb from
            // there.
            y -= line_step;
        }
    }
    if (view.world.input.chat_open) draw_input(view);
}

}  // namespace brn
