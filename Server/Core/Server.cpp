#include "Server/Core/Server.h"

#include "Common/Protocol/MatchEvents.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Address.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/UdpSocket.h"
#include "Server/Accounts/AccountRecords.h"
#include "Server/Core/Members.h"
#include "Server/Moderation/Restrictions.h"

namespace brns {
namespace {

constexpr double tick_seconds = brn::proto::shortest_tick_seconds;
constexpr double housekeeping_seconds = 20;
constexpr double status_timeout_seconds = 5;
constexpr double shutdown_drain_seconds = 3;
constexpr uint32_t local_connections_per_address = 64;
constexpr int max_json_depth = 64;
constexpr double report_forward_seconds = 15;
// A match's own number is the low bits of the id that the account service knows it by.
constexpr uint64_t match_number_mask = (1u << 20) - 1;

constexpr const char* no_identity =
    "This server has no identity: run it once with --register <code> (from the account service) to make its key and "
    "get its id.";

bool fail(std::string& error, std::string text) {
    eng::log_print(eng::LogLevel::error, "Server: %s", text.c_str());
    error = std::move(text);
    return false;
}

std::filesystem::path reports_folder(const ServerOptions& options) {
    return options.recordings_dir.empty() ? std::filesystem::path("reports") : options.recordings_dir / "pending";
}

const char* listing_word(const ServerOptions& options) {
    if (options.no_progress) return "This PC: no progress";
    return options.listed ? "listed" : "private";
}

// A test service on this machine signs tickets with keys of its own, which it names in its status.
void take_local_ticket_keys(const std::string& plas_url) {
    eng::net::HttpRequest request;
    request.url = eng::join_url(plas_url, "/v1/status");
    request.timeout = status_timeout_seconds;
    const eng::net::HttpResponse response = eng::net::perform_request(request);
    eng::json::Value status;
    if (!response.error.empty() || response.status < 200 || response.status > 299) return;
    if (!eng::json::parse(response.body, status, nullptr, max_json_depth)) return;
    eng::use_local_ticket_keys(plas_url, status.get("keys"));
}

void apply_account(Members& m, const eng::json::Value& account);

}  // namespace

Server::Server(Calendar calendar) : calendar_(std::move(calendar)) {}

Server::~Server() {
    stop();
}

bool Server::run(const ServerOptions& options, std::string& error) {
    if (running_) return true;
    if (!start(options, error)) return false;
    running_ = true;
    thread_ = std::thread([this] { thread_main(); });
    return true;
}

bool Server::start(const ServerOptions& options, std::string& error) {
    // Members that still run are never replaced: what they have not saved or sent yet would be lost with them.
    if (members_ && !stopped_) return fail(error, "This server has started already.");
    // A stopped server starts over, as a server just built would.
    members_.reset();
    stopped_ = false;
    port_ = 0;
    last_housekeeping = 0;
    events_.clear();
    members_ = std::make_unique<Members>(options, calendar_);
    if (!start_members(error)) {
        // A start that fails after its packs were mounted must not leave them in the process's registry.
        members_->packs.unmount(members_->maps.assets());
        members_.reset();
        return false;
    }
    return true;
}

bool Server::start_members(std::string& error) {
    Members& m = *members_;
    const ServerOptions& o = m.options;

    if (o.needs_identity && !o.has_identity()) return fail(error, no_identity);
    std::string url_error;
    if (!o.plas_url.empty() && !eng::net::check_url(o.plas_url, url_error)) {
        return fail(error, "Ploverkin's address in server.cfg is not usable: " + url_error);
    }
    if (o.local_only) eng::net::set_loopback_only(true);

    // Each falls back to its defaults and never stops a start. The shop, game types and recordings are still to come.
    m.accounts.load(o.accounts_dir, o.staff_file);
    m.reports.book.load(o.accounts_dir);
    // A player report kept for the account service is named by its number: a new report never takes one of them, also
    // when reports.cfg could not be read and the book starts empty.
    m.reports.book.number_above(PlasLink::highest_kept_player_report(reports_folder(o)));
    eng::log_print(eng::LogLevel::info, "Accounts: %zu server staff, %zu reports, %zu soldiers with a record here (%s)",
                   m.accounts.staff().size(), m.reports.book.all().size(), m.accounts.names().size(),
                   eng::path_to_utf8(o.accounts_dir).c_str());
    m.lobby.load_channels();
    m.recordings.load_recordings();
    if (!m.maps.set_client_folder(o.client_data) && o.needs_client_data) {
        return fail(error, eng::path_to_utf8(o.client_data) +
                               " is not a Quorvale data folder: copy Quorvale's data folder into this server's "
                               "folder, or name it as client_data in server.cfg.");
    }
    std::string pack_error;
    if (!m.packs.load(o.packs_dir, m.maps.assets(), &pack_error, o.pack_test_flags)) {
        return fail(error, "A pack failed its checks: " + pack_error);
    }
    m.maps.set_pack_folder(m.maps.assets().pack_folder());
    m.maps.read_game_types();
    {
        // The file's pack things are found only among the mounted packs.
        const brn::pack::Hold hold(m.packs.content);
        m.shop.load_shop();
    }

    m.host.max_per_address = o.local_only ? local_connections_per_address : m.host.max_per_address;
    uint32_t bind_ip = eng::net::any_ip;
    if (!o.bind_address.empty()) {
        // Only the address counts; the port is the `port` option's.
        const std::optional<eng::net::Address> bound = eng::net::resolve(o.bind_address, 0);
        if (!bound) return fail(error, "bind_address " + o.bind_address + " is not an address of this machine.");
        bind_ip = bound->ip;
    }
    if (!m.host.listen(o.port, o.slots + o.spare_connections, brn::proto::protocol_version, bind_ip)) {
        return fail(error, "Cannot open UDP port " + std::to_string(o.port) + " (another server running?)");
    }
    port_ = m.host.port();
    m.host.raw_callback = [&m](const eng::net::Address& from, eng::ByteSpan datagram) {
        m.queries.on_raw_datagram(m.host.socket(), from, datagram);
    };
    wire_members(m, [this] { return dev_shop_roll.load(); });
    // Uptime counts from here, not from the first tick. The tick time itself stays 0 until that tick: the first
    // heartbeat below counts as sent at 0, so that one ticked on its own clock is not held back by the system's.
    m.heartbeat.started_at = eng::now_seconds();

    if (o.server_id != 0 && o.has_key()) {
        m.plas.init(o.plas_url, o.server_id, o.server_key, reports_folder(o));
        std::vector<uint32_t> reported;
        for (const uint64_t match_id : m.plas.kept_match_reports())
            reported.push_back(static_cast<uint32_t>(match_id & match_number_mask));
        m.recordings.keep_for_reports(reported);
        if (eng::is_local_url(o.plas_url)) take_local_ticket_keys(o.plas_url);
        m.heartbeat.heartbeat(true, port_);
    }
    eng::log_print(eng::LogLevel::info, "Server \"%s\" (id %llu) on UDP %u: %zu channels, %zu packs (%s)",
                   o.name.c_str(), static_cast<unsigned long long>(o.server_id), static_cast<unsigned>(port_),
                   m.lobby.channels.list().size(), m.packs.packs.size(), listing_word(o));
    return true;
}

// What the members ask of each other, and of the lobby once it is there.
void wire_members(Members& m, std::function<int32_t()> forced_roll) {
    const auto send_account = [&m](Peer& peer) {
        m.outbox.send(peer.id, brn::proto::encode_profile(peer.account->profile()));
        send_inventory(m.outbox, peer, m.clock.unix_now());
    };
    m.chat.global_line = [&m](Peer& peer, brn::proto::ChatLine line) { m.social.global_chat(peer, std::move(line)); };
    m.join_gate.lobby.entered = [&m, send_account](Peer& peer) {
        m.shop.send_shop(peer);
        send_account(peer);
        m.lobby.send_channels(peer);
        m.lobby.follow_friend(peer);
    };
    m.join_gate.lobby.refreshed = [&m, send_account](Peer& peer) {
        send_account(peer);
        if (const Room* room = m.lobby.find_room(peer.room)) m.lobby.send_room_state(*room);
        m.lobby.send_player_info(peer);
    };
    m.join_gate.lobby.leaving = [&m](Peer& peer) {
        if (peer.room != 0) m.lobby.leave_room(peer, "");
        m.lobby.leave_channel(peer);
    };
    m.join_gate.lobby.ban_text = [&m](Account& account) {
        bool cleared = false;
        std::string text = ban_text(account, m.clock.unix_now(), cleared);
        if (cleared) m.accounts.mark_changed(account.id);
        return text;
    };
    // What staff look up stays loaded until its soldier has joined and left again.
    m.staff.accounts.load = [&m](std::string_view text, std::function<void(Account*)> then) {
        m.accounts.find_or_load_later(text, [&m, then = std::move(then)](Account* found) {
            if (found) m.accounts.keep_loaded(found->id);
            then(found);
        });
    };
    m.staff.accounts.loaded = [&m] { return m.accounts.loaded(); };
    m.staff.accounts.mark_changed = [&m](Account& account) { m.accounts.mark_changed(account.id); };
    m.staff.accounts.when_saved = [&m](const Account& account, std::function<void(bool)> answer) {
        m.accounts.when_saved(account.id, std::move(answer));
    };
    m.staff.accounts.set_staff_role = [&m](Account& account, uint8_t role, std::function<void(bool)> answer) {
        m.accounts.set_staff_role(account.id, role, account.code_name, std::move(answer));
    };
    m.staff.accounts.when_staff_saved = [&m](std::function<void()> told) {
        m.accounts.when_staff_saved(std::move(told));
    };
    m.staff.accounts.log = [&m](const Account& actor, const Account* target, const std::string& action,
                                const std::string& reason, const std::string& detail) {
        m.heartbeat.staff_log(actor, target, action, reason, detail);
    };
    m.staff.accounts.send_profile = [&m](Peer& peer) {
        m.outbox.send(peer.id, brn::proto::encode_profile(peer.account->profile()));
    };
    m.staff.accounts.refresh_profile = [&m](Peer& peer) {
        if (peer.account) m.join_gate.fetch_profile(peer.id, peer.account->id, false);
    };
    m.reports.forward = [&m](uint32_t report, const eng::json::Value& body) { m.plas.report_player(report, body); };
    m.reports.match_kept = [&m](uint32_t match) { return m.recordings.find(match) != nullptr; };
    m.reports.played_in = [&m](uint32_t match, uint64_t account) { return m.recordings.played_in(match, account); };
    m.match_outcome.report_taken = [&m](uint32_t match) { m.recordings.report_taken(match); };
    m.heartbeat.lobby.apply_pl_shop = [&m] { m.shop.apply_shop_rules(m.heartbeat.pl_shop, m.heartbeat.pl_shop_rev); };
    m.shop.pl_shop = [&m] {
        return std::pair<const brn::ShopConfig&, uint32_t>{m.heartbeat.pl_shop, m.heartbeat.pl_shop_rev};
    };
    m.shop.post_pl_shop = [&m](const eng::json::Value& body) {
        m.plas.post(
            "/v1/server/plshop", body,
            [](const PlasReply& reply) {
                if (reply.status < 200 || reply.status > 299) {
                    eng::log_print(eng::LogLevel::error, "PLAS: the PL shop was not taken: %s", reply.error.c_str());
                }
            },
            report_forward_seconds);
    };
    m.shop.post_sell_back = [&m](const eng::json::Value& body, PlasCallback answer) {
        m.plas.post("/v1/server/sellback", body, std::move(answer), report_forward_seconds);
    };
    m.shop.post_sale = [&m](const eng::json::Value& body, PlasCallback answer) {
        m.plas.post("/v1/server/sale", body, std::move(answer), report_forward_seconds);
    };
    m.shop.loaded_account = [&m](uint64_t id) { return m.accounts.find(id); };
    m.shop.change_account = [&m](uint64_t id, const std::function<void(Account&)>& change) {
        m.accounts.change(id, change);
    };
    m.shop.when_written = [&m](uint64_t id, std::function<void(eng::WriteOutcome)> answer) {
        m.accounts.when_written(id, std::move(answer));
    };
    m.shop.load = [&m](std::string_view text, std::function<void(Account*)> then) {
        m.accounts.find_or_load_later(text, std::move(then));
    };
    m.shop.loaded_accounts = [&m] { return m.accounts.loaded(); };
    m.shop.accounts_with_pending = [&m] { return m.accounts.with_pending_sales(); };
    m.shop.can_ask_service = [&m] { return m.plas.registered(); };
    m.shop.send_account = send_account;
    m.shop.apply_account = [&m](const eng::json::Value& me) { apply_account(m, me); };
    m.shop.resend_room = [&m](const Peer& peer) {
        if (const Room* room = m.lobby.find_room(peer.room)) m.lobby.send_room_state(*room);
    };
    m.shop.refresh_profile = [&m](Peer& peer) {
        if (peer.account) m.join_gate.fetch_profile(peer.id, peer.account->id, false);
    };
    m.shop.read_profile = [&m](uint64_t account, PlasCallback answer) {
        eng::json::Value body;
        body["account"] = account;
        m.plas.post("/v1/server/profile", body, std::move(answer));
    };
    m.shop.forced_roll = std::move(forced_roll);
    m.shop.write_file = [&m](std::filesystem::path path, std::string text, std::function<void(bool)> done) {
        m.writer.write(std::move(path), std::move(text), std::move(done));
    };
    m.lobby.write_file = [&m](std::function<bool()> work, std::function<void(bool)> done) {
        m.writer.post(std::move(work), std::move(done));
    };
    m.lobby.member_left = [&m](uint16_t room) { m.votes.tally_vote(room, false); };
    m.room_desk.start_match = [&m](Room& room) { return m.matches.start_on_chosen_map(room); };
    m.queries.busiest_map = [&m] { return m.lobby.busiest_map(); };
    m.lobby.joined_running = [&m](Room& room, Peer& peer) { m.matches.join_in_progress(room, peer); };
    m.lobby.left_running = [&m](Room& room, Peer& peer, bool forfeit) {
        if (Match* match = m.matches.find(room.number)) match->leave(peer.id, forfeit);
    };
    m.heartbeat.lobby.close_room = [&m](uint16_t number) {
        const Room* room = m.lobby.find_room(number);
        if (!room) return false;
        const std::vector<Room::Member> members = room->members;
        for (const Room::Member& member : members) {
            Peer* peer = m.peers.find_peer(member.peer);
            if (peer && peer->room == number) m.lobby.leave_room(*peer, "The room was closed by Brannoch Staff.");
        }
        // A room left empty while its match runs stays; its match goes with it, unreported, so that no match is
        // left without a room for a later room of the same number to find.
        m.matches.end(number);
        if (m.lobby.find_room(number)) m.lobby.send_room_gone(number);
        return true;
    };
    m.heartbeat.lobby.end_match = [&m](uint16_t room) { return m.matches.end(room); };
    m.presence.lobby.where = [&m](const Peer& peer) { return m.lobby.where_text(peer); };
    m.presence.lobby.joinable = [&m](uint16_t number) {
        const Room* room = m.lobby.find_room(number);
        return room && room->state == brn::proto::RoomPhase::waiting && room->settings.password.empty() &&
               room->members.size() < room->settings.players;
    };
    m.heartbeat.lobby.channel_count = [&m] { return m.lobby.channels.list().size(); };
    m.dispatch.port = [&m] { return m.host.port(); };
}

namespace {

// The account service's view of an account that is loaded here ("me" of a shop answer) is merged into it, and its
// player is sent his profile and inventory again. Anything else is left alone.
void apply_account(Members& m, const eng::json::Value& account) {
    if (!account.is_object()) return;
    const uint64_t id = account.get("id").as_uint64();
    Account* loaded = id != 0 ? m.accounts.find(id) : nullptr;
    if (!loaded || !m.accounts.apply_profile(account)) return;
    if (Peer* peer = m.peers.find_peer_of_account(loaded)) {
        m.outbox.send(peer->id, brn::proto::encode_profile(peer->account->profile()));
        send_inventory(m.outbox, *peer, m.clock.unix_now());
    }
}

}  // namespace

void Server::thread_main() {
    while (running_) {
        tick(eng::now_seconds());
        eng::sleep_precise(tick_seconds);
    }
}

void Server::tick(double now) {
    if (!members_ || stopped_) return;
    Members& m = *members_;
    // The server's lookups see its own packs, whatever a client in this process has mounted.
    const brn::pack::Hold hold(m.packs.content);
    m.clock.now = now;
    m.outbox.set_now(now);
    run_queued_commands();
    poll_network();
    m.plas.poll();
    m.matches.tick();
    // The recordings closed since the last tick: their entries, and the reports that waited on them.
    m.recording_files.deliver();
    m.votes.tick_votes();
    m.lobby.check_ready_rooms();
    m.recording_sender.send_recording_chunks();
    m.pack_sender.send_pack_chunks(now);
    m.join_gate.drop_slow_joiners();
    talk_to_service();
    m.keep_told_changes();
    m.outbox.flush();
    keep_house();
}

void Server::run_queued_commands() {
    std::vector<BotsAhead> bots_ahead;
    std::vector<BotMode> bot_modes;
    {
        const std::lock_guard lock(queue_mutex);
        bots_ahead.swap(bots_ahead_queue);
        bot_modes.swap(bot_mode_queue);
    }
    // A command whose peer or match is gone is dropped.
    for (const BotsAhead& command : bots_ahead) {
        const Peer* peer = members_->peers.find_peer(command.peer);
        if (Match* match = peer ? members_->matches.find(peer->room) : nullptr) {
            match->place_bots_ahead(command.peer, command.distance);
        }
    }
    for (const BotMode& command : bot_modes) {
        const Peer* peer = members_->peers.find_peer(command.peer);
        if (Match* match = peer ? members_->matches.find(peer->room) : nullptr) {
            match->set_bot_mode(static_cast<uint8_t>(command.mode));
        }
    }
}

void Server::poll_network() {
    Members& m = *members_;
    std::vector<eng::net::Event>& events = events_;
    m.host.poll(m.clock.now, events);
    for (eng::net::Event& event : events) {
        switch (event.kind) {
            case eng::net::EventKind::connected: {
                // A message may have raced ahead and made the record without the address.
                const uint32_t address = m.host.peer_address(event.peer).ip;
                m.peers.find_or_add(event.peer, m.clock.now, address).address = address;
                break;
            }
            case eng::net::EventKind::disconnected: m.join_gate.on_disconnect(event.peer); break;
            case eng::net::EventKind::message: m.dispatch.dispatch(event.peer, event.bytes); break;
        }
    }
    m.host.recycle(events);
}

void Server::talk_to_service() {
    Members& m = *members_;
    if (!m.plas.registered()) return;
    m.heartbeat.tick(port_);
    m.presence.presence();
    if (m.service.tier == brn::proto::ServerTier::official &&
        m.clock.now - m.presence.last_reach_check >= m.options.reach_check_seconds) {
        m.presence.reach_checks(m.host.socket());
    }
    m.plas.retry_reports(m.clock.now, [&m](const eng::json::Value& body) {
        const auto match = static_cast<uint32_t>(body.get("match_id").as_uint64() & match_number_mask);
        if (m.match_outcome.report_taken) m.match_outcome.report_taken(match);
    });
    m.shop.retry_pending_sales();
}

void Server::keep_house() {
    Members& m = *members_;
    if (m.clock.now - last_housekeeping <= housekeeping_seconds) return;
    last_housekeeping = m.clock.now;
    m.keep_house();
}

void Server::stop() {
    if (running_) {
        running_ = false;
        thread_.join();
    }
    if (!members_ || stopped_) return;
    stopped_ = true;
    shutdown();
}

void Server::shutdown() {
    if (!members_) return;
    Members& m = *members_;
    m.matches.end_all();
    // The last recordings are closed and indexed, and the reports of matches that had just ended are handed on.
    m.recording_files.finish();
    m.lobby.rooms.clear();
    m.reports.book.save();
    // The match reports of the matches just ended are kept first, and then posted within the drain below.
    m.writer.finish();
    // A write of reports.cfg that was still out held back what came after it, which goes now.
    m.reports.book.save();
    m.writer.finish();
    if (m.plas.registered() && m.peers.size() != 0) {
        eng::json::Value body;
        eng::json::Value& players = body["players"].make_array();
        for (const auto& [id, peer] : m.peers) {
            if (!peer.account) continue;
            eng::json::Value gone;
            gone["account"] = peer.account->id;
            gone["gone"] = true;
            players.push_back(std::move(gone));
        }
        m.plas.post("/v1/server/presence", body, nullptr);
        m.plas.drain(shutdown_drain_seconds);
    }
    m.peers.clear();
    m.host.stop();
    m.accounts.save_changed();
    m.writer.finish();
    m.packs.unmount(m.maps.assets());
}

void Server::queue_bots_ahead(uint32_t peer, float distance) {
    const std::lock_guard lock(queue_mutex);
    bots_ahead_queue.push_back({peer, distance});
}

void Server::queue_bot_mode(uint32_t peer, uint32_t mode) {
    const std::lock_guard lock(queue_mutex);
    bot_mode_queue.push_back({peer, mode});
}

}  // namespace brns
