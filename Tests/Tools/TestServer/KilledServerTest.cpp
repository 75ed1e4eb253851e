// A real server process, killed at random moments while players sign in, make rooms, play and report each other, rent,
// buy, give and sell back the server's pack weapons and turn its own capsule machine, and a staff member mutes, bans,
// names staff and hands out pack weapons, must leave every file it keeps readable, must start again on them as the
// same server, and must have kept on disk every report it thanked for, every mute it said was done to the staff member
// or to the muted soldier, every ban that the banned soldier was dropped with and every pack weapon granted. After
// every kill the account service's book and the server's files must agree: each sale, gift and turn the service
// settled is granted once in its receiver's file (or still kept in its buyer's, to be settled at the next start), each
// turn was charged once, and a weapon sold back is gone from the file exactly when the service paid for it. The account
// service, asked at the end, must have taken each match report once, from that one server.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/Recording.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/UdpSocket.h"
#include "Engine/Platform/Process.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tools/LocalPlas/Service/Database.h"
#include "Tools/PackWriter/Format/WritePack.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"
#include "Tools/ScriptedPlayer/Stage/Stage.h"

namespace {

constexpr const char* waiting_text = "Ploverkin has not answered yet:";

using brn::scripted::Phase;
using brn::scripted::ScriptedPlayer;

constexpr int kills = 10;
constexpr double longest_life_seconds = 4;
constexpr double staff_action_seconds = 0.05;
const std::string staff_member = "regular";
// The server's pack: a gun that is rented, bought and sold back; one that is only given as a gift; the one prize of
// the server's own capsule machine; and one that only the staff hand out. Ids follow the pack's order.
constexpr const char* gun_code = "x:pak:gun";
constexpr uint32_t gun_price = 10000;
constexpr const char* gift_code = "x:pak:gift";
constexpr uint16_t gift_weapon = brn::first_pack_weapon + 1;
constexpr uint32_t gift_price = 1000;
constexpr const char* prize_code = "x:pak:prize";
constexpr const char* grant_code = "x:pak:grant";
constexpr uint16_t own_machine = 1000;
constexpr uint8_t turn_coins = 1;
constexpr uint64_t day_seconds = 86400;
// Each prize is one day more of the prize gun, so the end of its term counts the turns it was granted for.
constexpr const char* shop_file =
    "[capsule]\nid = 1000\nname = Pack Capsule\ncoins = 1\nlisted = true\nprize = weapon x:pak:prize 1 0 0 1\n";
constexpr int turns_a_round = 3;
constexpr uint32_t coins_a_round = 2;
// What every soldier has at the service before he first joins: enough to buy all round, and the rank that gifts take.
constexpr uint64_t given_sp = 5000000;
constexpr uint64_t given_coins = 1000;
// Gifts go to the staff member, who is here every round, or to a soldier who never comes to this server.
const std::string absent_soldier = "absent";

uint16_t free_port() {
    eng::net::UdpSocket probe;
    EXPECT_TRUE(probe.open(0, eng::net::loopback_ip));
    return probe.bound_port();
}

// Every file that the server keeps, read as the server reads it: what fails is named.
std::vector<std::string> unreadable_files(const std::filesystem::path& folder) {
    std::vector<std::string> failed;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::follow_directory_symlink, error)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path& path = entry.path();
        const std::string extension = path.extension().string();
        const std::optional<std::string> text = eng::read_text_file(path);
        eng::ini::Document document;
        std::string why;
        if (!text) {
            why = "cannot be read";
        } else if (extension == ".cfg" || extension == ".info") {
            if (!eng::ini::parse(*text, document, &why)) why = "does not parse: " + why;
            if (extension == ".info" && why.empty() && !document.find("recording")) why = "holds no recording";
        } else if (extension == ".json") {
            eng::json::Value value;
            if (!eng::json::parse(*text, value, &why)) why = "does not parse: " + why;
        } else if (extension == ".replay") {
            brn::Recording recording;
            if (!brn::read_recording(eng::bytes_of(*text), recording, why))
                why = "is no recording: " + why;
            else
                why.clear();  // a recording cut short is still read as far as it goes
        } else if (extension == ".bad") {
            why = "was set aside as unreadable";
        }
        if (!why.empty()) failed.push_back(eng::path_to_utf8(path) + " " + why);
    }
    return failed;
}

class KilledServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(stage.open_service(folder / "service", error)) << error;
        std::filesystem::create_directories(folder / "packs");
        const eng::Bytes pack = brn::pack::write_pack(
            {"pak",
             1,
             R"({"weapons": [{"name": "gun", "class": 0, "price": 10000, "model": "base:m4a1", "like": "m4a1"},
                             {"name": "gift", "class": 0, "price": 1000, "model": "base:m4a1", "like": "m4a1"},
                             {"name": "prize", "class": 0, "price": 1000, "model": "base:m4a1", "like": "m4a1"},
                             {"name": "grant", "class": 0, "price": 1000, "model": "base:m4a1", "like": "m4a1"}]})",
             {}});
        ASSERT_TRUE(eng::write_file_atomic(folder / "packs" / "pak.brnpack", pack.data(), pack.size()));
        offers = brn::rental_offers(gun_price);
        offers.push_back({brn::for_good, gun_price});
        std::filesystem::create_directories(server_folder());
        ASSERT_TRUE(eng::write_file_atomic(server_folder() / "shop.cfg", shop_file, std::strlen(shop_file)));
        started_unix = static_cast<uint64_t>(std::time(nullptr));
        fund(absent_soldier);
    }

    // Signs the soldier up at the service before he first comes, with SP, capsule coins and the rank that gifts take.
    void fund(const std::string& name) {
        if (!funded.insert(name).second) return;
        brn::scripted::Session session;
        std::string error;
        ASSERT_TRUE(brn::scripted::sign_in(stage.plas_url(), {name, "password-" + name, name}, session, error))
            << name << ": " << error;
        brn::localplas::Database database;
        ASSERT_TRUE(database.open(folder / "service" / "service" / "plas.sqlite", error)) << error;
        ASSERT_TRUE(
            database.prepare("UPDATE accounts SET doc = json_set(doc, '$.sp', ?, '$.coins', ?, '$.xp', ?) WHERE id = ?")
                .bind_uint(given_sp)
                .bind_uint(given_coins)
                .bind_uint(brn::rank_min_xp(15))
                .bind_uint(session.account)
                .run());
    }

    void start_server() {
        port = free_port();
        const std::string arguments[] = {"--plas",   stage.plas_url(),
                                         "--port",   std::to_string(port),
                                         "--data",   BRANNOCH_SAMPLE_DATA,
                                         "--folder", eng::path_to_utf8(server_folder()),
                                         "--packs",  eng::path_to_utf8(folder / "packs")};
        eng::ProcessStart started;
        server = eng::ChildProcess::start(BRANNOCH_TEST_SERVER, arguments, started);
        ASSERT_TRUE(started.started) << started.error;
    }

    // Two new soldiers and one who came before, the first of whom makes a room and starts a match of that length,
    // and a new soldier who only waits in the lobby to be banned.
    void send_players(int round, uint8_t minutes = 30) {
        players.clear();
        for (const std::string& name : {"host" + std::to_string(round), "guest" + std::to_string(round),
                                        "banned" + std::to_string(round), staff_member}) {
            fund(name);
            if (round < kills && name != staff_member) funded_purses.insert(name);
            brn::scripted::Script script;
            script.make_room = players.empty();
            // A room of a title that nobody makes keeps him in the lobby.
            script.room.title = name.starts_with("banned") ? "Nowhere" : "Round " + std::to_string(round);
            script.room.map = "crossroad";
            script.room.mode = brn::GameMode::team_deathmatch;
            script.room.minutes = minutes;
            script.start_with = 2;
            players.push_back(std::make_unique<ScriptedPlayer>(
                stage.plas_url(), brn::scripted::Credentials{name, "password-" + name, name}, script, &maps));
            ScriptedPlayer* player = players.back().get();
            player->on_message = [this, player, round](const eng::Bytes& message) { heard(*player, round, message); };
        }
        reported = {false, false};
        dealt = {false, false, false};
        ban_sent = false;
        gift_asked = false;
        grant_asked = false;
        turns_asked = 0;
        turning = false;
        gifting.clear();
        coins_asked = false;
    }

    // What the server said was done: the reports it thanked for, and the mutes and unmutes of each round's host.
    void heard(const ScriptedPlayer& player, int round, const eng::Bytes& message) {
        const std::string host = "host" + std::to_string(round);
        MuteSeen& seen = mutes[round];
        brn::proto::Notice notice;
        if (brn::proto::msg_of(message) == brn::proto::Msg::notice && player.code_name() == host &&
            brn::proto::decode_notice(message, notice)) {
            // Each mute of a round lasts a number of minutes of its own, which tells which command it was.
            const std::string muted = "You have been muted on this server for ";
            if (notice.text.starts_with(muted)) {
                seen.host_told = static_cast<uint32_t>(std::atoi(notice.text.c_str() + muted.size()));
                ++seen.host_told_mutes;
            } else if (notice.text == "You may chat again.") {
                seen.host_told = 0;
            }
            return;
        }
        brn::proto::ServerError refusal;
        if (brn::proto::msg_of(message) == brn::proto::Msg::error && brn::proto::decode_error(message, refusal) &&
            refusal.text.starts_with("You are banned from this server")) {
            banned_told.push_back(player.code_name());
            return;
        }
        if (brn::proto::msg_of(message) == brn::proto::Msg::shop_result && gifting.contains(player.code_name())) {
            brn::proto::ShopResult gift;
            if (!brn::proto::decode_shop_result(message, gift)) return;
            gifting.erase(player.code_name());
            gifts.count(gift.ok, gift.text, told_unsaved);
            return;
        }
        if (brn::proto::msg_of(message) == brn::proto::Msg::capsule_result) {
            brn::proto::CapsuleResult turn;
            if (!brn::proto::decode_capsule_result(message, turn)) return;
            turning = false;
            turns.count(turn.ok, turn.text, told_unsaved);
            return;
        }
        if (brn::proto::msg_of(message) == brn::proto::Msg::shop_result) {
            brn::proto::ShopResult bought;
            // A sale whose answer did not come stays unanswered for the player until the service has settled it.
            if (brn::proto::decode_shop_result(message, bought) && bought.text.starts_with(waiting_text)) {
                ++sales_waiting;
                return;
            }
            pending.erase(player.code_name());
            if (brn::proto::decode_shop_result(message, bought) && bought.ok) {
                ++sales_told;
                // Told done but not saved: the file may hold either until a later save, so it is not checked.
                if (bought.text.find("could not be saved") == std::string::npos) {
                    owns[player.code_name()] = true;
                } else {
                    owns.erase(player.code_name());
                }
            }
            return;
        }
        if (brn::proto::msg_of(message) == brn::proto::Msg::sell_result) {
            brn::proto::ServiceResult sold;
            pending.erase(player.code_name());
            if (brn::proto::decode_sell_result(message, sold) && sold.ok) {
                ++sell_backs_told;
                if (sold.text.find("could not be saved") == std::string::npos) {
                    owns[player.code_name()] = false;
                } else {
                    owns.erase(player.code_name());
                }
            }
            return;
        }
        brn::proto::StaffResult result;
        if (brn::proto::msg_of(message) != brn::proto::Msg::staff_result ||
            !brn::proto::decode_staff_result(message, result)) {
            return;
        }
        if (result.text.find("could not be saved") != std::string::npos ||
            result.text.find("could not be kept") != std::string::npos) {
            ++told_unsaved;
        }
        const bool of_report = result.text.starts_with("Reported ");
        if (of_report && result.ok) {
            const std::string target = result.text.substr(9, result.text.find(". Thank you") - 9);
            thanked.push_back(player.code_name() + " against " + target);
        }
        if (player.code_name() != staff_member || of_report) return;
        ++seen.answers;
        if (result.ok && result.text.starts_with(std::string("granted ") + grant_code)) ++grants[round].told;
        if (result.ok && (result.text.starts_with("Muted " + host + " ") || result.text == "Unmuted " + host + ".")) {
            seen.muted = result.text.starts_with("Muted ");
            seen.known = true;
            ++seen.done;
        }
    }

    // Each round the host rents the pack gun for a week and, once answered, gives the gift gun for good: to the staff
    // member, who has a file here, in a few rounds, else to a soldier who never comes here, whose gift is kept in the
    // giver's file until it is granted; so in the rounds that are killed just after a gift too. The guest buys the gun
    // for good and, once told it is his, sells it back; and he turns the server's own capsule machine a few times, one
    // turn at a time.
    void deal(int round) {
        ScriptedPlayer& host = *players[0];
        ScriptedPlayer& guest = *players[1];
        const auto offer_of = [this](uint16_t days) {
            return static_cast<uint8_t>(std::ranges::find(offers, days, &brn::Offer::days) - offers.begin());
        };
        if (!dealt[0] && host.phase() >= Phase::lobby) {
            dealt[0] = host.buy_pack_weapon(brn::first_pack_weapon, gun_code, offer_of(7), offers[offer_of(7)]);
            if (dealt[0]) pending.insert(host.code_name());
        }
        if (!dealt[1] && guest.phase() >= Phase::lobby) {
            const uint8_t for_good = offer_of(brn::for_good);
            dealt[1] = guest.buy_pack_weapon(brn::first_pack_weapon, gun_code, for_good, offers[for_good]);
            if (dealt[1]) pending.insert(guest.code_name());
        }
        // Looked up, not indexed: a soldier whose purchase was not told saved has no word on the gun yet.
        const auto told = owns.find(guest.code_name());
        const bool holds = told != owns.end() && told->second;
        if (dealt[1] && !dealt[2] && holds && !pending.contains(guest.code_name())) {
            guest.sell_back(brn::first_pack_weapon);
            pending.insert(guest.code_name());
            sold_back.insert(guest.code_name());
            dealt[2] = true;
        }
        if (dealt[0] && !gift_asked && !pending.contains(host.code_name()) && host.phase() >= Phase::lobby) {
            const uint8_t for_good = offer_of(brn::for_good);
            const brn::Offer offer{brn::for_good, gift_price};
            gift_asked = true;
            if (host.send_pack_gift(gift_weapon, gift_code, for_good, offer, gift_price,
                                    round % 2 == 1 || round % 3 == 2 ? absent_soldier : staff_member)) {
                gifting.insert(host.code_name());
                ++gifts.asked;
            }
        }
        if (turns_asked < turns_a_round && !turning && guest.phase() >= Phase::lobby) {
            ++turns_asked;
            turning = guest.turn_capsule(own_machine, turn_coins);
            if (turning) ++turns.asked;
        }
    }

    // Each round, the guest reports the host and the host the staff member, once each.
    void report_once(int round) {
        const std::string targets[] = {staff_member, "host" + std::to_string(round)};
        for (size_t i = 0; i < 2; ++i) {
            if (reported[i] || players[i]->phase() < Phase::lobby) continue;
            players[i]->report(targets[i], brn::ReportReason::other, "round " + std::to_string(round));
            reported[i] = true;
        }
    }

    // The regular is an admin everywhere, from his next sign-in on.
    void make_staff_member() {
        eng::net::HttpRequest request;
        request.method = "POST";
        request.url = eng::join_url(stage.plas_url(), "/v1/dev/role");
        request.body =
            eng::json::object({{"username", staff_member}, {"role", static_cast<int>(brn::GlobalRole::admin)}}).dump();
        EXPECT_EQ(eng::net::perform_request(request).status, 200);
    }

    // By turns he mutes the host, which his file keeps, and names him staff, which staff.cfg keeps; in every other
    // round he only mutes him again, so that a mute that the host was told of stays the last word.
    brn::proto::StaffAction next_action(const std::string& target, int round) {
        using brn::proto::StaffOp;
        constexpr StaffOp cycle[] = {StaffOp::mute, StaffOp::set_role, StaffOp::unmute, StaffOp::set_role};
        const uint32_t step = staff_actions++;
        MuteSeen& seen = mutes[round];
        const uint32_t sent = seen.sent++;
        const StaffOp op = round % 2 == 1 && cycle[step % 4] == StaffOp::unmute ? StaffOp::mute : cycle[step % 4];
        // Whole minutes of their own: the host's notice says which mute it was.
        constexpr uint32_t distinct_mutes = 59;
        uint32_t minutes = 1;
        if (op == StaffOp::mute) {
            minutes = seen.mutes_sent++ % distinct_mutes + 1;
            seen.mute_sent_at[minutes] = sent;
            seen.mute_sent_unix[minutes] = static_cast<uint64_t>(std::time(nullptr));
        } else if (op == StaffOp::unmute) {
            seen.last_unmute_sent = sent;
        }
        const bool naming = step % 4 == 1;
        return {.code_name = target,
                .action = op,
                .seconds = minutes * 60,
                .role = naming ? brn::ServerRole::moderator : brn::ServerRole::player};
    }

    // Everyone plays, and the staff member busies the server with his changes all the while.
    // Until the time is up, or sooner once `stop` says so.
    void play(double seconds, int round, const std::function<bool()>& stop = {}) {
        const double until = eng::now_seconds() + seconds;
        for (double now = eng::now_seconds(); now < until && server.running() && !(stop && stop());
             now = eng::now_seconds()) {
            for (auto& player : players) {
                // One whose join went unanswered, as it may on a loaded machine, tries again as a player would.
                const bool turned_back = player->phase() == Phase::gone && !player->let_in();
                if (player->phase() == Phase::idle || turned_back) player->join(port, now);
                player->update(now);
            }
            ScriptedPlayer& staff = *players.back();
            if (staff.phase() >= Phase::lobby && now >= next_staff_action) {
                next_staff_action = now + staff_action_seconds;
                staff.send(brn::proto::encode_staff_action(next_action("host" + std::to_string(round), round)));
            }
            // He is staff from the second round on.
            const ScriptedPlayer& banned = *players[2];
            if (round > 0 && !ban_sent && staff.phase() >= Phase::lobby && banned.phase() >= Phase::lobby) {
                ++mutes[round].sent;
                staff.send(brn::proto::encode_staff_action({.code_name = banned.code_name(),
                                                            .action = brn::proto::StaffOp::ban,
                                                            .seconds = 0,
                                                            .role = brn::ServerRole::player,
                                                            .reason = "round " + std::to_string(round)}));
                ban_sent = true;
            }
            // From the second round on he also hands the host the staff's gun for a day, once a round.
            const ScriptedPlayer& host = *players[0];
            if (round > 0 && !grant_asked && staff.phase() >= Phase::lobby && host.phase() >= Phase::lobby) {
                ++mutes[round].sent;
                ++grants[round].sent;
                staff.send(brn::proto::encode_staff_edit({.code_name = host.code_name(),
                                                          .field = brn::proto::AccountField::grant_weapon,
                                                          .value = 1,
                                                          .text = grant_code}));
                grant_asked = true;
            }
            // The soldier who waits to be banned buys capsule coins of the service meanwhile.
            if (!coins_asked && players[2]->phase() >= Phase::lobby) {
                coins_asked = true;
                if (players[2]->buy_coins(coins_a_round)) coins_bought[players[2]->code_name()] += coins_a_round;
            }
            report_once(round);
            deal(round);
            eng::sleep_precise(0.004);
        }
    }

    // Its log names the port once it takes players.
    bool listening() const {
        const std::optional<std::string> log = eng::read_text_file(server_folder() / "server.log");
        return log && log->find(") on UDP " + std::to_string(port) + ":") != std::string::npos;
    }

    // Each player's phase and last error, for a failure to show where they stopped.
    std::string what_players_do() const {
        std::string told;
        for (const auto& player : players) {
            if (!told.empty()) told += "; ";
            told += player->code_name() + " in phase " + std::to_string(static_cast<int>(player->phase()));
            if (!player->error().empty()) told += " (" + player->error() + ")";
        }
        return told;
    }

    std::filesystem::path server_folder() const { return folder / "server"; }

    // The identity it registered when it first ran in its folder.
    std::string identity() const { return eng::read_text_file(server_folder() / "identity.cfg").value_or("none"); }

    // Reports that reports.cfg holds, as "reporter against target".
    std::vector<std::string> kept_reports() const {
        std::vector<std::string> kept;
        eng::ini::Document document;
        const std::optional<std::string> text = eng::read_text_file(server_folder() / "accounts" / "reports.cfg");
        if (!text || !eng::ini::parse(*text, document, nullptr)) return kept;
        for (const eng::ini::Section* section : document.sections_named("report"))
            kept.push_back(section->get_string("reporter_name") + " against " + section->get_string("target_name"));
        return kept;
    }

    // Whether the account file of that code name holds the pack gun as a grant (a sale still waiting on the
    // service's answer names it too, in a section of its own).
    bool file_holds_gun(const std::string& code_name) const {
        return account_section(code_name).find(std::string(gun_code) + "|") != std::string::npos;
    }

    // The account file of that code name, empty when there is none.
    std::string account_section(const std::string& code_name) const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(server_folder() / "accounts", error)) {
            if (entry.path().extension() != ".cfg") continue;
            const std::string text = eng::read_text_file(entry.path()).value_or("");
            if (text.find("code_name = " + code_name + "\r\n") != std::string::npos ||
                text.find("code_name = " + code_name + "\n") != std::string::npos) {
                return text;
            }
        }
        return {};
    }

    // Whether the account file of that code name holds a ban for good.
    bool file_holds_ban(const std::string& code_name) const {
        return account_section(code_name).find("banned_until = forever") != std::string::npos;
    }

    // Whether the account file of that code name holds a mute.
    bool file_holds_mute(const std::string& code_name) const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(server_folder() / "accounts", error)) {
            if (entry.path().extension() != ".cfg") continue;
            eng::ini::Document document;
            const std::optional<std::string> text = eng::read_text_file(entry.path());
            if (!text || !eng::ini::parse(*text, document, nullptr)) continue;
            const eng::ini::Section& section = document.default_section();
            if (section.get_string("code_name") == code_name) return !section.get("muted_until").empty();
        }
        return false;
    }

    // The end of the mute that the account file of that code name holds; 0 for none.
    uint64_t file_mute_end(const std::string& code_name) const {
        eng::ini::Document document;
        if (!eng::ini::parse(account_section(code_name), document, nullptr)) return 0;
        return std::strtoull(document.default_section().get_string("muted_until").c_str(), nullptr, 10);
    }

    // The staff member's commands in one round. Answers keep the order of the commands, but for those that wait on
    // a save, which come at the end of their tick in their own order.
    // Each soldier's file holds the gun as the last answer said, unless a sell-back he asked for was not answered.
    size_t expect_deals_kept() const {
        size_t checked = 0;
        for (const auto& [name, held] : owns) {
            if (pending.contains(name)) continue;
            EXPECT_EQ(file_holds_gun(name), held) << name << ": " << account_section(name);
            ++checked;
        }
        return checked;
    }

    // What one account file holds of the pack: its grants by code, the end of the prize gun's term, and the sales it
    // keeps until the service's answer, by their numbers.
    struct FileHoldings {
        std::string code_name;
        std::map<std::string, int> grants;
        uint64_t prize_until = 0;
        std::map<std::string, std::string> kept;  // sale number: what
        std::set<std::string> granted;            // numbers of sales kept in another's file whose grant this holds
    };
    std::map<uint64_t, FileHoldings> file_holdings() const {
        std::map<uint64_t, FileHoldings> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(server_folder() / "accounts", error)) {
            uint64_t id = 0;
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() != ".cfg" ||
                std::from_chars(stem.data(), stem.data() + stem.size(), id).ec != std::errc{}) {
                continue;
            }
            eng::ini::Document document;
            const std::optional<std::string> text = eng::read_text_file(entry.path());
            if (!text || !eng::ini::parse(*text, document, nullptr)) continue;
            FileHoldings& held = files[id];
            held.code_name = document.default_section().get_string("code_name");
            const std::string custom = document.default_section().get_string("custom");
            for (size_t at = 0; at < custom.size();) {
                const size_t comma = std::min(custom.find(',', at), custom.size());
                const std::string grant = custom.substr(at, comma - at);
                const size_t bar = grant.find('|');
                const std::string code = grant.substr(0, bar);
                ++held.grants[code];
                if (code == prize_code && bar != std::string::npos)
                    held.prize_until =
                        std::max<uint64_t>(held.prize_until, std::strtoull(grant.c_str() + bar + 1, nullptr, 10));
                at = comma + 1;
            }
            const std::string granted = document.default_section().get_string("granted");
            for (size_t at = 0; at < granted.size();) {
                const size_t comma = std::min(granted.find(',', at), granted.size());
                held.granted.insert(
                    granted.substr(at, granted.find('|', at) < comma ? granted.find('|', at) - at : comma - at));
                at = comma + 1;
            }
            for (const eng::ini::Section* sale : document.sections_named("sale")) {
                eng::json::Value request;
                eng::json::parse(sale->get_string("request"), request);
                held.kept[request.get("sale").as_string()] = sale->get_string("what");
            }
        }
        return files;
    }

    // The service's book of what was paid for on this server.
    struct SettledSale {
        uint64_t buyer = 0;
        uint64_t receiver = 0;
        std::string kind;  // custom, custom_gift or custom_capsule
        std::string item;
        uint64_t amount = 0;
        uint64_t currency = 0;
    };
    struct ServiceBook {
        std::multimap<std::string, SettledSale> sales;            // by the server's sale number, one each
        std::set<std::pair<uint64_t, std::string>> held;          // account and pack thing
        std::map<uint64_t, std::pair<uint64_t, uint64_t>> purse;  // account: SP and coins
        std::map<uint64_t, std::string> names;                    // account: code name
    };
    std::optional<ServiceBook> service_book() const {
        brn::localplas::Database database;
        std::string error;
        if (!database.open(folder / "service" / "service" / "plas.sqlite", error)) {
            ADD_FAILURE() << "the service's state cannot be read: " << error;
            return std::nullopt;
        }
        ServiceBook book;
        // One look: the service may still be settling what the killed server asked for, and each of its requests is
        // one transaction, which this sees whole or not at all.
        EXPECT_TRUE(database.exec("BEGIN")) << database.last_error();
        // Sales alone: a paid sell-back is kept beside them by its number, and shows in the holdings and the purse.
        brn::localplas::Statement sales = database.prepare(
            "SELECT account, sale, details, answer FROM settled_sales WHERE digest NOT LIKE 'sellback:%'");
        while (sales.step()) {
            eng::json::Value details;
            eng::json::Value answer;
            eng::json::parse(sales.text(2), details);
            eng::json::parse(sales.text(3), answer);
            book.sales.emplace(sales.text(1), SettledSale{.buyer = sales.uinteger(0),
                                                          .receiver = answer.has("to") ? answer.get("to").as_uint64()
                                                                                       : sales.uinteger(0),
                                                          .kind = details.get("kind").as_string(),
                                                          .item = details.get("item").as_string(),
                                                          .amount = details.get("amount").as_uint64(),
                                                          .currency = details.get("currency").as_uint64()});
        }
        brn::localplas::Statement held = database.prepare("SELECT account, item FROM pack_holdings");
        while (held.step())
            book.held.insert({held.uinteger(0), held.text(1)});
        brn::localplas::Statement purses = database.prepare(
            "SELECT id, json_extract(doc, '$.sp'), json_extract(doc, '$.coins'), "
            "coalesce(code_name, '') FROM accounts");
        while (purses.step()) {
            book.purse[purses.uinteger(0)] = {purses.uinteger(1), purses.uinteger(2)};
            book.names[purses.uinteger(0)] = purses.text(3);
        }
        database.exec("COMMIT");
        return book;
    }

    // Capsule turns the service has charged, by its book.
    size_t paid_turns() const {
        const std::optional<ServiceBook> book = service_book();
        if (!book) return 0;
        return static_cast<size_t>(std::ranges::count(book->sales, std::string("custom_capsule"),
                                                      [](const auto& sale) { return sale.second.kind; }));
    }

    // What the service's book and the server's files showed at one look.
    struct Ledger {
        size_t kept = 0;          // sales kept in the files, unanswered
        size_t kept_settled = 0;  // of those, settled by the service: the next start grants them
        size_t gifts = 0;         // settled by the service, as granted in the receivers' files
        size_t turns = 0;         // the same for capsule turns
        size_t guns_held = 0;     // pack guns held in the service and the file alike
        size_t guns_sold = 0;     // sold back: paid by the service and gone from the file
        size_t purses = 0;        // soldiers whose SP and coins are what they paid and were paid, once
    };

    // Each sale the service settled is granted once, or still kept for the next start; a turn is charged once and
    // gives its prize once; the gun is in the file exactly when the service holds it as paid for and not paid back.
    // A fault is told once, the first time it is seen.
    Ledger check_ledger(const std::string& when) {
        Ledger ledger;
        // The files first: a sale the service settles meanwhile is then still kept in them.
        const std::map<uint64_t, FileHoldings> files = file_holdings();
        const std::optional<ServiceBook> book = service_book();
        if (!book) return ledger;
        // Told once for each soldier and kind of fault: one that stays is not told again at every later look.
        const auto fault = [&](uint64_t id, const char* kind, const std::string& what) {
            if (faults_seen.insert(std::to_string(id) + kind).second) ADD_FAILURE() << when << ": " << what;
        };
        // Settled and still kept: by the file that keeps it.
        std::set<std::string> kept_settled;
        for (const auto& [id, held] : files) {
            ledger.kept += held.kept.size();
            for (const auto& [number, what] : held.kept) {
                if (book->sales.contains(number)) kept_settled.insert(number);
            }
        }
        ledger.kept_settled = kept_settled.size();
        // What each account should hold by the book: gifts and turns granted, less those still kept.
        std::map<uint64_t, int> gifts_due;
        std::map<uint64_t, int> turns_due;
        std::map<uint64_t, int> turns_paid;
        std::map<uint64_t, bool> gun_bought;  // the service settled a purchase of the gun
        std::map<uint64_t, bool> gun_kept;    // of those, one is kept in his file
        std::map<uint64_t, uint64_t> sp_spent;
        for (const auto& [number, sale] : book->sales) {
            if (book->sales.count(number) > 1) {
                fault(sale.buyer, "number",
                      "the service settled " + std::to_string(book->sales.count(number)) + " sales of #" +
                          std::to_string(sale.buyer) + " under the one number " + number + " (" + sale.kind + ")");
            }
            if (sale.currency == 0) sp_spent[sale.buyer] += sale.amount;
            const bool kept = kept_settled.contains(number);
            // A gift still kept in its giver's file may be in its receiver's already, who remembers its number.
            const auto receiver = files.find(sale.receiver);
            const bool in_receivers =
                receiver != files.end() && receiver->second.granted.contains(number) && sale.receiver != sale.buyer;
            if (sale.kind == "custom_gift" && (!kept || in_receivers)) ++gifts_due[sale.receiver];
            if (sale.kind == "custom_capsule") {
                ++turns_paid[sale.buyer];
                if (!kept) ++turns_due[sale.buyer];
            }
            if (sale.kind == "custom" && sale.item == gun_code) {
                gun_bought[sale.buyer] = true;
                if (kept) gun_kept[sale.buyer] = true;
            }
        }
        std::set<uint64_t> accounts;
        for (const auto& [id, held] : files)
            accounts.insert(id);
        for (const auto& [id, due] : gifts_due)
            accounts.insert(id);
        for (const auto& [id, due] : turns_due)
            accounts.insert(id);
        for (const auto& [id, item] : book->held)
            accounts.insert(id);
        for (const uint64_t id : accounts) {
            const auto file = files.find(id);
            const FileHoldings none;
            const FileHoldings& held = file == files.end() ? none : file->second;
            // By the service's code name: the file of one who never came here names none.
            const auto named = book->names.find(id);
            const std::string name = named == book->names.end() ? held.code_name : named->second;
            const std::string who = "#" + std::to_string(id) + " (" + name + ")";
            const auto grants = [&held](const char* code) {
                const auto found = held.grants.find(code);
                return found == held.grants.end() ? 0 : found->second;
            };
            const int gifts_held = grants(gift_code);
            const int gifts_owed = gifts_due.contains(id) ? gifts_due.at(id) : 0;
            if (gifts_held != gifts_owed) {
                fault(id, "gifts",
                      who + " holds " + std::to_string(gifts_held) + " gift guns where the service settled " +
                          std::to_string(gifts_owed) + " gifts to him that no file still keeps" +
                          (gifts_held > gifts_owed ? ": granted twice" : ": lost"));
            }
            ledger.gifts += static_cast<size_t>(std::min(gifts_held, gifts_owed));
            // Each prize is a day more on the prize gun's term, which began after the test did.
            const uint64_t prize_days =
                held.prize_until > started_unix ? (held.prize_until - started_unix) / day_seconds : 0;
            const int turns_owed = turns_due.contains(id) ? turns_due.at(id) : 0;
            if (prize_days != static_cast<uint64_t>(turns_owed)) {
                fault(id, "prizes",
                      who + " holds the prize of " + std::to_string(prize_days) + " turns where the service settled " +
                          std::to_string(turns_owed) + " that no file still keeps");
            }
            ledger.turns += std::min<uint64_t>(prize_days, static_cast<uint64_t>(turns_owed));
            // The gun: held by the service as paid for and not paid back exactly when the file holds it, but for a
            // purchase the service settled that the file keeps for the next start.
            const bool in_service = book->held.contains({id, gun_code});
            const bool in_file = grants(gun_code) > 0;
            // A sell-back the file keeps is paid, or refused, at the next start: the gun goes then, or stays.
            const bool selling =
                std::ranges::any_of(held.kept, [](const auto& kept) { return kept.second == "sell_back"; });
            if (in_file && !in_service && !selling) {
                fault(id, "gun",
                      who +
                          " was paid for his sell-back of the pack gun, or never paid for it, and his file still "
                          "holds it");
            } else if (!in_file && in_service && !gun_kept[id]) {
                fault(id, "gun", who + " paid for the pack gun, and his file holds neither it nor its sale");
            } else if (in_file) {
                ++ledger.guns_held;
            }
            // What he paid and was paid, once each: only for soldiers whose purse nothing else changes (no match of
            // theirs ends, and they get no gift of SP).
            const auto purse = book->purse.find(id);
            if (!funded_purses.contains(name) || purse == book->purse.end()) continue;
            // Paid back by the service's word; whether the file let the gun go is checked above.
            const bool sold = sold_back.contains(name) && gun_bought[id] && !in_service;
            if (sold && !in_file) ++ledger.guns_sold;
            const uint64_t paid_back = sold ? brn::sell_back_price(gun_price, 100) : 0;
            const uint64_t spent = sp_spent.contains(id) ? sp_spent.at(id) : 0;
            const uint64_t turned = turns_paid.contains(id) ? static_cast<uint64_t>(turns_paid.at(id)) : 0;
            const auto bought = coins_bought.find(name);
            const uint64_t coins_got = bought == coins_bought.end() ? 0 : bought->second;
            const uint64_t sp_due = given_sp - spent - coins_got * brn::default_shop_config().coin_price + paid_back;
            const uint64_t coins_due = given_coins - turned * turn_coins + coins_got;
            const auto [sp, coins] = purse->second;
            if (sp != sp_due || coins != coins_due) {
                fault(id, "purse",
                      who + " has " + std::to_string(sp) + " SP and " + std::to_string(coins) + " coins where " +
                          std::to_string(sp_due) + " SP and " + std::to_string(coins_due) + " coins were due");
            } else {
                ++ledger.purses;
            }
        }
        return ledger;
    }

    // What the service holds of match reports: the servers registered with it, and how many reports of each match
    // it took.
    struct ServiceReports {
        int64_t servers = 0;
        std::map<uint64_t, int64_t> taken;
    };
    ServiceReports service_reports() const {
        ServiceReports found;
        brn::localplas::Database database;
        std::string error;
        if (!database.open(folder / "service" / "service" / "plas.sqlite", error)) {
            ADD_FAILURE() << "the service's state cannot be read: " << error;
            return found;
        }
        brn::localplas::Statement servers = database.prepare("SELECT count(*) FROM servers");
        if (servers.step()) found.servers = servers.integer(0);
        brn::localplas::Statement reports = database.prepare("SELECT match, count(*) FROM reports GROUP BY match");
        while (reports.step())
            found.taken[reports.uinteger(0)] = reports.integer(1);
        return found;
    }

    // Match reports the server keeps on disk until the service has answered them.
    size_t match_reports_waiting() const {
        std::error_code error;
        return static_cast<size_t>(std::ranges::count_if(
            std::filesystem::directory_iterator(server_folder() / "recordings" / "pending", error),
            [](const auto& entry) {
                return entry.path().extension() == ".json" && !entry.path().filename().string().starts_with("player-");
            }));
    }

    // How often the log of the last start says that text.
    size_t times_logged(const std::string& text) const {
        const std::string log = eng::read_text_file(server_folder() / "server.log").value_or("");
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    struct MuteSeen {
        uint32_t sent = 0;     // commands of any kind
        uint32_t answers = 0;  // to them, done or refused
        uint32_t done = 0;     // mutes and unmutes answered done
        bool known = false;    // whether a mute or unmute was answered done
        bool muted = false;    // as the last of those left the host
        uint32_t mutes_sent = 0;
        // By a mute's minutes: its place among the commands, and the Unix second it was sent in.
        std::map<uint32_t, uint32_t> mute_sent_at;
        std::map<uint32_t, uint64_t> mute_sent_unix;
        std::optional<uint32_t> last_unmute_sent;  // the place of the last unmute
        uint32_t host_told = 0;                    // the minutes of the mute the host last heard of; 0 unmuted
        uint32_t host_told_mutes = 0;
    };

    // The host's file holds each grant of the staff's gun that the staff member was told was done and saved, and no
    // more than were sent.
    void expect_grants_kept(int round) {
        const GrantSeen& seen = grants[round];
        if (seen.sent == 0) return;
        const std::string host = "host" + std::to_string(round);
        const std::string section = account_section(host);
        size_t held = 0;
        for (size_t at = section.find(std::string(grant_code) + "|"); at != std::string::npos;
             at = section.find(std::string(grant_code) + "|", at + 1)) {
            ++held;
        }
        EXPECT_GE(held, seen.told) << "round " << round << ": " << host << " was granted the staff's gun and lost it";
        EXPECT_LE(held, seen.sent) << "round " << round << ": " << host << " holds more grants than were sent";
        if (seen.told != 0) ++grants_checked;
    }

    // Sales kept in the files until the service's answer.
    size_t sales_kept() const {
        size_t kept = 0;
        for (const auto& [id, held] : file_holdings())
            kept += held.kept.size();
        return kept;
    }

    size_t coins_total() const {
        size_t total = 0;
        for (const auto& [name, count] : coins_bought)
            total += count;
        return total;
    }

    void print_dealings() const {
        uint32_t grants_sent = 0;
        uint32_t grants_told = 0;
        for (const auto& [round, seen] : grants) {
            grants_sent += seen.sent;
            grants_told += seen.told;
        }
        std::printf(
            "pack gifts: %u asked, %u told sent, %u told waiting, %u refused; own capsule turns: %u asked, %u told "
            "done, %u told waiting, %u refused; staff grants: %u sent, %u told done, the last of %u rounds checked in "
            "the host's file; %zu capsule coins bought of the service; %u sales told the service's answer was still to "
            "come\n",
            gifts.asked, gifts.told, gifts.waiting, gifts.refused, turns.asked, turns.told, turns.waiting,
            turns.refused, grants_sent, grants_told, grants_checked, coins_total(), sales_waiting);
    }

    // Every sale the service settled, at the last look: granted as it says, or kept to be granted at the next start.
    void print_ledger(const Ledger& last) const {
        std::printf(
            "the service's book against the files, after each kill: %zu sales kept unanswered, %zu of them settled "
            "by the service meanwhile; at the last look: %zu gifts and %zu capsule prizes granted once, %zu pack guns "
            "held in both, %zu sold back and paid once, %zu purses as paid, %zu sales still kept\n",
            looks.kept, looks.kept_settled, last.gifts, last.turns, last.guns_held, last.guns_sold, last.purses,
            last.kept);
        EXPECT_GE(last.gifts, gifts.told) << "fewer gifts in the files than were told sent";
        EXPECT_GE(last.turns, turns.told) << "fewer capsule prizes in the files than were told won";
    }

    // The sum of the looks after each kill, for the counts.
    void add_look(const Ledger& look) {
        looks.kept += look.kept;
        looks.kept_settled += look.kept_settled;
        last_look = look;
    }

    // Whether the host was told of a mute that no later unmute may have lifted: then his file must hold it.
    bool host_told_lasting_mute(const MuteSeen& seen) const {
        const auto sent = seen.mute_sent_at.find(seen.host_told);
        return seen.host_told != 0 && sent != seen.mute_sent_at.end() &&
               (!seen.last_unmute_sent || *seen.last_unmute_sent < sent->second);
    }

    // Whether the host's file holds the mute he last heard of, or a later one: each ends later than those before it.
    bool file_holds_told_mute(const std::string& host, const MuteSeen& seen) const {
        return file_mute_end(host) >= seen.mute_sent_unix.at(seen.host_told) + 60ull * seen.host_told;
    }

    const test::TempFolder folder;
    brn::scripted::Stage stage;
    brn::scripted::MapShelf maps{BRANNOCH_SAMPLE_DATA};
    eng::ChildProcess server;
    uint16_t port = 0;
    std::vector<std::unique_ptr<ScriptedPlayer>> players;
    double next_staff_action = 0;
    // What he has sent so far.
    uint32_t staff_actions = 0;
    std::array<bool, 2> reported{};
    bool ban_sent = false;
    std::vector<std::string> banned_told;  // soldiers dropped with the text of a ban
    std::vector<std::string> thanked;
    std::map<int, MuteSeen> mutes;
    uint32_t told_unsaved = 0;       // answers that said a change or a report could not be kept
    std::vector<brn::Offer> offers;  // of the pack gun, as the server sells it
    std::array<bool, 3> dealt{};     // the host's rental, the guest's purchase and his sell-back asked for
    // Whether each soldier holds the gun by the last answer that said it was done and saved.
    std::map<std::string, bool> owns;
    std::set<std::string> pending;  // who asked for a sale or a sell-back that was not answered
    uint32_t sales_told = 0;
    uint32_t sales_waiting = 0;  // told that the service's answer is still to come
    uint32_t sell_backs_told = 0;
    // What was asked of the server and what its answers said, of gifts and of turns of its own machine.
    struct Tally {
        uint32_t asked = 0;
        uint32_t told = 0;     // done
        uint32_t waiting = 0;  // on the service's answer
        uint32_t refused = 0;

        // One answer; one that says it is done but could not be saved counts in `unsaved` alone.
        void count(bool ok, const std::string& text, uint32_t& unsaved) {
            if (text.starts_with(waiting_text))
                ++waiting;
            else if (ok && text.find("could not be saved") != std::string::npos)
                ++unsaved;
            else
                ++(ok ? told : refused);
        }
    };
    Tally gifts;
    Tally turns;
    std::set<std::string> gifting;  // hosts whose gift is unanswered
    bool gift_asked = false;
    bool turning = false;  // the guest's turn is unanswered
    int turns_asked = 0;
    // The staff member's grants of his gun to each round's host: sent, and answered done and saved.
    struct GrantSeen {
        uint32_t sent = 0;
        uint32_t told = 0;
    };
    std::map<int, GrantSeen> grants;
    bool grant_asked = false;
    uint64_t started_unix = 0;
    std::set<std::string> funded;
    // Soldiers whose SP and coins change only by what they buy, turn and sell back here.
    std::set<std::string> funded_purses;
    std::set<std::string> sold_back;  // who asked for a sell-back
    bool coins_asked = false;
    std::map<std::string, uint64_t> coins_bought;  // of the service, told done
    std::set<std::string> faults_seen;
    uint32_t grants_checked = 0;  // rounds whose host was told of a grant, checked in his file
    Ledger looks;                 // kept sales, summed over the looks after each kill
    Ledger last_look;
};

