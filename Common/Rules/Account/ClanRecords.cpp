// The JSON forms of clans.
#include "Common/Rules/Account/ClanRecords.h"

#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/JsonFields.h"

namespace brn::proto {
namespace {

using eng::json::Value;

// Converts clan listings, invitations and a player's own clan state to JSON and back. Each record
// is described once by a generic lambda that takes the io object and the record, and
// read_json_fields and write_json_fields run that same lambda in either direction. Lambdas build
// on one another: the public part is used by both the listing and the state, and lists name the
// lambda of their element. The keys are therefore the format, and renaming one changes reading and
// writing together.
constexpr size_t max_founded = 16;
constexpr size_t max_log_text = 96;

// What the list of clans and a member's own clan both tell.
constexpr auto public_fields = [](auto& io, auto& clan) {
    io.text("name", clan.name, max_clan_name);
    io.text("founded", clan.founded, max_founded);
    io.text("notice", clan.notice, max_clan_notice);
    io.field("open", clan.open);
    io.convert("mark", clan.mark, clan_mark_from_json, clan_mark_to_json);
    io.field("wins", clan.wins);
    io.field("losses", clan.losses);
    io.field("draws", clan.draws);
    io.field("points", clan.points);
    io.field("rank", clan.rank);
};

constexpr auto listing_fields = [](auto& io, auto& clan) {
    public_fields(io, clan);
    io.text("owner", clan.owner, max_code_name);
    // A number here, while the state uses the same key for the list of members itself; the two
    // forms cannot be read with each other's lambda.
    io.field("members", clan.members);
    io.field("online", clan.online);
};

// The C++ side is a bare vector, but the JSON is an object that holds the array under "clans".
constexpr auto listings_fields = [](auto& io, auto& clans) { io.list("clans", clans, listing_fields); };

constexpr auto invite_fields = [](auto& io, auto& invite) {
    io.text("clan", invite.clan, max_clan_name);
    io.text("from", invite.from, max_code_name);
    io.convert("mark", invite.mark, clan_mark_from_json, clan_mark_to_json);
    io.field("members", invite.members);
};

constexpr auto member_fields = [](auto& io, auto& member) {
    io.text("name", member.name, max_code_name);
    io.field("xp", member.xp);
    io.field("online", member.online);
    io.field("rank", member.rank);
    io.field("joined", member.joined);
};

constexpr auto applicant_fields = [](auto& io, auto& applicant) {
    io.text("name", applicant.name, max_code_name);
    io.field("xp", applicant.xp);
    io.field("time", applicant.time);
    io.field("online", applicant.online);
};

constexpr auto log_fields = [](auto& io, auto& line) {
    io.field("time", line.time);
    io.text("text", line.text, max_log_text);
};

constexpr auto state_fields = [](auto& io, auto& clan) {
    // Has to come first, as the return below depends on it: when reading, clan.member has its
    // value only after this call.
    io.field("member", clan.member);
    io.text("applied", clan.applied, max_clan_name);
    // For someone without a clan the record ends here. Writing leaves the other keys out, and
    // reading leaves those fields at their defaults even if the JSON has them. applied stands
    // above because it concerns a player who is not yet a member.
    if (!clan.member) return;
    public_fields(io, clan);
    io.text("master", clan.master, max_code_name);
    io.list("members", clan.members, member_fields);
    // The player's own rank needs its own key, since public_fields has already used "rank" for the
    // clan's.
    io.field("my_rank", clan.my_rank);
    io.list("applicants", clan.applicants, applicant_fields);
    io.list("log", clan.log, log_fields);
};

}  // namespace

std::vector<ClanListing> read_clan_listings(const Value& value) {
    return read_json_fields<std::vector<ClanListing>>(value, listings_fields);
}

Value write_clan_listings(const std::vector<ClanListing>& clans) {
    return write_json_fields(clans, listings_fields);
}

ClanInvite ClanInvite::from_json(const Value& value) {
    return read_json_fields<ClanInvite>(value, invite_fields);
}

Value ClanInvite::to_json() const {
    return write_json_fields(*this, invite_fields);
}

// The invitation is handed out beside the state, as ClanState has no place for it. *invite is set
// only if the caller passed a pointer, the player is in no clan and "invite" is an object;
// otherwise it keeps its earlier value, so the caller should start with an empty optional.
ClanState ClanState::from_json(const Value& value, std::optional<ClanInvite>* invite) {
    auto state = read_json_fields<ClanState>(value, state_fields);
    const Value& invitation = value.get("invite");
    if (invite && !state.member && invitation.is_object()) *invite = ClanInvite::from_json(invitation);
    return state;
}

// Writes no "invite" key, so a state that is written and read back brings no invitation; whoever
// sends one has to add that key to the result.
Value ClanState::to_json() const {
    return write_json_fields(*this, state_fields);
}

}  // namespace brn::proto
