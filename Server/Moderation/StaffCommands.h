// The staff panel's commands: act on a soldier (kick, mute, ban, roles, global chat), look one up, and give or take
// this server's own pack things. Every command is answered with '_', and every change is logged.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Protocol/StaffMessages.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"

namespace brns {

// What the commands ask of the account store and the rest of the server.
struct StaffAccounts {
    // A trimmed code name, ignoring ASCII case, or "#" and an account id, without waiting for the disk: `then` gets
    // the loaded account, or a known one once its file is read, or null.
    std::function<void(std::string_view text, std::function<void(Account*)> then)> load;
    // The accounts that are loaded: those of connected players and those staff looked up.
    std::function<std::vector<Account*>()> loaded;
    std::function<void(Account&)> mark_changed;
    // Calls the answer once the account's file holds what it is now, with whether it does.
    std::function<void(const Account&, std::function<void(bool saved)> answer)> when_saved;
    // Puts the account on the staff list with that role (off it for 0) and has the list written; the answer is
    // called once it is, with whether it was.
    std::function<void(Account&, uint8_t role, std::function<void(bool saved)> answer)> set_staff_role;
    // Runs `told` once a write of the staff list holds it as it is now, after any number of failed writes.
    std::function<void(std::function<void()> told)> when_staff_saved;
    std::function<void(const Account& actor, const Account* target, const std::string& action,
                       const std::string& reason, const std::string& detail)>
        log;
    std::function<void(Peer&)> send_profile;
    // Asks the account service for the profile again, so that the grants are merged into it.
    std::function<void(Peer&)> refresh_profile;
};

class StaffCommands {
public:
    StaffCommands(const ServerClock& clock, Outbox& outbox, Peers& peers);

    void on_action(Peer& sender, const brn::proto::StaffAction& action);
    void on_find(Peer& sender, const brn::proto::FindSoldier& find);
    void on_edit(Peer& sender, const brn::proto::StaffEdit& edit);

    brn::proto::SoldierInfo soldier_info(const Account& account, uint64_t unix_now);
    void send_staff_result(uint32_t peer, bool ok, const std::string& text);
    void send_soldier_info(uint32_t peer, const brn::proto::SoldierInfo& info, bool reliable = true);

    StaffAccounts accounts;

private:
    // The commands are answered in the order they came: one whose soldier is read from his file holds up those after
    // it until then, while the tick goes on.
    void in_turn(std::function<void()> command);
    void run_queued();
    // Finds the soldier, from his file when he is not loaded, and hands him (or null) to `then` with the sender (the
    // peer, while it is still that account's), who is looked up again then; one who left is answered no more.
    void look_up(uint32_t peer, uint64_t account, const std::string& text, std::function<void(Peer&, Account*)> then);
    // The peer, while it is still that account's.
    Peer* sender_of(uint32_t peer, uint64_t account);
    void act(Peer& sender, const brn::proto::StaffAction& action, Account* found);
    void answer_find(Peer& sender, const brn::proto::FindSoldier& request, const Account* exact);
    void apply_edit(Peer& sender, const brn::proto::StaffEdit& edit, Account* found);
    void changed(Account& account);
    // The answer to a command that changed the account, sent once the change is on disk.
    void answer_when_saved(uint32_t peer, const Account& account, std::string text);
    // What the soldier himself hears of a change to his account goes only once his file holds it, to him wherever he
    // is then; one that could not be saved stays in force untold, and the log says so.
    void tell_when_saved(const Account& target, const char* what, std::function<void(Peer&)> tell);
    // A banned soldier is dropped with the ban's text once his file holds it; without, he is only removed.
    void drop_when_saved(const Account& target, uint64_t now);
    Peer* peer_of_account(uint64_t id);
    void log(const Account& actor, const Account* target, const std::string& action, const std::string& reason,
             const std::string& detail);
    // Answers the sender; `target` stays untouched on a refusal.
    void set_role(Peer& sender, Account& target, uint8_t role, const std::string& reason);

    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    std::deque<std::function<void()>> queued_;
    bool looking_up_ = false;  // a command waits for its soldier's file
};

}  // namespace brns
