/*
 * Turns what a player types into an outgoing chat line, and logged lines into coloured text. In
 * chat_box a submitted input passes through scoped_chat_line, which puts the picked scope's
 * command in front, and then submit_chat, which gathers the ChatPlace and lets read_chat decide
 * between sending and a toast. A picked scope and a typed command thus end in the same parser and
 * meet the same refusals. The input and the picked scope live in the lobby state, shared by
 * channels and rooms, while each of the two has its own log.
 */
#include "Game/Screens/Frame/ChatBox.h"

#include <array>

#include "Engine/Core/Text.h"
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
// The global chat switch stands in the log's top right corner. The log is a window of its own, which would lie over
// the switch, take its clicks and run its lines across its label: the log begins at the switch's bottom edge.
constexpr float switch_top = 3;
constexpr float switch_bottom = 21;
constexpr float switch_band = switch_bottom;

// Indexed by the picked scope, in step with scope_prefixes: entry 3 is Global and its prefix is
// "/g ". Team has to stand last, because chat_scope_labels cuts the list to its first four outside
// a room. The spans it returns point into this array.
const std::array<std::string, 5> scope_labels = {"Normal", "Whisper", "Clan", "Global", "Team"};
constexpr std::array<const char*, 5> scope_prefixes = {"", "/w ", "/c ", "/g ", "/t "};

// The colours of the lines in the logs.
constexpr ImU32 whisper_colour = ui::rgb(0xEC96E2);
constexpr ImU32 notice_colour = ui::rgb(0x82DC5A);
constexpr ImU32 clan_colour = ui::rgb(0x78E2A8);
constexpr ImU32 global_colour = ui::rgb(0xF0C45C);
constexpr ImU32 plain_colour = ui::rgb(0xFFFFFF);

enum class Command { whisper, reply, clan, global, team, all, unknown };

struct CommandWord {
    std::string_view word;
    Command command;
    const char* usage;  // shown when nothing follows it
};

// find_command compares whole words and read_chat lowers the typed one first, so an entry must be
// in lower case with its slash. A new command needs a row here and a case in read_chat.
constexpr CommandWord command_words[] = {
    {"/w", Command::whisper, "Whisper: /w name text"},
    {"/whisper", Command::whisper, "Whisper: /w name text"},
    {"/m", Command::whisper, "Whisper: /w name text"},
    {"/msg", Command::whisper, "Whisper: /w name text"},
    {"/r", Command::reply, "Answer the last whisper: /r text"},
    {"/reply", Command::reply, "Answer the last whisper: /r text"},
    {"/c", Command::clan, "Your clan: /c text"},
    {"/clan", Command::clan, "Your clan: /c text"},
    {"/g", Command::global, "Global chat: /g text"},
    {"/global", Command::global, "Global chat: /g text"},
    {"/t", Command::team, "Your team: /t text"},
    {"/team", Command::team, "Your team: /t text"},
    {"/a", Command::all, "Everyone here: /a text"},
    {"/all", Command::all, "Everyone here: /a text"},
};

// The first word, and what follows its first blank, trimmed.
std::pair<std::string_view, std::string_view> split_word(std::string_view text) {
    // Both views point into the caller's text and are good only as long as it is. "/w Ann hello"
    // gives "/w" and "Ann hello". Without a blank the second part is empty, which read_chat takes
    // as a missing argument.
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), eng::trim_view(text.substr(space + 1))};
}

// Null for a word that is no command; `word` is in lower case.
const CommandWord* find_command(std::string_view word) {
    for (const CommandWord& each : command_words) {
        if (each.word == word) return &each;
    }
    return nullptr;
}

ChatOrder refuse(std::string toast) {
    ChatOrder order;
    order.toast = std::move(toast);
    return order;
}

ChatOrder send(proto::ChatScope scope, std::string_view text, std::string to = {}) {
    return {.send = true, .scope = scope, .text = std::string(text), .to = std::move(to), .toast = {}};
}

}  // namespace

std::span<const std::string> chat_scope_labels(bool in_room) {
    return std::span(scope_labels).first(in_room ? 5 : 4);
}

std::string scoped_chat_line(std::string_view typed, int scope) {
    // A typed command wins over the scope box: "/c hi" goes to the clan even with Global picked,
    // while a plain "hi" becomes "/g hi".
    if (typed.starts_with('/')) return std::string(typed);
    const auto index = static_cast<size_t>(std::clamp(scope, 0, static_cast<int>(scope_prefixes.size()) - 1));
    return scope_prefixes[index] + std::string(typed);
}

std::string input_after_sending(std::string_view typed, int scope) {
    if (scope != static_cast<int>(ChatChoice::whisper)) return {};
    // What stands before the first space is the addressee: it stays, with the space, for the next line.
    const size_t space = typed.find(' ');
    return space == std::string_view::npos ? std::string() : std::string(typed.substr(0, space + 1));
}

