/*
 * Starts sign-ins and joins and finishes them later, when the Session's outcome is handed to the
 * on_ methods. In between, the state lives in the shared screen state (busy and joining flags,
 * toast ids) and in the copy of the server being joined. A join needs a signed-in account and goes
 * either straight to an address or, for this PC, first through the local host, which may have to
 * start a server. A successful join is written to the settings, from which the next start-up
 * restores the selection.
 */
#include "Game/App/Joining.h"

#include <utility>

#include "Engine/Core/Clock.h"
#include "Game/App/LocalHost.h"
#include "Game/App/MatchControl.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Toasts.h"
#include "Game/World/GameWorld.h"
#include "Server/Core/Server.h"

namespace brn {
namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr size_t max_recent_servers = 12;

// `toast` is the id of a progress toast, or 0.
void end_progress(int& toast, bool ok, const std::string& text) {
    // The id is set to 0 as it is handed over, so ending the same toast twice does nothing the
    // second time.
    if (toast != 0) ui::end_progress_toast(std::exchange(toast, 0), ok, text);
}

void begin_progress(int& toast, const std::string& text) {
    // A toast still running from an earlier attempt is closed first; its id would otherwise be
    // overwritten and nothing could end it.
    end_progress(toast, false, "Cancelled.");
    toast = ui::progress_toast(text.c_str());
}

void report_failure(int& toast, const std::string& text) {
    // Must come before end_progress, which zeroes the id. The failure is thus told once, in the
    // running toast or in a new one.
    if (toast == 0) ui::show_toast(ui::Toast::error, "%s", text.c_str());
    end_progress(toast, false, text);
}

}  // namespace

void Joining::sign_in(bool create_account) {
    SignInForm& form = context_.state.sign_in;
    form.error.clear();
    // Stays set until on_sign_in_failed or on_signed_in clears it.
    form.busy = true;
    begin_progress(form.toast, create_account ? "Creating your account..." : "Signing in...");
    context_.session.account.pl_sign_in(form.name, form.password, create_account, context_.settings.remember);
}

void Joining::on_sign_in_failed() {
    SignInForm& form = context_.state.sign_in;
    form.busy = false;
    form.error = context_.session.events.pl_text;
    report_failure(form.toast, form.error);
}

void Joining::on_signed_in() {
    SignInForm& form = context_.state.sign_in;
    const Account& account = context_.session.account;
    form.busy = false;
    form.signin_open = false;
    form.password.clear();
    form.password_again.clear();

    // Falls back from code name to username, and to a plain "Signed in." when both are empty.
    const std::string& name = account.code_name.empty() ? account.username : account.code_name;
    end_progress(form.toast, true, name.empty() ? "Signed in." : "Signed in as " + name + ".");
    // What is stored is the name typed into the form, not the one the account reports, and an
    // empty form leaves the stored name alone.
    if (context_.settings.remember && !form.name.empty()) {
        context_.settings.account = form.name;
        context_.program.save_settings();
    }
    if (account.must_change) form.change_password_open = true;
    context_.session.server_list.request_servers(context_.clock.now);
}

std::vector<ServerEntry> Joining::server_list() const {
    ServerEntry this_pc;
    this_pc.id = local_host_.local_server_id();
    this_pc.name = "This PC (play and host here)";
    this_pc.address = loopback;
    this_pc.local = true;
    this_pc.answered = hosting();

    std::vector<ServerEntry> list = context_.session.server_list.servers;
    // This PC takes index 0, so every entry of the Session's list sits one place later here: its
    // server 2 is entry 3.
    list.insert(list.begin(), std::move(this_pc));
    return list;
}

void Joining::add_server(const SavedServer& saved) {
    ServerList& list = context_.session.server_list;
    // The ping goes to the entry inside the list, not to a temporary, and before the list can grow
    // again and move it.
    list.ping_server(list.servers.emplace_back(ServerEntry::from_saved(saved)), context_.clock.now);
}

void Joining::restore_servers() {
    const Settings& settings = context_.settings;
    for (const SavedServer& saved : settings.servers) {
        context_.session.server_list.servers.push_back(ServerEntry::from_saved(saved));
    }
    // The selection is an index into this combined list, so it has to be searched rather than the
    // Session's own list. If several entries share the name, the last one is selected.
    const std::vector<ServerEntry> list = server_list();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!settings.last_server.empty() && list[i].name == settings.last_server)
            context_.state.servers.selected_server = static_cast<int>(i);
    }
}

