// The join to a game server against the local account service itself, over UDP: the steps in their order, every
// refusal, one connection an account, what a plain player's staff and shop messages do, and a ban that outlives the
// server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RecordingMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"

namespace {

using brn::proto::Msg;
using eng::json::object;

class GameServerJoin : public test::ServerWithThreeAccounts {
protected:
    // The first message from the server after the one the client has just sent.
    static Msg next(test::TestClient& client) {
        const std::optional<eng::Bytes> message = client.wait_for_any();
        return message && !message->empty() ? static_cast<Msg>((*message)[0]) : Msg{};
    }

    // The next message of a kind that answers a staff message, whichever message it answers. What the lobby sends of
    // itself in the meantime is passed over.
    static std::optional<eng::Bytes> next_staff_answer(test::TestClient& client) {
        constexpr Msg answers[] = {Msg::staff_result, Msg::reports, Msg::soldier_info, Msg::staff_recordings,
                                   Msg::recording_chunk};
        for (std::optional<eng::Bytes> message; (message = client.wait_for_any());) {
            if (!message->empty() && std::ranges::find(answers, static_cast<Msg>((*message)[0])) != std::end(answers)) {
                return message;
            }
        }
        return std::nullopt;
    }

    // After its first heartbeat the server asks the service for the makers' shop and lifts its own to it, which
    // rewrites shop.cfg and sends the shop to everyone in the lobby. Started with that behind it, so that what a
    // player hears and what the server keeps are what the test's own messages made.
    void start_with_makers_shop() {
        test::LogCapture log;
        start();
        ASSERT_TRUE(test::wait_until([&] { return log.contains("Shop: prices under Ploverkin's lifted"); }));
    }

    // The same claims under another account's id, still bearing the service's signature of the first.
    static std::string forged(const std::string& ticket, uint64_t account) {
        const size_t dot = ticket.find('.');
        eng::Bytes payload;
        EXPECT_TRUE(eng::base64_decode(ticket.substr(0, dot), payload));
        eng::json::Value claims;
        EXPECT_TRUE(eng::json::parse(eng::text_of(payload), claims));
        claims["aid"] = account;
        return eng::base64_encode(eng::bytes_of(claims.dump()), false) + ticket.substr(dot);
    }

