// The soldiers, clan and mail that the built-in social test run expects to find. Made only when asked for, since other
// test runs found the clan themselves.
#include "Engine/Core/JsonObject.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn::localplas {
namespace {

constexpr const char* fixture_names[] = {"Bob", "Carol", "Dave"};
constexpr const char* fixture_clan = "Night Owls";
constexpr std::size_t fixture_password_bytes = 16;

}  // namespace

bool Service::make_social_fixtures(std::string& error) {
    const std::lock_guard lock(mutex_);
    if (!db_.begin()) {
        error = "the state is busy";
        return false;
    }
    std::uint64_t dave = 0;
    for (const char* name : fixture_names) {
        std::optional<Account> account = find_by_name("username", name);
        if (!account) {
            // Nobody signs in as them, so their passwords are random and forgotten.
            const std::string stored = hash_password(random_token(fixture_password_bytes));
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
        dave = account->id;
    }
    Statement clan = db_.prepare("SELECT id FROM clans WHERE name = ?");
    clan.bind(fixture_clan);
    if (!clan.step()) {
        db_.prepare("INSERT INTO clans (name, notice, founded, mark, open) VALUES (?, ?, ?, '{}', 1)")
            .bind(fixture_clan)
            .bind("We fly at night.")
            .bind_uint(now())
            .run();
        add_member(static_cast<std::uint64_t>(db_.last_id()), dave, ClanRank::owner);
    }
    db_.set_setting("welcome_mail", "1");
    if (!db_.commit()) {
        db_.rollback();
        error = "the fixtures could not be kept";
        return false;
    }
    return true;
}

// With the fixtures, every new soldier finds a message from the service in his inbox.
void Service::welcome(std::uint64_t account) {
    if (db_.setting("welcome_mail").value_or("") != "1") return;
    leave_mail(account, "Ploverkin", "Welcome to Brannoch. Your friends and clan are waiting.", true);
}

}  // namespace brn::localplas