TEST_F(KilledServer, LeavesEveryFileReadableAndStartsAgainOnThem) {
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    std::string first_identity;
    uint32_t mutes_checked = 0;
    uint32_t host_mutes_checked = 0;
    size_t reports_refused = 0;
    std::uniform_real_distribution<double> life(0.05, longest_life_seconds);
    for (int round = 0; round < kills; ++round) {
        start_server();
        send_players(round);
        // Most kills come at a random moment. Every third comes a few milliseconds after the guest's sell-back, or
        // after the host's gift and the guest's second turn, were asked for: while the server and the service settle
        // them.
        const double began = eng::now_seconds();
        if (round == kills - 1) {
            // The last kill comes the moment the service's book holds a turn of the capsule machine charged that it
            // did not before: the server may not have drawn the prize yet, nor written it, and the next start must
            // give it all the same.
            const size_t paid_before = paid_turns();
            const std::function<bool()> paid = [this, paid_before] { return paid_turns() > paid_before; };
            play(longest_life_seconds * 4, round, paid);
            EXPECT_GT(paid_turns(), paid_before) << "no turn was charged in the last round";
        } else if (round % 3 == 0) {
            play(life(random), round);
        } else {
            const std::function<bool()> asked = [this, round] {
                return round % 3 == 1 ? dealt[2] : gift_asked && turns_asked >= 2;
            };
            play(longest_life_seconds, round, asked);
            play(std::uniform_real_distribution<double>(0, 0.03)(random), round);
        }
        const double lived = eng::now_seconds() - began;
        if (round == 0) make_staff_member();
        ASSERT_TRUE(server.running()) << "the server ended by itself in round " << round;
        server.kill();
        players.clear();
        const std::vector<std::string> failed = unreadable_files(server_folder());
        EXPECT_TRUE(failed.empty()) << "killed after " << lived << " s in round " << round << ": " << failed.front();
        if (!failed.empty()) return;
        if (round == 0) first_identity = identity();
        EXPECT_EQ(identity(), first_identity) << "round " << round;
        const Ledger look =
            check_ledger("killed after " + std::to_string(lived) + " s in round " + std::to_string(round));
        if (round == kills - 1) {
            std::printf("killed as a turn was charged: %zu charged sales kept in the files for the next start\n",
                        look.kept_settled);
        }
        add_look(look);
        expect_grants_kept(round);
        reports_refused += times_logged("'s report refused") + times_logged("match report was refused");
        // What the last answer said is on disk, when no command was left unanswered that could have changed it since.
        const MuteSeen& seen = mutes[round];
        if (seen.known && seen.answers == seen.sent) {
            ++mutes_checked;
            EXPECT_EQ(file_holds_mute("host" + std::to_string(round)), seen.muted) << "round " << round;
        }
        // What the muted soldier heard last is on disk too, unless a later unmute may have lifted it since.
        if (host_told_lasting_mute(seen)) {
            ++host_mutes_checked;
            EXPECT_TRUE(file_holds_told_mute("host" + std::to_string(round), seen))
                << "round " << round << ": the host was told of a mute of " << seen.host_told
                << " minute(s) that his file lacks; it holds one to " << file_mute_end("host" + std::to_string(round));
        }
    }
    for (const std::string& name : banned_told)
        EXPECT_TRUE(file_holds_ban(name)) << name << " was dropped as banned: " << account_section(name);
    const std::vector<std::string> kept = kept_reports();
    for (const std::string& report : thanked)
        EXPECT_NE(std::ranges::find(kept, report), kept.end()) << "thanked for and lost: " << report;
    const size_t deals_checked = expect_deals_kept();
    uint32_t mutes_answered = 0;
    uint32_t host_told_mutes = 0;
    for (const auto& [round, seen] : mutes) {
        mutes_answered += seen.done;
        host_told_mutes += seen.host_told_mutes;
    }
    std::printf(
        "%d kills: %zu reports thanked, %zu in reports.cfg; %u pack gun sales and %u sell-backs told done, "
        "%zu soldiers' files as the last of them left them; %u mutes and unmutes answered done, the last of "
        "%u rounds checked in the host's file; the hosts told of %u mutes, the last of %u rounds checked in his file; "
        "%zu soldiers dropped as banned, each checked in his file\n",
        kills, thanked.size(), kept.size(), sales_told, sell_backs_told, deals_checked, mutes_answered, mutes_checked,
        host_told_mutes, host_mutes_checked, banned_told.size());
    print_dealings();

    // Once more, to the end of a join: the server runs on what its killed selves left, and finds nothing amiss.
    std::error_code ignored;
    std::filesystem::remove(server_folder() / "server.log", ignored);
    start_server();
    // Starting on all those files takes a while under load, and a player's connect gives up after a few seconds
    // without an answer, so the players come once the server listens.
    ASSERT_TRUE(test::wait_until([&] { return listening() || !server.running(); }) && server.running())
        << "the server did not start: " << eng::read_text_file(server_folder() / "server.log").value_or("no log");
    // A match of one minute, played to its end.
    send_players(kills, 1);
    // The accounts are saved every so often; it ends when one of them has been.
    const auto count = [&](const std::filesystem::path& under, const char* extension) {
        std::error_code error;
        return std::ranges::count_if(std::filesystem::directory_iterator(server_folder() / under, error),
                                     [&](const auto& entry) { return entry.path().extension() == extension; });
    };
    ASSERT_TRUE(test::wait_until([&] {
        if (!server.running()) return true;
        play(0.05, kills);
        return players[0]->phase() == Phase::playing && players[1]->phase() == Phase::playing &&
               count("accounts", ".cfg") > 0;
    })) << what_players_do()
        << "; accounts saved " << count("accounts", ".cfg");
    ASSERT_TRUE(server.running()) << "the server ended by itself after the last start";
    // Killed as soon as its match's report is sent: the service may or may not have taken it. The players hear that
    // the match is over only at the end of the tick that keeps the report.
    ASSERT_TRUE(test::wait_until(
        [&] {
            if (!server.running()) return true;
            play(0.001, kills);  // one step of the players, so that the kill comes close behind the report
            // The report is kept on disk as it goes: sent, it is there or the service has it.
            return times_logged("'s report sent") > 0 &&
                   (match_reports_waiting() > 0 || !service_reports().taken.empty());
        },
        std::chrono::seconds(240)))
        << what_players_do();
    ASSERT_TRUE(server.running()) << "the server ended by itself in its last match";
    server.kill();
    players.clear();
    EXPECT_EQ(unreadable_files(server_folder()), std::vector<std::string>{});
    // And there was something to look at.
    EXPECT_GE(count("recordings", ".replay"), 1);
    EXPECT_TRUE(std::filesystem::exists(server_folder() / "staff.cfg"));
    EXPECT_EQ(identity(), first_identity);
    const std::optional<std::string> log = eng::read_text_file(server_folder() / "server.log");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->find("[error]"), std::string::npos) << *log;
    EXPECT_EQ(log->find("report was refused"), std::string::npos) << *log;
    reports_refused += times_logged("'s report refused");

    // Started once more, it sends again the report it kept, which the service answers as before without paying
    // it twice.
    const size_t kept_for_later = match_reports_waiting();
    start_server();
    // Kept reports go again once a minute, the first time a minute after the start; kept sales are asked for again
    // at the start.
    ASSERT_TRUE(
        test::wait_until([&] { return (match_reports_waiting() == 0 && sales_kept() == 0) || !server.running(); },
                         std::chrono::seconds(150)) &&
        server.running())
        << match_reports_waiting() << " match reports and " << sales_kept() << " sales still wait";
    server.kill();
    reports_refused += times_logged("'s report refused") + times_logged("match report was refused");
    EXPECT_EQ(identity(), first_identity);
    const ServiceReports service = service_reports();
    EXPECT_EQ(service.servers, 1) << "the server registered again under another identity";
    EXPECT_GE(service.taken.size(), 1u);
    for (const auto& [match, times] : service.taken)
        EXPECT_EQ(times, 1) << "match " << match << " was paid " << times << " times";
    EXPECT_EQ(reports_refused, 0u);
    std::printf(
        "match reports: %zu taken by the service from %lld server(s), %zu kept on disk at the last kill and "
        "sent again, %zu refused\n",
        service.taken.size(), static_cast<long long>(service.servers), kept_for_later, reports_refused);
    print_ledger(check_ledger("after the last start"));
}