    // A ticket as the service gives it when its clock stands that far from the server's.
    std::string ticket_at(test::Player& player, int64_t offset) {
        const uint64_t now = plas.clock.load();
        plas.clock = now + offset;
        std::string text = ticket(player);
        plas.clock = now;
        return text;
    }
};

TEST_F(GameServerJoin, GoesFromHelloToTheLobbyInItsOrder) {
    ASSERT_NO_FATAL_FAILURE(start_with_makers_shop());
    test::TestClient client;
    ASSERT_TRUE(client.connect(server.port()));
    client.send(brn::proto::encode_hello({}));
    EXPECT_EQ(next(client), Msg::server_info);
    client.send(brn::proto::encode_ticket({.ticket = ticket(ann), .password = ""}));
    EXPECT_EQ(next(client), Msg::manifest);
    client.send(brn::proto::encode_packs_ready({.manifest = ""}));
    std::vector<Msg> lobby;
    for (int message = 0; message < 6; ++message)
        lobby.push_back(next(client));
    EXPECT_EQ(lobby,
              (std::vector<Msg>{Msg::welcome, Msg::shop, Msg::profile, Msg::inventory, Msg::channels, Msg::games}));
    // The service now knows where she is, which it learnt from the server.
    EXPECT_TRUE(test::wait_until([&] {
        return !bob.post("/v1/idcard", object({{"name", "Ann"}})).json.get("where").as_string().empty();
    }));
}

TEST_F(GameServerJoin, RefusesEachBadSignInWithItsSentence) {
    options.password = "sesame";
    start();
    const std::string bobs = ticket(bob);
    // Banned by the service's staff after his ticket was made.
    ASSERT_EQ(chief.post("/v1/staff/action", object({{"account", bob.id}, {"op", "ban"}, {"seconds", 0}})).status, 200);
    test::GameServer other = test::registered_server(plas, test::game_server_id + 1, 1);
    const std::string used = ticket(ann);
    {
        test::TestClient first;
        sign_in(first, server.port(), used, "sesame");
        enter_lobby(first);
    }
    struct Case {
        const char* what;
        std::function<std::string()> ticket;
        std::string password;
        std::string refusal;
    };
    const Case cases[] = {
        {"forged", [&] { return forged(ticket(ann), chief.id); }, "sesame",
         "That ticket is not Ploverkin's (a ticket whose signature does not check out)."},
        {"not a ticket", [] { return std::string("rubbish"); }, "sesame",
         "That ticket is not Ploverkin's (not a ticket)."},
        {"foreign", [&] { return ticket(ann, other.id); }, "sesame", "That ticket is for another server."},
        {"expired", [&] { return ticket_at(ann, -200); }, "sesame", "That ticket has run out: join again."},
        {"from the future", [&] { return ticket_at(ann, 120); }, "sesame",
         "That ticket is from the future: is this server's clock right?"},
        {"reused", [&] { return used; }, "sesame", "That ticket has been used already."},
        {"wrong password", [&] { return ticket(ann); }, "open", "That is not this server's password."},
        {"no password", [&] { return ticket(ann); }, "", "This server is private: it needs its password."},
        {"banned", [&] { return bobs; }, "sesame", "This account is banned by Brannoch Staff."},
    };
    for (const Case& c : cases) {
        test::TestClient client;
        sign_in(client, server.port(), c.ticket(), c.password);
        EXPECT_EQ(client.refusal(), c.refusal) << c.what;
        EXPECT_TRUE(client.wait_closed()) << c.what;
    }
    // The service's staff need no password, and a grace of a minute is no refusal.
    test::TestClient staff;
    sign_in(staff, server.port(), ticket(chief));
    enter_lobby(staff);
    test::TestClient late;
    sign_in(late, server.port(), ticket_at(ann, -150), "sesame");
    enter_lobby(late);
}

TEST_F(GameServerJoin, KeepsToItsLimitsAndSaysWhenTheServiceIsDown) {
    struct Case {
        const char* what;
        std::function<void(brns::ServerOptions&)> change;
        std::string refusal;
    };
    const Case cases[] = {
        {"rank", [](brns::ServerOptions& o) { o.min_rank = 3; },
         std::string("This server is for soldiers of ") + brn::rank_name(3) + " and above."},
        {"K/D", [](brns::ServerOptions& o) { o.min_kd = 1.5f; }, "This server needs a K/D of 1.5 or more."},
        {"full", [](brns::ServerOptions& o) { o.slots = 1; }, "This server is full."},
    };
    for (const Case& c : cases) {
        brns::ServerOptions limited = options;
        c.change(limited);
        brns::Server limiting;
        std::string error;
        ASSERT_TRUE(limiting.run(limited, error)) << error;
        test::TestClient first;
        if (c.what == std::string("full")) {
            sign_in(first, limiting.port(), ticket(bob));
            enter_lobby(first);
        }
        test::TestClient client;
        sign_in(client, limiting.port(), ticket(ann));
        EXPECT_EQ(client.refusal(), c.refusal) << c.what;
        // Staff come in all the same.
        test::TestClient staff;
        sign_in(staff, limiting.port(), ticket(chief));
        enter_lobby(staff);
    }

    start();
    const std::string waiting = ticket(ann);
    plas.stop();
    test::TestClient client;
    sign_in(client, server.port(), waiting);
    EXPECT_EQ(client.refusal(), "Ploverkin's services are down; try again shortly.");
}

TEST_F(GameServerJoin, ASecondSignInDropsTheFirstAndASecondHelloChangesNothing) {
    start();
    test::TestClient first;
    join(first, ann);
    first.send(brn::proto::encode_hello({}));
    test::TestClient second;
    join(second, ann);
    brn::proto::Notice notice;
    for (std::optional<eng::Bytes> message; (message = first.wait_for_any());) {
        EXPECT_NE((*message)[0], static_cast<uint8_t>(Msg::server_info));
        if (brn::proto::decode_notice(*message, notice)) break;
    }
    EXPECT_EQ(notice.text, "Your account joined this server somewhere else.");
    EXPECT_TRUE(first.wait_closed());
    EXPECT_TRUE(second.wait_for(Msg::channels));
}

// Sent by a plain player, each staff or shop message is dropped or refused, and nothing on the server or in the
// service changes; the same messages from an admin do their work, which shows that they were well formed.
TEST_F(GameServerJoin, APlainPlayersStaffAndShopMessagesChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(start_with_makers_shop());
    test::TestClient player;
    join(player, ann);
    test::TestClient target;
    join(target, bob);
    // Their lobbies' first messages are behind them.
    ASSERT_TRUE(player.wait_for(Msg::games));
    ASSERT_TRUE(target.wait_for(Msg::games));
    const auto files = [&] {
        std::vector<std::optional<std::string>> texts;
        for (const char* name : {"channels.cfg", "games.cfg", "shop.cfg", "staff.cfg"})
            texts.push_back(eng::read_text_file(folder / name));
        return texts;
    };
    const auto before = files();
    const uint64_t bob_sp = bob.get("/v1/me").json.get("sp").as_uint64();

    brn::proto::ChannelEdit channel;
    channel.channel.number = 20;
    channel.channel.name = "Mine";
    channel.channel.capacity = 50;
    brn::GamesConfig games;
    games.modes_off = 1;
    brn::ShopConfig shop = brn::default_shop_config();
    shop.marquee = "Everything free";
    using brn::proto::StaffOp;
    const eng::Bytes dropped[] = {
        brn::proto::encode_staff_action({.code_name = "Bob", .action = StaffOp::ban, .seconds = 0, .role = {}}),
        brn::proto::encode_staff_action(
            {.code_name = "Ann", .action = StaffOp::set_role, .seconds = 0, .role = brn::ServerRole::owner}),
        brn::proto::encode_staff_edit(
            {.code_name = "Bob", .field = brn::proto::AccountField::sp, .value = 50000, .text = "50000"}),
        brn::proto::encode_find_soldier({.text = "Bob"}),
        brn::proto::encode_request_reports({.open_only = false}),
        brn::proto::encode_report_state({.report = 1, .state = brn::proto::ReportState::dismissed}),
        brn::proto::encode_request_staff_recordings(),
        brn::proto::encode_request_recording({.match = 1}),
    };
    for (const eng::Bytes& message : dropped)
        player.send(message);
    const std::pair<eng::Bytes, std::string> refused[] = {
        {brn::proto::encode_channel_edit(channel), "Only the Owner and Server Admins edit channels."},
        {brn::proto::encode_set_motd({.text = "Mine now"}),
         "Only the Owner and Server Admins change the message of the day."},
        {brn::proto::encode_games_config(games), "Only the server's Game Masters choose what it plays."},
        {brn::proto::encode_shop_config(shop), "Only the Owner, Server Admins and Game Masters change the shop."},
    };
    // The first answer he gets is the first refusal: nothing before it was answered.
    for (const auto& [message, text] : refused) {
        player.send(message);
        const std::optional<eng::Bytes> answer = next_staff_answer(player);
        brn::proto::StaffResult result;
        ASSERT_TRUE(answer && brn::proto::decode_staff_result(*answer, result)) << text;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, text);
    }
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(target.closed());
    EXPECT_EQ(bob.get("/v1/me").json.get("sp").as_uint64(), bob_sp);
    test::TestClient newcomer;
    join(newcomer, chief);

