// The soldiers, clan and mail that the built-in social test run expects to find. Made only when asked for, since other
// test runs found the clan themselves.
//
// Bob, Carol and Dave are made at start. The first soldier who signs up after them is the one the run plays: Bob is
// his friend and has written to him, Carol asks to be his friend and to join his clan, and he owns Night Owls, in which
// Dave serves.
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn::localplas {
namespace {

constexpr const char* bob = "Bob";
constexpr const char* carol = "Carol";
constexpr const char* dave = "Dave";
constexpr const char* fixture_names[] = {bob, carol, dave};
constexpr const char* fixture_clan = "Night Owls";
constexpr std::size_t fixture_password_bytes = 16;
constexpr const char* bob_mail = "Clan War tonight at nine. Bring the K2, and a spare magazine.";

}  // namespace

bool Service::make_social_fixtures(const std::string& password, std::string& error) {
    const std::lock_guard lock(mutex_);
    if (!db_.begin()) {
        error = "the state is busy";
        return false;
    }
    std::uint64_t dave_id = 0;
    for (const char* name : fixture_names) {
        std::optional<Account> account = find_by_name("username", name);
        if (!account) {
            // Without a password given nobody signs in as them, so theirs are random and forgotten.
            const std::string stored =
                hash_password(password.empty() ? random_token(fixture_password_bytes) : password);
            db_.prepare("INSERT INTO accounts (username, password, doc) VALUES (?, ?, '{}')")
                .bind(name)
                .bind(stored)
                .run();
            const auto id = static_cast<std::uint64_t>(db_.last_id());
            Account made{id, new_account_doc(id, name, now()), true};
            made.doc["code_name"] = name;
            made.doc["record"]["forces"]["0"] = 0;
            save(made);
            account = made;
        }
        dave_id = account->id;
    }
    Statement clan = db_.prepare("SELECT id FROM clans WHERE name = ?");
    clan.bind(fixture_clan);
    if (!clan.step()) {
        db_.prepare("INSERT INTO clans (name, notice, founded, mark, open) VALUES (?, ?, ?, '{}', 1)")
            .bind(fixture_clan)
            .bind("We fly at night.")
            .bind_uint(now())
            .run();
        add_member(static_cast<std::uint64_t>(db_.last_id()), dave_id, ClanRank::member);
    }
    db_.set_setting("welcome_mail", "1");
    if (db_.failed() || !db_.commit()) {
        db_.rollback();
        error = "the fixtures could not be kept";
        return false;
    }
    return true;
}

// With the fixtures, every new soldier finds a message from the service in his inbox, and the first one the rest.
void Service::welcome(std::uint64_t account) {
    if (db_.setting("welcome_mail").value_or("") != "1") return;
    leave_mail(account, "Ploverkin", "Welcome to Brannoch. Your friends and clan are waiting.", true);
    if (db_.setting("fixtures_player").has_value()) return;
    const std::optional<Account> bob_account = find_by_name("username", bob);
    const std::optional<Account> carol_account = find_by_name("username", carol);
    Statement clan = db_.prepare("SELECT id FROM clans WHERE name = ?");
    clan.bind(fixture_clan);
    if (!bob_account || !carol_account || !clan.step()) return;
    const std::uint64_t clan_id = clan.uinteger(0);
    db_.set_setting("fixtures_player", std::to_string(account));

    set_friendship(account, bob_account->id, proto::FriendState::friends);
    set_friendship(bob_account->id, account, proto::FriendState::friends);
    set_friendship(account, carol_account->id, proto::FriendState::incoming);
    set_friendship(carol_account->id, account, proto::FriendState::outgoing);
    leave_mail(account, bob, bob_mail, false);

    Statement owner = db_.prepare("SELECT account FROM clan_members WHERE clan = ? AND rank = ?");
    owner.bind_uint(clan_id).bind(static_cast<int>(ClanRank::owner));
    if (owner.step()) return;
    add_member(clan_id, account, ClanRank::owner);
    db_.prepare("INSERT OR REPLACE INTO clan_applicants (account, clan, time) VALUES (?, ?, ?)")
        .bind_uint(carol_account->id)
        .bind_uint(clan_id)
        .bind_uint(now())
        .run();
}

}  // namespace brn::localplas