// Fills the file system that holds the folder to its last byte; the filler file is removed to make room again.
void fill_file_system(const std::filesystem::path& filler) {
    std::ofstream file(filler, std::ios::binary | std::ios::app);
    for (size_t chunk = 1 << 20; chunk != 0; chunk /= 2) {
        const std::string bytes(chunk, 'x');
        while (file.write(bytes.data(), std::ssize(bytes)) && file.flush()) {
        }
        file.clear();
    }
}

// The same on a small file system that a script makes for it (scripts/full-disk): the accounts and the recordings
// live there and the file system is full in every other round. What cannot be written is refused or said to be
// unsaved, and whatever was said done is there after the kills.
TEST_F(KilledServer, OnAFullDiskNothingToldDoneIsLostAndWhatCannotBeWrittenIsSaid) {
    const char* small = std::getenv("BRANNOCH_SMALL_FS");
    if (!small || !*small) GTEST_SKIP() << "BRANNOCH_SMALL_FS names no small file system to fill";
    const std::filesystem::path room = eng::path_from_utf8(small) / "server";
    const std::filesystem::path filler = eng::path_from_utf8(small) / "filler";
    std::error_code ignored;
    std::filesystem::remove_all(room, ignored);
    std::filesystem::remove(filler, ignored);
    std::filesystem::create_directories(room / "accounts");
    std::filesystem::create_directories(room / "recordings");
    std::filesystem::create_directories(server_folder());
    std::filesystem::create_directory_symlink(room / "accounts", server_folder() / "accounts");
    std::filesystem::create_directory_symlink(room / "recordings", server_folder() / "recordings");

    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    std::uniform_real_distribution<double> life(0.5, longest_life_seconds);
    const int rounds = kills;
    size_t reports_unkept = 0;
    size_t files_unwritten = 0;
    size_t recordings_cut = 0;
    uint32_t host_mutes_checked = 0;
    for (int round = 0; round < rounds; ++round) {
        start_server();
        ASSERT_TRUE(test::wait_until([&] { return listening() || !server.running(); }) && server.running());
        send_players(round);
        // The disk fills at a random moment of the round: before the match or while it is recorded.
        play(life(random) / 2, round);
        if (round % 2 == 1) fill_file_system(filler);
        play(life(random), round);
        if (round == 0) make_staff_member();
        ASSERT_TRUE(server.running()) << "the server ended by itself in round " << round;
        server.kill();
        players.clear();
        std::filesystem::remove(filler, ignored);
        const std::vector<std::string> failed = unreadable_files(server_folder());
        EXPECT_TRUE(failed.empty()) << "round " << round << ": " << failed.front();
        // Each start begins its log anew.
        const std::string log = eng::read_text_file(server_folder() / "server.log").value_or("");
        const auto times = [&log](const std::string& text) {
            size_t count = 0;
            for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
                ++count;
            return count;
        };
        if (host_told_lasting_mute(mutes[round])) {
            ++host_mutes_checked;
            EXPECT_TRUE(file_holds_told_mute("host" + std::to_string(round), mutes[round]))
                << "round " << round << ": the host was told of a mute that his file lacks";
        }
        reports_unkept += times("could not be kept on disk");
        files_unwritten += times("could not be written (") + times("cannot be written (");
        recordings_cut += times("the recording ends here");
        add_look(check_ledger("round " + std::to_string(round)));
        expect_grants_kept(round);
    }
    const std::vector<std::string> kept = kept_reports();
    for (const std::string& report : thanked)
        EXPECT_NE(std::ranges::find(kept, report), kept.end()) << "thanked for and lost: " << report;
    const size_t deals_checked = expect_deals_kept();
    for (const std::string& name : banned_told)
        EXPECT_TRUE(file_holds_ban(name)) << name << " was dropped as banned: " << account_section(name);
    std::printf(
        "%d kills, every other one on a full disk: %zu reports thanked, %zu in reports.cfg; %u pack gun sales "
        "and %u sell-backs told done, %zu soldiers' files as the last of them left them; in the logs %zu "
        "reports not kept, %zu files not written, %zu recordings cut short; %u answers said so; the last mute "
        "told to the host checked in his file in %u rounds, %zu bans told checked in files\n",
        rounds, thanked.size(), kept.size(), sales_told, sell_backs_told, deals_checked, reports_unkept,
        files_unwritten, recordings_cut, told_unsaved, host_mutes_checked, banned_told.size());
    print_dealings();
    print_ledger(check_ledger("at the end"));
    EXPECT_GT(files_unwritten, 0u);
}

}  // namespace