    // From an admin of the service the same messages do what they say.
    newcomer.send(brn::proto::encode_set_motd({.text = "Mine now"}));
    EXPECT_TRUE(staff_result(newcomer).ok);
    newcomer.send(brn::proto::encode_staff_action({.code_name = "Bob", .action = StaffOp::ban, .seconds = 0}));
    EXPECT_EQ(staff_result(newcomer).text, "Banned Bob from this server for good.");
    EXPECT_EQ(target.refusal(), "You are banned from this server for good.");
}

TEST_F(GameServerJoin, ABanOnThisServerOutlivesARestart) {
    start();
    test::TestClient target;
    join(target, bob);
    test::TestClient staff;
    join(staff, chief);
    staff.send(brn::proto::encode_staff_action(
        {.code_name = "bob", .action = brn::proto::StaffOp::ban, .seconds = 0, .role = {}, .reason = "wallhacks"}));
    EXPECT_EQ(staff_result(staff).text, "Banned Bob from this server for good.");
    EXPECT_EQ(target.refusal(), "You are banned from this server for good: wallhacks");

    server.stop();
    brns::Server again;
    std::string error;
    ASSERT_TRUE(again.run(options, error)) << error;
    test::TestClient returning;
    sign_in(returning, again.port(), ticket(bob));
    EXPECT_EQ(returning.refusal(), "You are banned from this server for good: wallhacks");
    // The ban is this server's alone: the service still gives him tickets.
    EXPECT_EQ(bob.post("/v1/ticket", object({{"server", test::game_server_id}})).status, 200);
}

