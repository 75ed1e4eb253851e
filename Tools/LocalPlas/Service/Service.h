// The local account service: every request the game and its servers make, answered from a state folder.
// It knows nothing of sockets; HttpFront carries requests to `handle` one at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/Rules/Account/Friends.h"
#include "Common/Rules/Clans.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ticket.h"
#include "Tools/LocalPlas/Service/Database.h"
#include "Tools/LocalPlas/Service/Goods.h"
#include "Tools/LocalPlas/Service/StateLock.h"

namespace brn::localplas {

struct Request {
    std::string method;
    std::string target;                          // the path with its query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct Answer {
    int status = 200;
    eng::json::Value body;
    std::string signature;  // for "x-plas-sig"
    std::string text() const { return body.is_null() ? "{}" : body.dump(); }
};

struct ServiceOptions {
    std::filesystem::path state;
    bool dev = false;                      // the "/v1/dev/" paths and short poll intervals
    std::function<std::uint64_t()> clock;  // Unix seconds; the system clock when empty
};

struct Account {
    std::uint64_t id = 0;
    eng::json::Value doc;
    bool changed = false;
};

// The part of a match that is still unpaid for one soldier: of the report's minutes, those that no other report has
// paid him. His counts of the match count in that share, none of them when no minute is unpaid.
struct PaidShare {
    std::uint64_t unpaid = 0;
    std::uint64_t minutes = 1;  // the report's, at least 1

    bool any() const { return unpaid != 0; }
    // A report's counts are bounded by its length, so the product stays far inside 64 bits.
    std::uint64_t of(std::uint64_t count) const { return count * unpaid / minutes; }
    // A chance in thousandths, such as an event's box, taken in the same share.
    bool won_draw(std::uint64_t roll, std::uint64_t permille) const { return roll * minutes < permille * unpaid; }
};

struct Whereabouts {
    bool online = false;
    std::string where;
    std::uint64_t server = 0;
    std::string server_name;
    std::uint64_t channel = 0;
    std::uint64_t room = 0;
    bool joinable = false;
};

struct ClanRow {
    std::uint64_t id = 0;
    std::string name;
    std::string notice;
    std::uint64_t founded = 0;
    eng::json::Value mark;
    bool open = false;
};

// A clan's battles; its rank is its place by points among the clans that have any, 0 before it has some.
struct ClanRecord {
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::uint32_t draws = 0;
    std::uint32_t points = 0;
    std::uint16_t rank = 0;
};

struct Membership {
    std::uint64_t clan = 0;
    ClanRank rank = ClanRank::recruit;
};

struct ServerRow {
    std::uint64_t id = 0;
    eng::PublicKey key{};
    std::uint64_t owner = 0;
    int tier = 0;
    bool local = false;
    bool revoked = false;
    bool unlisted = false;  // by staff
    bool closed = false;
    bool keep_open = false;
    eng::json::Value state;  // the latest heartbeat
    std::uint64_t seen = 0;
};

class Service {
public:
    // Refused while another service holds the same state folder.
    bool open(const ServiceOptions& options, std::string& error);
    Answer handle(const Request& request);

    const eng::PublicKey& public_key() const { return key_.public_key; }
    std::uint64_t now() const;

    // A game server that may sign requests under `id`; for servers that do not register through "/v1/thispc".
    bool register_server(std::uint64_t id, const eng::PublicKey& key, int tier, std::string& error);

    // A pack that the makers have taken down, by its SHA-256. Every ticket names these, so that no player joins a
    // server that offers one.
    bool take_down_pack(const std::string& sha256, std::string& error);

    // Bob, Carol and Dave, the open clan "Night Owls" that Dave owns, and a message for every new soldier.
    // `password` is the soldiers' own; empty for a random one that nobody knows.
    bool make_social_fixtures(const std::string& password, std::string& error);

    struct Call;
    using Handler = Answer (Service::*)(Call&);

private:
    bool make_tables();
    bool add_pack_terms();
    bool load_key(std::string& error);
    Answer route(Call& call);
    Answer run_handler(Call& call, Handler handler, bool player, bool server);
    std::optional<std::uint64_t> token_account(const Request& request);
    Answer check_server_signature(Call& call);