bool Joining::hosting() const {
    return local_host_.local_server() != nullptr;
}

void Joining::join_server(const ServerEntry& server, const std::string& password) {
    ScreenState& state = context_.state;
    // The join is dropped here, not queued; after signing in the player has to ask for it again.
    if (!context_.session.account.signed_in) {
        state.sign_in.signin_open = true;
        return;
    }
    // Copied because the outcome arrives later, when the caller's entry may be gone; on_joined and
    // the local start still read it.
    joining_server_ = server;
    state.join.joining = true;
    state.join.started_at = context_.clock.now;
    state.sign_in.error.clear();
    begin_progress(state.join.toast, "Joining " + joining_server_.name + "...");
    if (joining_server_.local) {
        join_this_pc();
    } else {
        context_.session.connect(joining_server_.address_text(), context_.clock.now, joining_server_.id, password);
    }
}

void Joining::join_this_pc() {
    if (hosting()) return connect_to_this_pc();
    // While a start is pending, start_local drops further calls along with their callbacks. A
    // player who gives up and then picks this PC again is still served, because the first callback
    // checks the present join state and not which click began it.
    local_host_.start_local([this](const std::string& failure) {
        // The account service may take long, and the player may have given up or gone elsewhere: then a failure is
        // still told, but it ends no other join, and a server that started is not joined.
        JoinState& join = context_.state.join;
        if (!join.joining || !joining_server_.local) {
            if (!failure.empty()) ui::show_toast(ui::Toast::error, "%s", failure.c_str());
            return;
        }
        if (failure.empty()) return connect_to_this_pc();
        join.joining = false;
        report_failure(join.toast, failure);
    });
}

void Joining::connect_to_this_pc() {
    // Needs a running server. The port is asked of it because it may not be the default one.
    const std::string address = std::string(loopback) + ":" + std::to_string(local_host_.local_server()->port());
    context_.session.connect(address, context_.clock.now, local_host_.local_server_id(), "");
}

void Joining::switch_server(const ServerEntry& server) {
    // Copied: the caller's may be the Session's own, which a disconnect clears.
    const ServerEntry wanted = server;  // NOLINT(performance-unnecessary-copy-initialization)
    Session& session = context_.session;
    // The farewell has to be sent and flushed while the connection still stands. Only then is it
    // closed, the world dropped and the new join begun.
    match_.tell_server_leaving();
    session.flush(eng::now_seconds());
    session.disconnect("switching servers");
    match_.drop_world();
    context_.navigation.go(Screen::servers);
    join_server(wanted, "");
}

void Joining::on_join_failed(const std::string& text) {
    context_.state.join.joining = false;
    context_.state.sign_in.error = text;
    report_failure(context_.state.join.toast, text);
}

void Joining::on_joined() {
    const JoinedServer& joined = context_.session.joined;
    context_.state.join.joining = false;
    end_progress(context_.state.join.toast, true, "Joined " + joined.server_name);
    remember_server();
    // After the change: the channels screen clears the toasts shown before it, and puts those after it in its chat.
    context_.navigation.go(Screen::channels);
    if (joined.server_info && joined.server_info->no_progress) {
        ui::show_toast(ui::Toast::info, "This PC: nothing played here counts toward your rank, record or SP.");
    }
}

void remember_recent(std::vector<uint64_t>& recent, uint64_t server_id) {
    // Removing the id first keeps it from appearing twice: joining 7 turns {5, 7, 9} into {7, 5,
    // 9}. With 12 ids stored, a new one pushes out the last.
    std::erase(recent, server_id);
    recent.insert(recent.begin(), server_id);
    if (recent.size() > max_recent_servers) recent.resize(max_recent_servers);
}

void Joining::remember_server() {
    Settings& settings = context_.settings;
    const std::optional<proto::ServerInfo>& info = context_.session.joined.server_info;
    settings.last_server = joining_server_.name;
    // The last server is remembered by name even when it is this PC, but the recent list takes
    // only remote servers that gave a nonzero id.
    if (info && info->server_id != 0 && !joining_server_.local) {
        remember_recent(settings.recent, info->server_id);
    }
    context_.program.save_settings();
}

}  // namespace brn
