// The account service's answers, as the client and a game server read them. A client Session signs in, asks "/v1/me",
// polls and uses the global staff paths, each request answered at once with the next answer of the input. A game
// server's members ask as they do when they run: the heartbeat (and the makers' shop that it names), a match report,
// the reach jobs, the profile of a player who joins or of one in the lobby, a purchase, a gift, a turn of its own
// capsule machine and a sell-back; each request the server makes gets the next answer, through its link to the service.
//
// The first byte picks the side. Then, for each step: a byte that picks what the program does, then the answers it
// gets, each a byte of status (and whether the reply's signature header is there) and the body. The requests go
// through each side's own web pool and are answered on this thread after each step, a few deliveries in a row, so
// that the requests an answer leads to are answered too.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Roles.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Net/UdpSocket.h"
#include "Game/Session/Session.h"
#include "Server/Core/Members.h"
#include "Server/Core/Server.h"
#include "Server/Plas/PlasLink.h"
#include "Tests/Fuzz/FuzzInput.h"
#include "Tests/Fuzz/QuietServer.h"
#include "Tests/Server/Core/LobbyPeer.h"
#include "Tests/Server/Core/OneGun.h"

namespace {

constexpr int statuses[] = {200, 200, 200, 201, 204, 301, 400, 401, 403, 404, 409, 429, 500, 502, 503, 0};

eng::net::HttpResponse answer(fuzz::Input& input) {
    eng::net::HttpResponse response;
    const uint8_t how = input.byte();
    response.status = statuses[how % std::size(statuses)];
    if (response.status == 0) response.error = "no answer";
    const auto body = input.piece();
    response.body.assign(reinterpret_cast<const char*>(body.data()), body.size());
    if (how & 0x80) response.headers.emplace_back("x-plas-sig", "c2lnbmF0dXJl");
    return response;
}

constexpr int deliveries_a_step = 3;

// Every request gets the next answer of the input.
struct InputAnswers : eng::net::HttpPerformer {
    explicit InputAnswers(fuzz::Input& input) : input(input) {}
    eng::net::HttpResponse perform(const eng::net::HttpRequest&) override { return answer(input); }
    fuzz::Input& input;
};

enum class ClientStep : uint8_t {
    sign_in,
    sign_up,
    me,
    poll,
    frame,
    staff_find,
    staff_action,
    staff_edit,
    staff_password,
    staff_servers,
    staff_server,
    staff_command,
    staff_rewards,
    sign_out,
    count
};

void client_step(brn::Session& session, ClientStep step, double now) {
    using namespace brn;
    GlobalStaff& staff = session.staff;
    switch (step) {
        case ClientStep::sign_in: session.account.pl_sign_in("Bob", "password", false, false); break;
        case ClientStep::sign_up: session.account.pl_sign_in("Eve", "password", true, false); break;
        case ClientStep::me: session.account.request_me(); break;
        case ClientStep::poll:
            session.poller.poll_soon();
            session.poller.pl_poll(now);
            break;
        case ClientStep::frame: session.update(now); break;
        case ClientStep::staff_find: staff.global_staff_find("Ca"); break;
        case ClientStep::staff_action:
            staff.global_staff_action("2", proto::StaffOp::ban, 3600, "spam", GlobalRole::moderator);
            break;
        case ClientStep::staff_edit: staff.global_staff_edit("2", proto::AccountField::sp, 500, "gift"); break;
        case ClientStep::staff_password: staff.global_staff_reset_password("2", "asked by mail"); break;
        case ClientStep::staff_servers: staff.global_staff_servers(); break;
        case ClientStep::staff_server: staff.global_staff_server(9, "tier", "checked", 1); break;
        case ClientStep::staff_command: staff.global_staff_command(9, "broadcast", "Hello", 2, 1); break;
        case ClientStep::staff_rewards: staff.staff_request_rewards(); break;
        case ClientStep::sign_out: session.sign_out(); break;
        case ClientStep::count: break;
    }
}

void client(fuzz::Input& input) {
    InputAnswers service(input);
    brn::Session session;
    session.plas.set_base("https://plas.invalid/", &service);
    double now = 10;
    session.update(now);
    while (!input.empty()) {
        const uint8_t how = input.byte();
        now += how >> 4;
        client_step(session, static_cast<ClientStep>(how % static_cast<uint8_t>(ClientStep::count)), now);
        for (int delivery = 0; delivery < deliveries_a_step; ++delivery) {
            session.plas.pump();
        }
    }
}

using brns::gun;  // a pack weapon: this server keeps it in its own files
using brns::gun_code;
using brns::one_gun;
constexpr uint16_t own_machine = 1000;
constexpr uint32_t joiner = 4;
constexpr uint64_t joiner_account = 104;

bool dotted_quad(std::string_view text) {
    int parts = 0;
    while (true) {
        size_t digits = 0;
        int value = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 3) {
            value = value * 10 + (text[digits] - '0');
            ++digits;
        }
        if (digits == 0 || value > 255) return false;
        text.remove_prefix(digits);
        if (++parts == 4) return text.empty();
        if (text.empty() || text.front() != '.') return false;
        text.remove_prefix(1);
    }
}