    // Accounts.
    std::optional<Account> load(std::uint64_t id);
    std::optional<Account> find_by_name(std::string_view column, std::string_view name);
    // False when the write failed; the account keeps its mark then.
    bool save(Account& account);
    eng::json::Value me_json(const Account& account);
    eng::json::Value profile_json(const Account& account);
    // The "clan" of a profile; null for a soldier in none.
    eng::json::Value clan_of(std::uint64_t account);
    Account& me(Call& call);
    void push_event(std::uint64_t account, std::string_view kind, const eng::json::Value& data);
    std::string start_session(std::uint64_t account);
    void welcome(std::uint64_t account);

    // Servers.
    eng::json::Value blocked_packs();
    std::optional<ServerRow> load_server(std::uint64_t id);
    void save_server(const ServerRow& row);
    eng::json::Value server_entry(const ServerRow& row);
    int pl_shop_rev();

    // The paths.
    Answer status(Call& call);
    Answer create_account(Call& call);
    Answer sign_in(Call& call);
    Answer sign_out(Call& call);
    Answer get_me(Call& call);
    Answer change_password(Call& call);
    Answer set_code_name(Call& call);
    Answer social_settings(Call& call);
    Answer poll(Call& call);
    Answer this_pc(Call& call);
    Answer servers(Call& call);
    Answer ticket(Call& call);
    // A ticket that also lets its server act for the account from then on.
    Answer ticket_for_server(Call& call);
    Answer loadout(Call& call);
    // Social.
    Whereabouts whereabouts(const Account& account);
    std::optional<proto::FriendState> friendship(std::uint64_t owner, std::uint64_t other);
    void set_friendship(std::uint64_t owner, std::uint64_t other, std::optional<proto::FriendState> state);
    void tell_friends(std::uint64_t account);
    std::optional<std::string> placed_here(std::uint64_t account, std::uint64_t server);
    eng::json::Value friend_list(const Account& account);
    void leave_mail(std::uint64_t account, const std::string& from, const std::string& text, bool system);
    void trim_unsaved_mail(std::uint64_t account);
    bool full_of_friends(std::uint64_t account);
    eng::json::Value mail_box(std::uint64_t account);
    std::optional<Answer> may_write(const Account& sender, const Account& receiver);
    Answer friends(Call& call);
    Answer friend_action(Call& call);
    Answer mail(Call& call);
    Answer mail_action(Call& call);
    Answer whisper(Call& call);
    Answer invite(Call& call);
    Answer join_friend(Call& call);
    Answer id_card(Call& call);
    Answer card_message(Call& call);
    // Clans.
    std::optional<ClanRow> clan_row(std::uint64_t clan);
    ClanRecord clan_record(std::uint64_t clan);
    // Counts a clan battle of a match report for both clans, each in the best share of its members who played it to
    // the end; gives the points that each clan earned.
    std::map<std::uint64_t, std::uint32_t> settle_clan_battle(const eng::json::Value& battle,
                                                              const std::map<std::uint64_t, PaidShare>& players);
    std::uint64_t unpaid_minutes(std::uint64_t account, std::uint64_t started, std::uint64_t ended,
                                 std::uint64_t minutes);
    std::optional<Membership> membership(std::uint64_t account);
    std::vector<std::uint64_t> clan_members(std::uint64_t clan);
    void touch_clan(std::uint64_t clan, std::uint64_t except);
    void clan_log(std::uint64_t clan, const std::string& text);
    void add_member(std::uint64_t clan, std::uint64_t account, ClanRank rank);
    void set_rank(std::uint64_t account, ClanRank rank);
    void admit_applicants(std::uint64_t clan);
    void end_clan(std::uint64_t clan);
    eng::json::Value clan_state(const Account& account);
    Answer member_action(Call& call, Account& account, const Membership& mine, const std::string& op,
                         std::string& text);
    Answer clan(Call& call);
    Answer clans(Call& call);
    Answer clan_action(Call& call);
    Answer dev_role(Call& call);
    Answer dev_settings(Call& call);
    Answer dev_server(Call& call);

