/*
 * Draws the servers screen anew each frame and turns clicks and keys into joins, filter changes
 * and dialogs. servers_screen takes one copy of the list, builds the filtered rows, reads the
 * input and then draws the dialogs whose flags are set. Those flags live in the shared screen
 * state, so a dialog lasts from frame to frame until its flag falls. filter.selected_server is an
 * index into the unfiltered list; the list box, the context menu and join_selected_server all rely
 * on that. Dialogs come after the screen has ended, so an Enter that closes one was already
 * weighed by the screen while its flag stood.
 */
#include <imgui.h>
#include <algorithm>

#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Screens/Servers/ServerRows.h"
#include "Game/Screens/Servers/Servers.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"

namespace brn {
namespace {

using ui::kit::Box;

// Ids by which the page's draw calls find their elements. The four filter tabs run on from
// first_filter_tab, 107 to 110, and the code turns a tab into an id and back by that offset.
constexpr int server_list = 101;
constexpr int filter_tabs = 106;
constexpr int first_filter_tab = 107;
constexpr int join_button = 114;
constexpr int refresh_button = 115;
constexpr int ticker_element = 501;
constexpr int exit_button = 65535;

constexpr Box options_tab = {211, 127, 284, 165};
constexpr Box recent_tab = {290, 127, 363, 165};
constexpr Box account_tab = {369, 127, 462, 165};
constexpr int options_tab_id = 1;
constexpr int recent_tab_id = 2;
constexpr int account_tab_id = 3;

// The account's state and the list's run long, so they take the left part of the ticker's place too.
constexpr float status_right = 500;

constexpr double refresh_seconds = 30;
constexpr double prompt_delay = 0.6;
constexpr size_t max_favourites = 64;

constexpr const char* context_menu = "##serverctx";
constexpr const char* add_modal = "Add a server";
// sign_in_dialog passes the same text to begin_modal, and the two have to stay equal.
constexpr const char* sign_in_modal = "Sign in";

// The labels follow the order of the ServerTab values, and the column titles follow the order in
// which server_row pushes its cells.
const std::string tab_labels[] = {"All", "Official", "Community", "Favourites"};
const std::string column_titles[] = {"Condition", "Server name", "Players", "Ping"};

// The view borrows the filter and both id lists. Adding a favourite can move that vector's storage
// and leave the span dangling, so a view is built, used and dropped before anything edits the
// settings; join_selected_server makes its own.
ServerListView list_view(const ScreenContext& context) {
    const Session& session = context.session;
    return {.filter = context.state.servers,
            .favourites = context.settings.favourites,
            .recent = context.settings.recent,
            .rank = rank_for_xp(session.account.xp),
            .global_role = session.account.global_role != GlobalRole::player,
            .hosting = context.join.hosting()};
}

// While one of these is up, Enter belongs to it.
bool any_dialog_open(const ScreenContext& context) {
    // A new dialog on this screen needs its flag in this list, or an Enter typed into it would
    // also start a join on the screen behind.
    const ScreenState& state = context.state;
    return state.sign_in.signin_open || state.sign_in.change_password_open || state.join.password_open ||
           state.join.joining || context.session.events.server_switch.has_value() || state.options.open ||
           state.options.credits_open || state.options.restart_open || state.lobby.leave_open || state.add_server.open;
}

// The account part comes first, followed by at most one part about the list. A running request
// hides the last error, and an error hides the outage notice. A signed-in account without a code
// name is told to choose one.
std::string status_text(const ScreenContext& context) {
    const Session& session = context.session;
    const AccountState& account = session.account;
    std::string text;
    if (account.signed_in && !account.code_name.empty()) {
        text = "Signed in as " + account.code_name + "  (" + rank_name(rank_for_xp(account.xp)) + ")";
    } else if (account.signed_in) {
        text = "Signed in: choose your code name";
    } else {
        text = account.signing_in ? "Signing in..." : "Not signed in";
    }
    const ServerList& list = session.server_list;
    if (list.servers_busy) {
        text += "   |   Asking Ploverkin for the list...";
    } else if (!list.servers_error.empty()) {
        text += "   |   " + list.servers_error;
    } else if (session.status.status_known && session.status.plas_down) {
        text += "   |   Ploverkin's services are down; try again shortly.";
    }
    return text;
}

void toggle_favourite(ScreenContext& context, uint64_t id) {
    std::vector<uint64_t>& favourites = context.settings.favourites;
    const auto found = std::find(favourites.begin(), favourites.end(), id);
    // A second call with the same id undoes the first. At 64 favourites an addition is ignored,
    // while a removal still works.
    if (found != favourites.end()) {
        favourites.erase(found);
    } else if (favourites.size() < max_favourites) {
        favourites.push_back(id);
    }
    context.program.save_settings();
}

// By name, and by the address that the saved pair reads as: a ping's answer may have renamed the row.
void remove_added_server(ScreenContext& context, const ServerEntry& row) {
    forget_added_server(context.settings.servers, context.session.server_list.servers, row);
    context.program.save_settings();
}

// The screen's window draws without margins; the menu brings its own, in the client's colours.
bool begin_context_menu() {
    const float unit = ui::kit::scale_y(1);
    // Pushed before BeginPopup, because ImGui reads a window's padding, border and background when
    // the window begins.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12, 10) * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 7) * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 1);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, ui::rgb(0x121410, 0xF4));
    ImGui::PushStyleColor(ImGuiCol_Border, ui::rgb(0x50504E));
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ui::color_u32(ui::palette().hover, 1.6f));
    ImGui::PushStyleColor(ImGuiCol_Separator, ui::rgb(0x3A3A36));
    const bool open = ImGui::BeginPopup(context_menu);
    // A closed menu gets no end_context_menu call, so the styles are popped here. The counts, four
    // colours and three variables, must match the pushes above in both places.
    if (!open) {
        ImGui::PopStyleColor(4);
        ImGui::PopStyleVar(3);
    }
    return open;
}

void end_context_menu() {
    ImGui::EndPopup();
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar(3);
}

void draw_context_menu(ScreenContext& context, const std::vector<ServerEntry>& servers) {
    if (!begin_context_menu()) return;
    ServerFilter& filter = context.state.servers;
    const int selected = filter.selected_server;
    // The selection can be negative, or lie past the end once the list has shrunk. The menu then
    // still opens, with the filter items alone.
    const ServerEntry* row =
        selected >= 0 && selected < static_cast<int>(servers.size()) ? &servers[selected] : nullptr;
    // Favourites are stored by id, so a row whose id is 0 has nothing to store, and the local
    // server is left out as well.
    if (row && row->id != 0 && !row->local) {
        const bool favourite =
            std::ranges::find(context.settings.favourites, row->id) != context.settings.favourites.end();
        if (ImGui::MenuItem(favourite ? "Remove from Favourites" : "Add to Favourites"))
            toggle_favourite(context, row->id);
        ImGui::Separator();
    }
    // `row` points into the caller's own copy of the list, so erasing the entry from the session's
    // list leaves it valid for the rest of this frame.
    if (row && row->added && ImGui::MenuItem("Remove this server")) remove_added_server(context, *row);
    // MenuItem flips the flag through the pointer. This frame's rows are already built, so the
    // list follows on the next one.
    ImGui::MenuItem("Hide full servers", nullptr, &filter.hide_full);
    ImGui::MenuItem("Hide locked servers", nullptr, &filter.hide_locked);
    ImGui::MenuItem("Hide servers above my rank", nullptr, &filter.hide_above_rank);
    ImGui::MenuItem("Hide servers that need a download", nullptr, &filter.hide_downloads);
    ImGui::Separator();
    if (ImGui::MenuItem("Add a server by address...")) context.state.add_server.open = true;
    end_context_menu();
}

void add_server_dialog(ScreenContext& context) {
    AddServerForm& form = context.state.add_server;
    if (!form.open) return;
    // The menu just raises the flag; the popup itself is opened here, outside the context menu.
    if (!ImGui::IsPopupOpen(add_modal)) ui::open_modal(add_modal);
    if (!ui::begin_modal(add_modal, "ADD A SERVER", 460, 250, &form.open)) {
        form.open = false;
        return;
    }
    ImGui::TextUnformatted("Name");
    ui::input_text("##addname", "a name for it", form.name, 428);
    ImGui::TextUnformatted("Address");
    const bool entered = ui::input_text("##addaddr", "host or host:port", form.address, 428, false,
                                        ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Dummy({0, ui::scaled(8)});
    const bool has_address = !form.address.empty();
    const bool add = ui::button("Add", 200, 42, ui::ButtonStyle::gold, has_address) || (entered && has_address);
    ImGui::SameLine();
    const bool cancel = ui::button("Cancel", 200, 42, ui::ButtonStyle::plain);
    if (add) {
        // A name of blanks names nothing: the address stands in, as for an empty one.
        const std::string_view typed = eng::trim_view(form.name);
        // "  Home  " is stored as "Home". `typed` is a view into form.name, so it is copied into a
        // string before the form is cleared below.
        const std::string name = typed.empty() ? form.address : std::string(typed);
        // The pair goes into the settings and is saved first, then joins the running list, so the
        // server is there both now and after a restart.
        const SavedServer& saved = context.settings.add_server(name, form.address);
        context.program.save_settings();
        context.join.add_server(saved);
        ui::show_toast(ui::Toast::success, "Added %s to the server list.", saved.name.c_str());
        form.name.clear();
        form.address.clear();
    }
    if (add || cancel) {
        form.open = false;
        ImGui::CloseCurrentPopup();
    }
    ui::end_modal();
}

void hint_over(Box box, const char* text) {
    // IsWindowHovered is false while a popup or modal blocks the window, which keeps hints from
    // showing through a dialog.
    if (box.contains(ui::kit::mouse_pos()) && ImGui::IsWindowHovered()) ui::kit::hint(text);
}

void draw_top_tabs(ScreenContext& context) {
    Session& session = context.session;
    ServerFilter& filter = context.state.servers;
    if (ui::kit::text_tab(options_tab_id, options_tab, "Options", false)) open_options_window(context);
    hint_over(options_tab, "Screen, graphics, sound and controls");
    if (ui::kit::text_tab(recent_tab_id, recent_tab, filter.recent_only ? "Recent *" : "Recent", false))
        filter.recent_only = !filter.recent_only;
    hint_over(recent_tab, "Only the servers you joined lately");
    if (session.account.signed_in) {
        if (ui::kit::text_tab(account_tab_id, account_tab, "Sign out", false)) session.sign_out();
        hint_over(account_tab, "Sign out of your Ploverkin account");
    } else {
        // A text tab like its neighbours; it answers no click while a sign-in runs.
        if (ui::kit::text_tab(account_tab_id, account_tab, "Sign in", false) && !session.account.signing_in)
            open_sign_in(context);
        hint_over(account_tab, "Sign in to your Ploverkin account");
    }
}

// Shows at most one of these dialogs, in order of need. The account's state is tested along with
// the flags, so the sign-in dialog stops being drawn as soon as the player is signed in, even if
// its flag is still up. A password question comes before the progress of a join.
void draw_dialogs(ScreenContext& context) {
    const ScreenState& state = context.state;
    const bool signed_in = context.session.account.signed_in;
    if (signed_in && state.sign_in.change_password_open) {
        change_password_dialog(context);
    } else if (!signed_in && state.sign_in.signin_open) {
        // prompt_sign_in raises the flag without opening the popup, so that is made up for here.
        if (!ImGui::IsPopupOpen(sign_in_modal)) ui::open_modal(sign_in_modal);
        sign_in_dialog(context);
    } else if (state.join.password_open) {
        server_password_dialog(context);
    } else if (state.join.joining || context.session.join.download) {
        joining_dialog(context);
    }
}

void prompt_sign_in(ScreenContext& context) {
    SignInForm& form = context.state.sign_in;
    const AccountState& account = context.session.account;
    // `prompted` limits the unasked dialog to one showing, so a player who closes it is left
    // alone. Automatic test runs do not get it at all.
    if (account.signed_in || account.signing_in || form.signin_open || form.prompted || context.program.autotest())
        return;
    // Arriving at 20.0 brings the prompt once the clock passes 20.6, which leaves the screen a
    // moment to appear first.
    if (context.clock.now - context.navigation.screen_since() <= prompt_delay) return;
    form.signin_open = true;
    form.prompted = true;
}

}  // namespace

void open_sign_in(ScreenContext& context) {
    context.state.sign_in.signin_open = true;
    // An error from an earlier attempt would otherwise greet the player on opening.
    context.state.sign_in.error.clear();
    ui::open_modal(sign_in_modal);
}

// The steps run from account to server. A join or sign-in in progress swallows the call; then come
// signing in, choosing a code name, and the checks on the selection. Each failed step leads to its
// own screen or dialog and returns, and the player starts the join again afterwards.
void join_selected_server(ScreenContext& context) {
    const AccountState& account = context.session.account;
    ScreenState& state = context.state;
    if (state.join.joining || account.signing_in) return;
    if (!account.signed_in) {
        open_sign_in(context);
        return;
    }
    // A granted free rename sends the player to the same screen as a missing code name.
    if (account.code_name.empty() || account.free_rename) {
        context.navigation.go(Screen::codename);
        return;
    }
    const std::vector<ServerEntry> servers = context.join.server_list();
    const int selected = state.servers.selected_server;
    // The index is checked against a list fetched just now, which may be shorter than the one that
    // was drawn.
    if (selected < 0 || selected >= static_cast<int>(servers.size())) return;
    const ServerEntry& server = servers[selected];
    // When the filters hide everything, the old selection is kept, so without this test Enter
    // could join a server that is not on screen.
    if (!is_shown(list_view(context), server)) return;
    // An account with a global role skips the question and joins a locked server with an empty
    // password. For others the entry is copied, because `servers` ends with this function.
    if (server.locked && account.global_role == GlobalRole::player) {
        state.join.password_server = server;
        state.join.password_open = true;
        return;
    }
    context.join.join_server(server, {});
}

void servers_screen(ScreenContext& context) {
    Session& session = context.session;
    ServerFilter& filter = context.state.servers;
    const LobbyPages pages = lobby_pages(context);
    const ui::Page& page = pages.servers;

    ui::kit::begin_screen("##page_server");
    page.draw({ticker_element});
    page.draw_flow_text(ticker_element, session.status.news.empty() ? ticker_text(session) : session.status.news);

    ServerList& list = session.server_list;
    // A list asked for at 100 is asked for again once the clock passes 130. The busy test keeps
    // requests from piling up when an answer is slow.
    if (!list.servers_busy && context.clock.now - list.servers_asked_at > refresh_seconds)
        list.request_servers(context.clock.now);

    // One copy serves the whole frame, so the row keys, the selection and the context menu's index
    // all refer to the same order.
    const std::vector<ServerEntry> servers = context.join.server_list();
    const ServerListView view = list_view(context);
    const std::vector<ui::ListRow> rows = server_rows(view, servers);
    const bool selection_shown =
        std::ranges::any_of(rows, [&](const ui::ListRow& row) { return row.key == filter.selected_server; });
    // If a filter hid the selected server, the first visible row takes its place. With no rows
    // there is nothing to move to, and the index stays.
    if (!rows.empty() && !selection_shown) filter.selected_server = rows.front().key;

    const ui::ListHit hit = page.draw_list_box(server_list, rows, filter.selected_server, column_titles);
    if ((hit.clicked || hit.double_clicked) && hit.key >= 0) filter.selected_server = hit.key;
    // join_selected_server reads the selection and not the hit, so the line above has to store the
    // key first.
    if (hit.double_clicked && hit.key >= 0) join_selected_server(context);
    // A right click beside the rows has a negative key and keeps the selection, yet still opens
    // the menu, since its filter items need no row.
    if (hit.right_clicked) {
        if (hit.key >= 0) filter.selected_server = hit.key;
        ImGui::OpenPopup(context_menu);
    }

    const int tab = page.draw_tab_ctrl(filter_tabs, first_filter_tab + static_cast<int>(filter.tab), {}, tab_labels);
    // Tab id 109 gives index 2, the place of "Community". A negative result means no tab was
    // clicked, and the clamp keeps the cast within the four tabs.
    if (tab >= 0) filter.tab = static_cast<ServerTab>(std::clamp(tab - first_filter_tab, 0, 3));

    const bool signed_in = session.account.signed_in;
    // The false turns off key repeat, so holding Enter down counts as one press.
    const bool enter = ImGui::IsKeyPressed(ImGuiKey_Enter, false) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false);
    // The button stays enabled when signed out, where join_selected_server opens the sign-in
    // dialog that the hint promises.
    if (page.draw_button(join_button, !context.state.join.joining, nullptr,
                         signed_in ? "Join the server" : "Sign in") ||
        (enter && !any_dialog_open(context) && !ImGui::GetIO().WantTextInput))
        join_selected_server(context);
    if (page.draw_button(refresh_button, !list.servers_busy, nullptr, "Refresh the list"))
        list.request_servers(context.clock.now);

    draw_top_tabs(context);
    if (page.draw_button(exit_button, true, nullptr, "Exit Quorvale")) context.state.lobby.leave_open = true;

    status_bar(context, status_text(context), status_right);
    // Drawn before end_screen, because ImGui ties a popup's id to the window that is current, and
    // OpenPopup was called inside this one.
    draw_context_menu(context, servers);
    ui::kit::end_screen();

    add_server_dialog(context);
    apply_page_bar(context, PageBarChoice::nothing);
    // Runs before draw_dialogs, so a prompt raised now appears in this same frame.
    prompt_sign_in(context);
    draw_dialogs(context);
}

}  // namespace brn