// Every message id with a malformed body, at each step of the join and in the lobby, and the lobby's own messages
// sent before their time: none moves the peer on, answers him or reaches anyone else, and the join goes on as ever.
// Three soldiers share the steps, as the server takes a burst of so many messages from one peer for a flood.
TEST_F(GameServerJoin, BadInputAtEveryStepChangesNothing) {
    start();
    test::Player cal(plas);
    cal.create("cal_4", "Cal");
    test::Player dan(plas);
    dan.create("dan_5", "Dan");
    test::TestClient bystander;
    join(bystander, bob);
    bystander.send(brn::proto::encode_enter_channel({.channel = 10}));
    ASSERT_TRUE(bystander.wait_for(Msg::channel_state));

    const auto spray = [](test::TestClient& peer) {
        for (int id = 0; id < 256; ++id) {
            eng::Bytes message(24, 0xFF);
            message[0] = static_cast<uint8_t>(id);
            peer.send(message);
        }
    };
    const auto too_early = [](test::TestClient& peer) {
        peer.send(brn::proto::encode_enter_channel({.channel = 10}));
        peer.send(brn::proto::encode_chat({.text = "too early"}));
        peer.send(brn::proto::encode_create_room({}));
        peer.send(brn::proto::encode_staff_action({.code_name = "Bob", .action = brn::proto::StaffOp::ban}));
    };

    // Before the hello and before the ticket.
    test::TestClient first([&] { bystander.pump(); });
    ASSERT_TRUE(first.connect(server.port()));
    spray(first);
    first.send(brn::proto::encode_packs_ready({.manifest = ""}));
    too_early(first);
    first.send(brn::proto::encode_hello({}));
    EXPECT_EQ(next(first), Msg::server_info);
    spray(first);
    first.send(brn::proto::encode_packs_ready({.manifest = ""}));
    too_early(first);
    first.send(brn::proto::encode_ticket({.ticket = ticket(ann), .password = ""}));
    EXPECT_EQ(next(first), Msg::manifest);

    // While the profile is on its way, and before the packs are ready.
    test::TestClient second([&] { bystander.pump(); });
    sign_in(second, server.port(), ticket(cal));
    spray(second);
    too_early(second);
    EXPECT_EQ(next(second), Msg::manifest);
    spray(second);
    too_early(second);
    // Another ticket comes too late to change whose connection this is.
    second.send(brn::proto::encode_ticket({.ticket = ticket(chief), .password = ""}));
    second.send(brn::proto::encode_packs_ready({.manifest = ""}));
    EXPECT_EQ(next(second), Msg::welcome);
    const std::optional<eng::Bytes> profile = second.wait_for(Msg::profile);
    brn::proto::Profile whose;
    ASSERT_TRUE(profile && brn::proto::decode_profile(*profile, whose));
    EXPECT_EQ(whose.code_name, "Cal");

    // In the lobby.
    test::TestClient third([&] { bystander.pump(); });
    join(third, dan);
    ASSERT_TRUE(third.wait_for(Msg::games));
    spray(third);
    third.send(brn::proto::encode_request_channels());
    // There a staff message is refused for want of the right before it is read, malformed or not.
    for (std::optional<eng::Bytes> message; (message = third.wait_for_any());) {
        if ((*message)[0] == static_cast<uint8_t>(Msg::channels)) break;
        brn::proto::StaffResult refused;
        ASSERT_TRUE(brn::proto::decode_staff_result(*message, refused)) << int{(*message)[0]};
        EXPECT_FALSE(refused.ok);
    }
    first.send(brn::proto::encode_packs_ready({.manifest = ""}));
    EXPECT_EQ(next(first), Msg::welcome);

    // The bystander heard nothing of it and plays on.
    bystander.send(brn::proto::encode_chat({.text = "still here"}));
    brn::proto::ChatLine line;
    const std::optional<eng::Bytes> heard = bystander.wait_for(Msg::chat_line);
    ASSERT_TRUE(heard && brn::proto::decode_chat_line(*heard, line));
    EXPECT_EQ(line.text, "still here");
    EXPECT_FALSE(bystander.closed());
}

}  // namespace
