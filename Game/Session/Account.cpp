// Signing in and out at the service, and the "/v1/me" record.
#include "Game/Session/Account.h"

#include <algorithm>

#include "Common/Rules/JsonValues.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/SavedSignIn.h"
#include "Game/Session/ServiceStatus.h"
#include "Game/Session/SessionEvents.h"

namespace brn {
namespace {

namespace json = eng::json;

// In seconds.
constexpr double sign_in_timeout = 30;
constexpr double away_timeout = 3;
constexpr double away_wait = 2;

}  // namespace

void Account::pl_sign_in(const std::string& name, const std::string& password, bool create, bool remember) {
    // One sign-in at a time. The reply handlers clear the flag before anything else, so a failed
    // try does not block the next.
    if (signing_in) return;
    signing_in = true;
    events_.pl_text.clear();
    plas_.post(
        create ? PlasCall::create_account : PlasCall::sign_in,
        json::object({{"username", eng::trim_view(name)}, {"password", password}, {"platform", "windows"}}),
        [this, remember](const PlReply& reply) { on_sign_in_reply(reply, remember); }, sign_in_timeout);
}

void Account::on_sign_in_reply(const PlReply& reply, bool remember) {
    signing_in = false;
    status_.plas_down = reply.service_down();
    if (!reply.succeeded()) {
        report_failure(reply);
        return;
    }
    // The token must be in place before begin_session(), whose callback may already make calls
    // that need it.
    plas_.token = reply.json.get("token").as_string();
    username = reply.json.get("username").as_string();
    // Set before the record is applied: apply_me() keeps this value when "me" does not carry the
    // field itself.
    must_change = reply.json.get("must_change").as_bool();
    // Not remembering also wipes a sign-in saved earlier. If saving fails, the player is still
    // signed in and only a warning is logged.
    if (!remember) {
        forget_saved_sign_in();
    } else if (!save_token(session_path, plas_.token)) {
        eng::log_print(eng::LogLevel::warn, "Session: the sign-in could not be saved");
    }
    begin_session(reply.json.get("me"), SignIn::by_password);
}

// True means that a try has begun, not that it worked. The saved token is put to use unchecked,
// and the reply to the `me` call tells whether it still holds.
bool Account::pl_resume() {
    std::string saved = read_saved_token(session_path);
    if (saved.empty()) return false;
    plas_.token = std::move(saved);
    signing_in = true;
    plas_.get(PlasCall::me, [this](const PlReply& reply) { on_resume_reply(reply); });
    return true;
}

void Account::on_resume_reply(const PlReply& reply) {
    signing_in = false;
    if (reply.succeeded()) {
        begin_session(reply.json, SignIn::resumed);
        return;
    }
    status_.plas_down = reply.service_down();
    // After an outage the next start may try again.
    if (!reply.service_down()) forget_saved_sign_in();
    // Cleared in memory in either case; after an outage the saved copy stays.
    plas_.token.clear();
}

void Account::begin_session(const json::Value& me, SignIn how) {
    signed_in = true;
    // Revisions are counted for each account: a higher one of the last player's would never be reached.
    me_rev = 0;
    account_rev = 0;
    // The record is filled in before the event and the callback, so whoever acts on them finds the
    // new account's values.
    apply_me(me);
    events_.signed_in_event = true;
    if (on_signed_in) on_signed_in(how);
}

void Account::pl_change_password(const std::string& old_password, const std::string& new_password) {
    const json::Value body = json::object({{"old", old_password}, {"new", new_password}});
    plas_.pl_post(PlasCall::change_password, body, [this](const PlReply& reply) {
        if (!reply.succeeded()) {
            report_failure(reply);
            return;
        }
        must_change = false;
        events_.password_event = true;
    });
}

void Account::set_code_name(const std::string& name, uint8_t force) {
    const json::Value body = json::object({{"name", name}, {"force", force}});
    // The name is copied into the handler, since the caller's string may be gone by the time the
    // reply comes.
    plas_.pl_post(PlasCall::set_code_name, body, [this, name](const PlReply& reply) {
        if (!reply.succeeded()) {
            refused_code_name = name;
            code_name_refusal = reply.message();
            events_.notify(proto::NoticeKind::error, reply.message());
            return;
        }
        apply_me(reply.json);
        events_.welcome_event = true;
    });
}

// The choices change at once, without waiting for the service. A record applied later overwrites
// them with whatever it carries.
void Account::set_privacy(Presence others_see, MessagesFrom senders) {
    presence = others_see;
    messages_from = senders;
    plas_.pl_post(PlasCall::social_settings, json::object({{"presence", static_cast<int>(presence)},
                                                           {"messages_from", static_cast<int>(messages_from)}}));
}

void Account::apply_me(const json::Value& me) {
    const uint64_t id = me.get("id").as_uint64();
    // Dropped before any field is touched, so a reply without an account changes nothing;
    // apply_reply_me() relies on this.
    if (id == 0) return;
    // Requests run side by side and can finish in another order than they were made in. An account that the service
    // gave before its last change must not undo that change: the revision is known already, so nothing asks again.
    const uint32_t revision = json_number<uint32_t>(me.get("rev"));
    // With revision 7 taken, a record of the same account at 5 is dropped and one at 7 is applied
    // again. A record without a revision is always applied, and does not lower the 7. Another
    // account's is taken however low its number.
    if (id == account_id && revision != 0 && revision < taken_rev_) return;
    taken_rev_ = id == account_id ? std::max(taken_rev_, revision) : revision;
    account_id = id;
    code_name = me.get("code_name").as_string();
    free_rename = me.get("free_rename").as_bool();
    global_role = GlobalRole{json_number<uint8_t>(me.get("global_role"))};
    xp = json_number<uint32_t>(me.get("xp"));
    sp = json_number<uint32_t>(me.get("sp"));
    coins = json_number<uint32_t>(me.get("coins"));
    must_change = me.get("must_change").as_bool(must_change);
    // A choice that is missing, negative or not a number leaves the player's current one.
    presence = Presence{json_number<uint8_t>(me.get("presence"), static_cast<uint8_t>(presence))};
    messages_from = MessagesFrom{json_number<uint8_t>(me.get("messages_from"), static_cast<uint8_t>(messages_from))};
    if (me.has("invites")) invites = me.get("invites").as_bool(true);
    // Without this object the three values of the limit stay as they were.
    if (const json::Value& limit = me.get("xp_limit"); limit.is_object()) {
        xp_levels_left = json_number<uint8_t>(limit.get("levels_left"), all_xp_levels);
        xp_limit_reached = limit.get("reached").as_bool();
        xp_limit_resets = limit.get("resets").as_uint64();
    }
    status_.apply_time(me.get("now"));
    // Counts the record's own revision as known, so on_revision() does not ask for it again.
    raise_revision(json_number<uint32_t>(me.get("rev")));
}

void Account::apply_reply_me(const PlReply& reply) {
    apply_me(reply.result().get("me"));
}

void Account::request_me() {
    // The token is kept with the request: if the player has signed out or changed accounts by the
    // time the reply comes, the tokens differ and the old record is ignored.
    plas_.get(PlasCall::me, [this, sent_with = plas_.token](const PlReply& reply) {
        if (sent_with == plas_.token) apply_me(reply.result());
    });
}

void Account::on_revision(uint32_t revision) {
    if (revision <= me_rev) return;
    // Raised before the reply is there, so hearing of the same revision again sends no second
    // request: from 4, a first 6 asks and a second 6 returns above.
    raise_revision(revision);
    request_me();
}

// Neither number can fall here, and `account_rev` is never left behind `me_rev`; begin_session()
// puts both back to 0.
void Account::raise_revision(uint32_t revision) {
    me_rev = std::max(me_rev, revision);
    account_rev = std::max(account_rev, me_rev);
}

void Account::post_away() {
    if (!signed_in || plas_.token.empty()) return;
    // No reply handler is given. The client then gets a moment to drain, with a wait shorter than
    // the request's own timeout.
    plas_.post(PlasCall::poll, json::object({{"away", true}}), {}, away_timeout);
    plas_.drain(away_wait);
}

void Account::end_session() {
    // Must come before drop_sign_in(), which clears the token of the session being ended.
    if (!plas_.token.empty()) plas_.post(PlasCall::sign_out, {}, {});
    // Assigns to the AccountState base alone, so the members declared in Account itself keep their
    // values.
    static_cast<AccountState&>(*this) = {};
    drop_sign_in();
}

// Forgets the sign-in without telling the service, and leaves the account's other values as they
// are; end_session() resets those first.
void Account::drop_sign_in() {
    plas_.token.clear();
    forget_saved_sign_in();
    signed_in = false;
    events_.signed_out_event = true;
}

void Account::forget_saved_sign_in() const {
    // An empty token stands for none: pl_resume() gives up when it reads one.
    save_token(session_path, {});
}

void Account::report_failure(const PlReply& reply) {
    events_.pl_text = reply.message();
    events_.pl_error_event = true;
}

}  // namespace brn