// The server looks a job's host up by name when it is not written as numbers: here every such host becomes the
// loopback address, so that the fuzzer never asks the network's name service. The probes go out through a socket
// that is never opened, so that none leaves either.
void keep_jobs_on_machine(eng::net::HttpResponse& response) {
    eng::json::Value body;
    if (!eng::json::parse(response.body, body) || !body.is_object() || !body.get("jobs").is_array()) return;
    for (eng::json::Value& job : body["jobs"].items) {
        if (!job.is_object() || !job.get("address").is_string()) continue;
        const std::string address = job.get("address").as_string();
        const std::string_view host = eng::trim_view(std::string_view(address).substr(0, address.find(':')));
        if (!host.empty() && !dotted_quad(host)) job["address"] = "127.0.0.1";
    }
    response.body = body.dump();
}

enum class ServerStep : uint8_t {
    heartbeat,
    match_report,
    reach_jobs,
    join,
    refresh_profile,
    buy,
    gift,
    capsule,
    sell_back,
    count
};

struct ServerAnswers final : InputAnswers {
    using InputAnswers::InputAnswers;
    eng::net::HttpResponse perform(const eng::net::HttpRequest& request) override {
        eng::net::HttpResponse response = answer(input);
        if (eng::url_path(request.url).starts_with("/v1/server/reach-jobs")) keep_jobs_on_machine(response);
        return response;
    }
};

struct ServerRig {
    explicit ServerRig(fuzz::Input& input)
        : service(input), m(fuzz::quiet_options(), [] { return uint64_t{1700000000}; }) {
        using namespace brns;
        wire_members(m, [] { return int32_t{-1}; });
        m.plas.init("https://plas.invalid/", 9, eng::make_key_pair(), {}, &service);
        m.clock.now = 5;
        ann = m.accounts.apply_profile(eng::json::object({{"id", 102}, {"code_name", "Ann"}}));
        m.accounts.apply_profile(eng::json::object({{"id", 103}, {"code_name", "Bob"}}));
        for (const auto& [peer_id, account_id] : {std::pair{2u, uint64_t{102}}, std::pair{3u, uint64_t{103}}}) {
            Peer& peer = m.peers.find_or_add(peer_id, m.clock.now);
            peer.state = PeerState::in_lobby;
            peer.account = m.accounts.find(account_id);
            peer.channel = 1;
        }
        m.shop.shop.set_sale(brn::ShopKind::weapon, gun, true, {{.days = 7, .price = 1000}, {.days = 0, .price = 9000}},
                             true);
        brn::PrizeBox machine;
        machine.id = own_machine;
        machine.name = "Guns";
        machine.prizes = {{.kind = brn::PrizeKind::weapon, .item = gun, .days = 0, .lo = 0, .hi = 0, .weight = 1}};
        m.shop.shop.capsules.push_back(machine);
    }

