// The order of a frame, and what reaches across the members: connecting, leaving, signing in and out.
#include "Game/Session/Session.h"

#include "Game/Session/PollEvents.h"

namespace brn {

// Ties the members together with callbacks and fixes the order in which they run. A frame's update
// pumps the account service first, then polls it and reads the server list, and only then takes
// the game server's messages; flush sends at the frame's end. Each way off a server goes through
// disconnect, which clears what belonged to that server. A join that fails ends in the `failed`
// state with the error event, while a link lost in the lobby raises the lost event instead.
Session::Session() {
    plas.on_token_expired = [this] { on_sign_in_expired(); };
    account.on_signed_in = [this](Account::SignIn how) { on_signed_in(how); };
    poller.on_poll_event = PollEvents{chat_log, clans, contacts, joined, status, social, events, clock};
    // The cleanup comes first: disconnect works on the link's state, and `failed` has to be what
    // remains afterwards.
    join.on_ended = [this](const char* reason, const std::string& text) {
        disconnect(reason);
        fail(text);
    };
}

Session::~Session() {
    // Continuations hold the addresses of members such as the shop, which are destroyed after this
    // body.
    plas.drop_continuations();
    disconnect("closed");
    account.post_away();
}

void Session::set_plas(std::string base, std::filesystem::path sign_in_file) {
    plas.set_base(std::move(base));
    account.session_path = std::move(sign_in_file);
}

void Session::update(double now) {
    clock = now;
    plas.pump();
    poller.pl_poll(now);
    server_list.read_answers(now);
    if (!link.active()) return;

    link.poll({.on_message = [this](eng::ByteSpan message, double arrived) { on_message(message, arrived); },
               .on_closed = [this](const std::string& reason) { on_closed(reason); }});
    join.watch_download();
    equipment.remind_server();
}

void Session::flush(double now) {
    link.flush(now);
}

// ---- The game server

bool Session::connect(const std::string& address_text, double now, uint64_t expected_server_id,
                      const std::string& server_password) {
    // The old server is left before the new address is looked up, so a connect that fails still
    // ends the earlier connection.
    disconnect("reconnect");
    clock = now;
    const std::optional<eng::net::Address> address = eng::net::resolve(address_text, proto::default_port);
    if (!address) {
        fail("The server's address could not be found.");
    } else if (!account.signed_in) {
        fail("Sign in to Ploverkin first.");
    } else {
        join.aim(address_text, expected_server_id, server_password);
        if (link.open(*address)) {
            join.begin();
        } else {
            fail("Could not open a connection.");
        }
    }
    return link.active();
}

void Session::disconnect(std::string_view reason) {
    // A failed link is not idle, so the next connect after a failure still runs the whole cleanup.
    if (link.conn_state == ConnState::idle) return;
    join.cancel_download();
    link.close(reason);

    join.reset();
    // Without server_info, Shop::approve_then refuses sales until the next server has sent its
    // own.
    joined.server_info.reset();
    joined.has_profile = false;
    lobby.on_disconnected();
    match.on_disconnected();
    recordings.on_disconnected();
    moderation.on_disconnected();
    shop.on_disconnected();
    events.sell_results.clear();
    events.capsule_results.clear();
    account.account_rev = 0;

    join.use_base_content();
}

void Session::fail(std::string text) {
    link.conn_state = ConnState::failed;
    events.error_text = std::move(text);
    events.error_event = true;
}

void Session::on_closed(const std::string& reason) {
    if (link.in_lobby()) {
        lose_connection("lost", reason);
    } else if (events.error_event) {
        // The server has just said why.
        disconnect("refused");
        // Set directly, because fail would replace the server's own words in error_text.
        link.conn_state = ConnState::failed;
    } else if (link.conn_state == ConnState::connecting) {
        join.join_failed(reason.empty() ? "The server did not answer." : "The server did not answer (" + reason + ").");
    } else {
        join.join_failed(reason.empty() ? "The server closed the connection." : reason);
    }
}

void Session::lose_connection(std::string_view reason, const std::string& text) {
    disconnect(reason);
    events.lost_reason = text;
    events.lost_event = true;
}

// ---- The account

void Session::on_signed_in(Account::SignIn how) {
    poller.restart();
    // This must precede the requests below, whose answers fill the same records again.
    if (how == Account::SignIn::by_password) forget_account_records();
    contacts.request_friends();
    contacts.request_mail();
    clans.request_clan();
}

void Session::sign_out() {
    disconnect("signed out");
    // Posted while the account still has its session, which the next call ends.
    account.post_away();
    account.end_session();

    forget_account_records();
    clans.clan_invites.clear();
    contacts.id_card.reset();
    events.server_switch.reset();
    server_list.keep_only_added();
    // Whispers are not for whoever signs in next.
    chat_log.clear();
}

void Session::on_sign_in_expired() {
    // A second report of the same expiry stops here, so the player is told once. The friends,
    // mail, clan and rewards stay, unlike in sign_out; a later sign-in by password drops them.
    if (!account.signed_in) return;
    account.drop_sign_in();
    chat_log.clear();
    events.pl_text = "Your sign-in has run out: sign in again.";
    if (link.conn_state != ConnState::idle) lose_connection("signed out", events.pl_text);
}

void Session::forget_account_records() {
    contacts.friends.reset();
    contacts.mail.reset();
    clans.clan.reset();
    rewards.rewards.reset();
}

}  // namespace brn
