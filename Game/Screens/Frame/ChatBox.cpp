#include "Game/Screens/Frame/ChatBox.h"

#include <array>

#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr int channel_switch_id = 9905;
constexpr int room_switch_id = 9906;

const std::array<std::string, 5> scope_labels = {"Normal", "Whisper", "Clan", "Global", "Team"};
constexpr std::array<const char*, 5> scope_prefixes = {"", "/w ", "/c ", "/g ", "/t "};

constexpr ImU32 normal_colour = ui::rgb(0xECECE8);
constexpr ImU32 whisper_colour = ui::rgb(0xF0A0F0);
constexpr ImU32 clan_colour = ui::rgb(0x82C8FF);
constexpr ImU32 global_colour = ui::rgb(0xECC860);
constexpr ImU32 team_colour = ui::rgb(0x7EC458);
constexpr ImU32 system_colour = ui::rgb(0xEC9226);
constexpr ImU32 staff_colour = ui::rgb(0xEC6048);

struct Command {
    std::string_view word;
    proto::ChatScope scope;
    bool addressed;  // the first word after it names the receiver
};

constexpr Command commands[] = {
    {"whisper", proto::ChatScope::whisper, true}, {"msg", proto::ChatScope::whisper, true},
    {"m", proto::ChatScope::whisper, true},       {"w", proto::ChatScope::whisper, true},
    {"reply", proto::ChatScope::whisper, false},  {"r", proto::ChatScope::whisper, false},
    {"clan", proto::ChatScope::clan, false},      {"c", proto::ChatScope::clan, false},
    {"global", proto::ChatScope::global, false},  {"g", proto::ChatScope::global, false},
    {"team", proto::ChatScope::team, false},      {"t", proto::ChatScope::team, false},
    {"all", proto::ChatScope::channel, false},    {"a", proto::ChatScope::channel, false},
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The first word, and what follows it.
std::pair<std::string_view, std::string_view> split_word(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), trimmed(text.substr(space + 1))};
}

bool fail(const char* text) {
    ui::show_toast(ui::Toast::warning, "%s", text);
    return false;
}

}  // namespace

std::span<const std::string> chat_scope_labels(bool in_room) {
    return std::span(scope_labels).first(in_room ? 5 : 4);
}

std::string scoped_chat_line(std::string_view typed, int scope) {
    if (typed.starts_with('/')) return std::string(typed);
    const auto index = static_cast<size_t>(std::clamp(scope, 0, static_cast<int>(scope_prefixes.size()) - 1));
    return scope_prefixes[index] + std::string(typed);
}

std::string input_after_sending(const std::string& typed, int scope) {
    if (scope != static_cast<int>(ChatChoice::whisper)) return {};
    const size_t space = typed.find(' ');
    return space == std::string::npos ? std::string() : typed.substr(0, space + 1);
}

bool submit_chat(ScreenContext& context, std::string_view line, bool in_room) {
    return submit_chat(context, line, in_room ? proto::ChatScope::room : proto::ChatScope::channel);
}

bool submit_chat(ScreenContext& context, std::string_view line, proto::ChatScope plain) {
    Session& session = context.session;
    line = trimmed(line);
    if (line.empty()) return false;
    const bool in_room = plain != proto::ChatScope::channel;
    if (!line.starts_with('/')) {
        session.social.chat(plain, std::string(line));
        return true;
    }
    const auto [word, rest] = split_word(line.substr(1));
    const Command* command = nullptr;
    for (const Command& known : commands) {
        if (known.word == word) command = &known;
    }
    if (!command) return fail("That command is not known: try /w, /r, /c, /g, /t or /a.");

    std::string to;
    std::string_view text = rest;
    if (command->addressed) {
        std::tie(to, text) = split_word(rest);
        if (to.empty() || text.empty()) return fail("To whisper, type /w, the code name and the message.");
    } else if (command->scope == proto::ChatScope::whisper) {
        to = session.chat_log.last_whisperer;
        if (to.empty()) return fail("Nobody has whispered to you yet.");
    }
    if (text.empty()) return false;
    proto::ChatScope scope = command->scope;
    // "All" in a match's team chat is the whole match.
    if (scope == proto::ChatScope::channel) scope = plain == proto::ChatScope::team ? proto::ChatScope::match : plain;
    if (scope == proto::ChatScope::team && !in_room) return fail("Team chat is for rooms and matches.");
    if (scope == proto::ChatScope::global && !session.social.global_chat)
        return fail("Global chat is off: turn it on to speak in it.");
    if (scope == proto::ChatScope::clan && session.joined.profile.clan.empty()) return fail("You are in no clan.");
    session.social.chat(scope, std::string(text), to);
    return true;
}

ui::LogLine format_chat_line(const LoggedLine& line) {
    switch (line.scope) {
        case proto::ChatScope::system: return {line.text, system_colour};
        case proto::ChatScope::whisper: {
            const std::string head = line.to.empty() ? "[From " + line.from + "] " : "[To " + line.to + "] ";
            return {head + line.text, whisper_colour};
        }
        case proto::ChatScope::clan: return {"[Clan] " + line.from + ": " + line.text, clan_colour};
        case proto::ChatScope::global: return {"[Global] " + line.from + ": " + line.text, global_colour};
        case proto::ChatScope::team: return {"[Team] " + line.from + ": " + line.text, team_colour};
        default: break;
    }
    const bool staff = line.role != ServerRole::player;
    return {(staff ? "[Staff] " : "") + line.from + ": " + line.text, staff ? staff_colour : normal_colour};
}

void chat_box(ScreenContext& context, const ui::Page& page, ChatElements elements, bool in_room) {
    Session& session = context.session;
    LobbyScreensState& state = context.state.lobby;

    const std::deque<LoggedLine>& log = in_room ? session.chat_log.room_chat : session.chat_log.lobby_chat;
    std::vector<ui::LogLine> lines;
    lines.reserve(log.size());
    for (const LoggedLine& line : log) {
        lines.push_back(format_chat_line(line));
    }
    page.draw_log(elements.log, lines);

    const std::span<const std::string> labels = chat_scope_labels(in_room);
    state.chat_scope = std::clamp(state.chat_scope, 0, static_cast<int>(labels.size()) - 1);
    page.draw_combo_box(elements.scope, state.chat_scope, labels);

    const char* hint = nullptr;
    if (state.chat_scope == static_cast<int>(ChatChoice::whisper)) hint = "name text";
    if (state.chat_scope == static_cast<int>(ChatChoice::global) && !session.social.global_chat)
        hint = "global chat is off";
    if (page.draw_edit(elements.input, state.chat_input, hint) && !state.chat_input.empty()) {
        const std::string line = scoped_chat_line(state.chat_input, state.chat_scope);
        if (submit_chat(context, line, in_room))
            state.chat_input = input_after_sending(state.chat_input, state.chat_scope);
    }

    const std::optional<Box> log_box = page.element_rect(elements.log);
    if (!log_box) return;
    const bool on = session.social.global_chat;
    const Box place = {log_box->right - 112, log_box->top + 3, log_box->right - 22, log_box->top + 21};
    if (ui::kit::text_button(in_room ? room_switch_id : channel_switch_id, place, on ? "Global: On" : "Global: Off",
                             true,
                             on ? "Global chat is heard here and in matches: click to turn it off"
                                : "Global chat is off: click to hear it")) {
        context.settings.global_chat = !on;
        context.program.save_settings();
        session.social.set_global_chat(!on);
    }
}

}  // namespace brn
