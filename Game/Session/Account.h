// The player's account with the service: signing in, and what the service says of him. Signing out touches much else,
// and so is the Session's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "Common/Rules/Roles.h"

namespace eng::json {
class Value;
}

namespace brn {

class PlasClient;
class ServiceStatus;
struct PlReply;
struct SessionEvents;

enum class Presence : uint8_t { show_where, show_online, appear_offline };
enum class MessagesFrom : uint8_t { anyone, friends_and_clan, friends };

// All that a sign-out resets.
struct AccountState {
    static constexpr uint8_t all_xp_levels = 25;

    bool signed_in = false;
    bool signing_in = false;  // a sign-in or a resume is on its way
    uint64_t account_id = 0;
    std::string username;   // not known after a resume
    std::string code_name;  // empty until it is chosen
    bool free_rename = false;
    // The last code name that the service turned down, and its reason; the screen tells it while that name stands.
    std::string refused_code_name;
    std::string code_name_refusal;
    bool must_change = false;  // his password
    GlobalRole global_role = GlobalRole::player;
    uint32_t xp = 0;
    uint32_t sp = 0;
    uint32_t coins = 0;
    uint32_t me_rev = 0;  // the revision of what is held here
    uint8_t xp_levels_left = all_xp_levels;
    bool xp_limit_reached = false;
    uint64_t xp_limit_resets = 0;  // service time
    Presence presence = Presence::show_where;
    MessagesFrom messages_from = MessagesFrom::anyone;
    bool invites = true;
};

class Account : public AccountState {
public:
    Account(PlasClient& plas, ServiceStatus& status, SessionEvents& events)
        : plas_(plas), status_(status), events_(events) {}

    // The outcomes arrive as events.
    void pl_sign_in(const std::string& name, const std::string& password, bool create, bool remember);
    // False when no sign-in is saved. A failure later on is silent.
    bool pl_resume();
    void pl_change_password(const std::string& old_password, const std::string& new_password);
    void set_code_name(const std::string& name, uint8_t force);
    void set_privacy(Presence others_see, MessagesFrom senders);

    // ---- For the Session and its other members

    enum class SignIn { by_password, resumed };

    std::filesystem::path session_path;
    std::function<void(SignIn)> on_signed_in;
    uint32_t account_rev = 0;  // the newest revision that the game server should know of

    void apply_me(const eng::json::Value& me);
    // Takes the "me" of a reply that succeeded.
    void apply_reply_me(const PlReply& reply);
    void request_me();
    // Fetches the account when the revision is newer than the one held.
    void on_revision(uint32_t revision);

    // Tells the service that the player is gone, and waits briefly. Other continuations may run meanwhile.
    void post_away();
    // Ends the sign-in at the service, and forgets the account.
    void end_session();
    // For a token that the service no longer knows.
    void drop_sign_in();

private:
    void on_sign_in_reply(const PlReply& reply, bool remember);
    void on_resume_reply(const PlReply& reply);
    void begin_session(const eng::json::Value& me, SignIn how);
    void raise_revision(uint32_t revision);
    void forget_saved_sign_in() const;
    void report_failure(const PlReply& reply);

    PlasClient& plas_;
    ServiceStatus& status_;
    SessionEvents& events_;
    uint32_t taken_rev_ = 0;  // of the account last taken from the service
};

}  // namespace brn