    // The economy.
    ShopConfig makers_shop();
    // The test mode's fixed draw, or -1.
    int shop_roll();
    void give_gift(Account& receiver, const Ware& ware, std::uint16_t days, std::uint64_t paid,
                   const std::string& from);
    std::string give_prize(Account& account, const Prize& prize, int roll, std::uint64_t now);
    Answer draw_from(Account& account, const PrizeBox& box, std::uint64_t now);
    void wear(eng::json::Value& record, std::uint16_t part);
    Answer plshop(Call& call);
    Answer approval(Call& call);
    Answer sell(Call& call);
    Answer repair(Call& call);
    Answer buy_coins(Call& call);
    Answer buy_horror(Call& call);
    Answer buy_bags(Call& call);
    Answer turn_capsule(Call& call);
    Answer open_bag(Call& call);
    Answer buy_crate(Call& call);
    Answer carry_spray(Call& call);
    Answer open_gift(Call& call);
    Answer recharge(Call& call);
    Answer equip_item(Call& call);
    Answer use_item(Call& call);
    Answer server_sale(Call& call);
    std::optional<Answer> settled_sale(Call& call, const std::string& digest, std::uint64_t buyer_id);
    Answer server_sellback(Call& call);
    // A sell-back whose number was paid already: its server's repeat gets the first answer, anything else a refusal.
    Answer settled_sellback(Call& call, const std::string& key, std::uint64_t account_id);
    // A sale of a pack thing held for a player: its row, what it paid, and the days it was sold for (0 for good) from
    // when it was sold.
    struct HeldGrant {
        std::uint64_t row = 0;
        std::uint64_t paid = 0;
        std::uint64_t days = 0;
        std::uint64_t sold_at = 0;
    };
    // Empty when the grant is not held, or its term was over by `now`.
    std::vector<HeldGrant> held_grant(std::uint64_t server, std::uint64_t account, const std::string& item,
                                      const eng::json::Value& sales, std::uint64_t now);
    static bool still_held(std::vector<HeldGrant> sales, std::uint64_t now);
    // A settled answer given again, with the account as it is now.
    Answer answered_again(std::uint64_t account_id, eng::json::Value answer);

    // Staff.
    eng::json::Value staff_card(const Account& account);
    std::optional<Answer> staff_target(Call& call, GlobalRole needed, std::optional<Account>& target);
    bool send_command(std::uint64_t account, const eng::json::Value& command);
    RewardsConfig rewards_config();
    Answer staff_find(Call& call);
    Answer staff_action(Call& call);
    Answer staff_edit(Call& call);
    Answer staff_password(Call& call);
    Answer staff_servers(Call& call);
    Answer staff_server(Call& call);
    Answer staff_rewards(Call& call);
    Answer staff_save_rewards(Call& call);

    // Rewards.
    eng::json::Value& daily(Account& account, const RewardsConfig& config, std::uint64_t now);
    // True for the first match counted on the soldier's day.
    bool count_for_rewards(Account& account, const eng::json::Value& player, std::uint64_t minutes, std::uint64_t sp);
    std::pair<std::uint16_t, std::uint16_t> event_bonus(std::uint64_t now);
    // The box that a running event lets drop after a match, or none: each event's chance in the share of the match
    // still unpaid.
    std::optional<std::uint8_t> event_drop(std::uint64_t now, const PaidShare& share);
    void give_box(Account& account, std::uint8_t box);
    int levels_left(const Account& account);
    std::uint64_t xp_within_limit(Account& account, std::uint64_t xp);
    Answer rewards(Call& call);
    Answer claim_reward(Call& call);
    Answer open_box(Call& call);

    // Whether the server has had a player of that account: the only accounts it may read, pay or place.
    bool acts_for(const ServerRow& server, std::uint64_t account);
    Answer server_heartbeat(Call& call);
    Answer server_profile(Call& call);
    Answer server_presence(Call& call);
    Answer server_reach_jobs(Call& call);
    Answer server_reach_results(Call& call);
    Answer server_get_shop(Call& call);
    Answer server_set_shop(Call& call);
    Answer server_report(Call& call);
    Answer server_report_player(Call& call);

    ServiceOptions options_;
    StateLock lock_;  // held while the database is open
    Database db_;
    eng::KeyPair key_;
    std::mutex mutex_;
};

// What a handler sees of its request.
struct Service::Call {
    const Request& request;
    std::string path;  // without the query
    eng::json::Value body;
    std::uint64_t now = 0;
    std::optional<Account> account;   // the signed-in player
    std::optional<ServerRow> server;  // the game server that signed
    bool nonce_kept = false;          // its signature held, and its nonce is taken for good
};

// A refusal: {"error": a sentence, "code"}.
Answer refuse(int status, std::string_view sentence, std::string_view code = {});
Answer with_body(eng::json::Value body);
// {"ok": true}
Answer ok();

}  // namespace brn::localplas
