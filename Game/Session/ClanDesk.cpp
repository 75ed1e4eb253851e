// Every change is a post to "/v1/clan", whose answer carries the new state.
#include "Game/Session/ClanDesk.h"

#include "Common/Rules/ClanMarkJson.h"
#include "Engine/Core/JsonObject.h"
#include "Game/Session/Account.h"
#include "Game/Session/ReplyNotice.h"

namespace brn {

namespace json = eng::json;

// Fetches and changes both end in apply_clan_state(), which replaces `clan` and keeps the
// invitations in step with it. Each change builds a JSON body whose "op" names it and goes out
// through clan_post(). Nothing held here changes before the reply, save that answering an
// invitation removes it. The list of clans stands apart, and is replaced only by a reply that
// succeeded.
void ClanDesk::request_clan() {
    if (account_.signed_in)
        plas_.get(PlasCall::clan, [this](const PlReply& reply) { apply_clan_state(reply.result()); });
}

void ClanDesk::browse_clans() {
    plas_.get(PlasCall::clans, [this](const PlReply& reply) {
        if (reply.succeeded()) clans = proto::read_clan_listings(reply.json);
    });
}

void ClanDesk::found_clan(const std::string& name, const std::string& text, const ClanMark& mark) {
    clan_post(json::object({{"op", "create"}, {"name", name}, {"text", text}, {"mark", clan_mark_to_json(mark)}}));
}

void ClanDesk::clan_action(proto::ClanOp op, const std::string& code_name, const std::string& text) {
    clan_post(json::object({{"op", clan_op_name(op)}, {"code_name", code_name}, {"text", text}}));
}

void ClanDesk::clan_invite(const std::string& code_name) {
    clan_post(json::object({{"op", "invite"}, {"code_name", code_name}}));
}

void ClanDesk::answer_clan_invite(const std::string& clan_name, bool accept) {
    // The caller's text may lie in the invitation that is removed.
    const std::string name = clan_name;  // NOLINT(performance-unnecessary-copy-initialization)
    // The invitation leaves the list at once, whichever way it is answered and before the service
    // has replied.
    remove_invites_of(name);
    clan_post(json::object({{"op", "answer"}, {"clan", name}, {"accept", accept}}));
}

void ClanDesk::clan_kick(const std::string& code_name) {
    clan_post(json::object({{"op", "kick"}, {"code_name", code_name}}));
}

void ClanDesk::set_clan_mark(const ClanMark& mark) {
    clan_post(json::object({{"op", "mark"}, {"mark", clan_mark_to_json(mark)}}));
}

void ClanDesk::leave_clan() {
    clan_post(json::object({{"op", "leave"}}));
}

void ClanDesk::add_invite(proto::ClanInvite invite) {
    // A newer invitation from the same clan replaces the older and goes to the back, so the list
    // stays at one a clan, oldest first.
    remove_invites_of(invite.clan);
    clan_invites.push_back(std::move(invite));
}

void ClanDesk::clan_post(const json::Value& body) {
    plas_.pl_post(PlasCall::clan_action, body, [this](const PlReply& reply) {
        // The test is whether a state came, not whether the post succeeded.
        apply_clan_state(reply.result().get("state"));
        notify_of(reply, events_);
        if (reply.succeeded()) account_.request_me();
    });
}

void ClanDesk::apply_clan_state(const json::Value& state) {
    // Anything but an object leaves the last state standing, so `clan` never becomes absent again
    // here.
    if (!state.is_object()) return;
    std::optional<proto::ClanInvite> invite;
    clan = proto::ClanState::from_json(state, &invite);
    // The order matters: a member's old invitations are dropped first, and one that came with this
    // very state is added after that.
    if (clan->member) clan_invites.clear();
    if (invite) add_invite(std::move(*invite));
}

void ClanDesk::remove_invites_of(const std::string& clan_name) {
    std::erase_if(clan_invites, [&](const proto::ClanInvite& invite) { return invite.clan == clan_name; });
}

}  // namespace brn