    brns::Peer& lobby_peer() { return *m.peers.find_peer(2); }

    // At the price the shop asks now: the makers' shop may have changed it.
    uint32_t price(uint8_t offer, bool gift) {
        const brn::SaleInfo info = m.shop.shop.sale_of(brn::ShopKind::weapon, gun);
        if (offer >= info.offers.size()) return 0;
        return gift ? m.shop.shop.gift_price(info.offers[offer].price) : info.offers[offer].price;
    }

    ServerAnswers service;  // before the members, which it outlives
    brn::pack::Hold hold{one_gun()};
    brns::Members m;
    brns::Account* ann = nullptr;
    eng::net::UdpSocket closed_socket;
    uint32_t match = 1;
};

void server_step(ServerRig& rig, ServerStep step, uint8_t how) {
    using namespace brns;
    Members& m = rig.m;
    const uint8_t offer = how >> 7;
    switch (step) {
        case ServerStep::heartbeat: m.heartbeat.heartbeat(true, 27240); break;
        case ServerStep::match_report: {
            const std::map<uint64_t, uint32_t> players = {{rig.ann->id, 2}, {77, 0}};
            m.plas.post("/v1/server/report", {}, [&m, &rig, players](const PlasReply& reply) {
                m.match_outcome.on_match_report(rig.match++, players, reply);
            });
            break;
        }
        case ServerStep::reach_jobs: m.presence.reach_checks(rig.closed_socket); break;
        case ServerStep::join: {
            Peer& peer = m.peers.find_or_add(joiner, m.clock.now);
            peer.state = PeerState::signed_in;
            peer.account = nullptr;
            peer.ticket.aid = joiner_account;
            m.join_gate.fetch_profile(joiner, joiner_account, true);
            break;
        }
        case ServerStep::refresh_profile: m.join_gate.fetch_profile(2, rig.ann->id, false); break;
        case ServerStep::buy:
            m.shop.buy(rig.lobby_peer(), {.kind = brn::ShopKind::weapon,
                                          .item = gun,
                                          .offer = offer,
                                          .approval = "fuzz approval",
                                          .price = rig.price(offer, false)});
            break;
        case ServerStep::gift:
            m.shop.send_gift(rig.lobby_peer(), {.kind = brn::ShopKind::weapon,
                                                .item = gun,
                                                .offer = offer,
                                                .to = "Bob",
                                                .approval = "fuzz approval",
                                                .price = rig.price(offer, true)});
            break;
        case ServerStep::capsule:
            m.shop.custom_capsule(rig.lobby_peer(), {.op = brn::proto::RequestOp::capsule,
                                                     .item = own_machine,
                                                     .arg = 0,
                                                     .value = 0,
                                                     .approval = "fuzz approval"});
            break;
        case ServerStep::sell_back:
            // Owned for good, or there is nothing to sell back.
            if (std::ranges::none_of(rig.ann->custom, [](const CustomGrant& grant) { return grant.until == 0; })) {
                rig.ann->custom.push_back({.code = gun_code, .until = 0, .kind = 0});
            }
            m.shop.custom_sell(rig.lobby_peer(), {.op = brn::proto::RequestOp::sell,
                                                  .item = gun,
                                                  .arg = static_cast<uint16_t>(brn::ShopKind::weapon),
                                                  .value = 0,
                                                  .approval = {}});
            break;
        case ServerStep::count: break;
    }
    // As at the end of a tick: the answers that wait on a save are sent.
    m.keep_told_changes();
}

void server(fuzz::Input& input) {
    ServerRig rig(input);
    while (!input.empty()) {
        const uint8_t how = input.byte();
        rig.m.clock.now += (how >> 4) & 7;
        server_step(rig, static_cast<ServerStep>(how % static_cast<uint8_t>(ServerStep::count)), how);
        for (int delivery = 0; delivery < deliveries_a_step; ++delivery) {
            rig.m.plas.poll();
            rig.m.keep_told_changes();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    if (input.byte() & 1) {
        server(input);
    } else {
        client(input);
    }
    return 0;
}
