// The account service's answers, as the client and a game server read them. A client Session signs in, asks "/v1/me",
// polls and uses the global staff paths, each request answered at once with the next answer of the input; a server's
// own members read answers to its heartbeat and to a match report. The presence posts' answers are read by nobody.
//
// The first byte picks the side. Then, for each step: a byte that picks what the program does, then the answers it
// gets, each a byte of status (and whether the reply's signature header is there) and the body.
#include <map>
#include <string>

#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Roles.h"
#include "Engine/Net/Http.h"
#include "Game/Session/Session.h"
#include "Server/Core/Members.h"
#include "Server/Core/Server.h"
#include "Server/Plas/PlasLink.h"
#include "Tests/Fuzz/FuzzInput.h"
#include "Tests/Server/Core/LobbyPeer.h"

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
    brn::Session session;
    session.plas.stand_in = [&input](brn::PlasCall, const std::string&) { return answer(input); };
    double now = 10;
    session.update(now);
    while (!input.empty()) {
        const uint8_t how = input.byte();
        now += how >> 4;
        client_step(session, static_cast<ClientStep>(how % static_cast<uint8_t>(ClientStep::count)), now);
    }
}

brns::ServerOptions quiet_options() {
    brns::ServerOptions options;
    options.needs_identity = false;
    options.plas_url.clear();
    options.local_only = true;
    options.port = 0;
    options.accounts_dir.clear();
    options.staff_file.clear();
    options.channels_file.clear();
    options.recordings_dir.clear();
    return options;
}

// The heartbeat's answers, and a match report's with two players in it (one of them here), in turn.
void server(fuzz::Input& input) {
    using namespace brns;
    Members m(quiet_options(), [] { return uint64_t{1700000000}; });
    wire_members(m, [] { return int32_t{-1}; });
    m.clock.now = 5;
    std::deque<Account> accounts;
    add_lobby_peer(m, accounts, 2, "Ann");
    add_lobby_peer(m, accounts, 3, "Bob", 3);
    const std::map<uint64_t, uint32_t> players = {{accounts[0].id, 2}, {77, 0}};
    uint32_t match = 1;
    while (!input.empty()) {
        const uint8_t how = input.byte();
        m.clock.now += how >> 2;
        const PlasReply reply = PlasLink::to_reply(answer(input));
        if (how & 1) {
            m.match_outcome.on_match_report(match++, players, reply);
        } else {
            m.heartbeat.waiting = true;
            m.heartbeat.on_heartbeat(reply);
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