ChatOrder read_chat(std::string_view typed, proto::ChatScope default_scope, const ChatPlace& place) {
    const std::string_view line = eng::trim_view(typed);
    if (line.empty()) return {};
    if (!line.starts_with('/')) return send(default_scope, line);

    const auto [typed_word, rest] = split_word(line);
    const std::string word = eng::lower_ascii(typed_word);
    const CommandWord* known = find_command(word);
    if (!known) return refuse(eng::stringf("Unknown command %s: try /w /r /c /g /t /a", word.c_str()));
    // Tested before the empty rest, so a bare "/r" with nobody to answer gives this reason rather
    // than the usage line. Past this point a reply has a name to go to.
    if (known->command == Command::reply && place.last_whisperer.empty())
        return refuse("Nobody has whispered you yet.");
    if (rest.empty()) return refuse(known->usage);

    switch (known->command) {
        case Command::whisper: {
            // The rest is split once more: "Ann hello" gives the name and the message. "/w Ann"
            // has a name but no message and gets the usage line.
            const auto [name, message] = split_word(rest);
            if (message.empty()) return refuse(known->usage);
            return send(proto::ChatScope::whisper, message, std::string(name));
        }
        case Command::reply: return send(proto::ChatScope::whisper, rest, place.last_whisperer);
        case Command::clan: return send(proto::ChatScope::clan, rest);
        case Command::global:
            if (!place.global_chat) return refuse("Global chat is off: turn it on beside the chat box or in Options.");
            return send(proto::ChatScope::global, rest);
        // Team scope needs a room or a match, and /a takes the match scope only in a match.
        // Elsewhere both fall back to the caller's default, so "/a hi" in a channel goes out as an
        // ordinary line.
        case Command::team: return send(place.in_match || place.in_room ? proto::ChatScope::team : default_scope, rest);
        case Command::all: return send(place.in_match ? proto::ChatScope::match : default_scope, rest);
        case Command::unknown: break;
    }
    return {};
}

bool submit_chat(ScreenContext& context, std::string_view typed, proto::ChatScope default_scope) {
    Session& session = context.session;
    // Comes before any parsing, so blanks, or a line typed while not in the lobby, bring up no
    // toast and the caller keeps its input.
    if (eng::trim_view(typed).empty() || !session.link.in_lobby()) return false;
    const ChatPlace place = {.in_room = session.lobby.room.has_value(),
                             .in_match = context.navigation.screen() == Screen::match,
                             .global_chat = session.social.global_chat,
                             .last_whisperer = session.chat_log.last_whisperer};
    const ChatOrder order = read_chat(typed, default_scope, place);
    // The text is passed as an argument to "%s" because the unknown-command toast repeats what was
    // typed, and a percent sign in it must not be read as a format.
    if (!order.toast.empty()) ui::show_toast(ui::Toast::info, "%s", order.toast.c_str());
    if (order.send) session.social.chat(order.scope, order.text, order.to);
    return order.send;
}

ui::LogLine format_chat_line(const proto::ChatLine& line) {
    const char* tag = "";
    if (line.role >= ServerRole::game_master) tag = "[GM] ";
    if (line.role == ServerRole::moderator) tag = "[MOD] ";
    switch (line.scope) {
        // An empty `to` marks a whisper that came in, so the head names its sender; otherwise it
        // went out and the head names the addressee.
        case proto::ChatScope::whisper: {
            const std::string head = line.to.empty() ? "[From " + line.from + "] " : "[To " + line.to + "] ";
            return {head + line.text, whisper_colour};
        }
        case proto::ChatScope::system: return {line.text, notice_colour};
        case proto::ChatScope::clan: return {"[Clan] " + line.from + ": " + line.text, clan_colour};
        case proto::ChatScope::global: {
            const std::string clan = line.clan.empty() ? std::string() : " <" + line.clan + ">";
            return {"[Global] " + std::string(tag) + line.from + clan + ": " + line.text, global_colour};
        }
        default: break;
    }
    return {tag + ("[" + line.from + "] ") + line.text, plain_colour};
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
    page.draw_log(elements.log, lines, switch_band);

    const std::span<const std::string> labels = chat_scope_labels(in_room);
    // The pick may come from the other kind of screen: Team, 4, picked in a room has no label in a
    // channel, so it drops to 3, Global, before the box and the prefix use it.
    state.chat_scope = std::clamp(state.chat_scope, 0, static_cast<int>(labels.size()) - 1);
    page.draw_combo_box(elements.scope, state.chat_scope, labels);

    const char* hint = nullptr;
    if (state.chat_scope == static_cast<int>(ChatChoice::whisper)) hint = "name text";
    if (state.chat_scope == static_cast<int>(ChatChoice::global) && !session.social.global_chat)
        hint = "global chat is off";
    if (page.draw_edit(elements.input, state.chat_input, hint) && !state.chat_input.empty()) {
        const std::string line = scoped_chat_line(state.chat_input, state.chat_scope);
        if (submit_chat(context, line, in_room ? proto::ChatScope::room : proto::ChatScope::channel))
            state.chat_input = input_after_sending(state.chat_input, state.chat_scope);
    }

    const std::optional<Box> log_box = page.element_rect(elements.log);
    if (!log_box) return;
    const bool on = session.social.global_chat;
    const Box place = {log_box->right - 112, log_box->top + switch_top, log_box->right - 22,
                       log_box->top + switch_bottom};
    if (ui::kit::text_button(in_room ? room_switch_id : channel_switch_id, place, on ? "Global: On" : "Global: Off",
                             true,
                             on ? "Global chat is heard here and in matches: click to turn it off"
                                : "Global chat is off: click to hear it")) {
        // Saving the setting makes the choice last beyond this run; telling the session makes it
        // count now, since the label above and read_chat's refusal both go by the session's flag
        // and not by the setting.
        context.settings.global_chat = !on;
        context.program.save_settings();
        session.social.set_global_chat(!on);
    }
}

}  // namespace brn
