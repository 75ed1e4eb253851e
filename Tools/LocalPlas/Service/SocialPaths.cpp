// Friends, mail, whispers, invitations and ID cards. A soldier someone blocks cannot ask him, whisper him or write to
// him; whispers to a soldier who is away become mail.
#include <algorithm>

#include "Common/Rules/Account/Friends.h"
#include "Common/Rules/Account/IdCard.h"
#include "Common/Rules/Account/Mail.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/ClanMarkJson.h"
#include "Common/Rules/JsonValues.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Fields.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

// Longest whisper. The cut is made before the text is tested for emptiness and before the route is
// chosen, so a pushed whisper and one left as mail carry the same words.
constexpr std::size_t max_whisper = 120;
// How long after his last poll a soldier still counts as online. With polled_at 1000 he is online
// up to and including 1045 and no longer at 1046, unless he has a presence row.
constexpr std::uint64_t online_after_poll_seconds = 45;
constexpr std::uint64_t invite_life_seconds = 60;
constexpr std::uint64_t show_nothing = 2;  // "Appear offline"
// Others see that he is on but not where: whereabouts returns before it reads the server, channel
// and room. Values other than this one and show_nothing hide nothing.
constexpr std::uint64_t show_only_on = 1;
// Values of "messages_from", which may_write compares. The larger number is the stricter; any
// other value, 0 included, lets in everyone who is not blocked.
constexpr std::uint64_t friends_only = 2;
constexpr std::uint64_t friends_and_clan = 1;

using proto::FriendState;

std::string code_name_of(const Account& account) {
    return account.doc.get("code_name").as_string();
}

}  // namespace

// Where a soldier is, as far as he lets others see.
Whereabouts Service::whereabouts(const Account& account) {
    Whereabouts where;
    const std::uint64_t shown = account.doc.get("presence").as_uint64();
    // The untouched Whereabouts goes back before any query, so a hidden soldier cannot be told
    // from an absent one. It follows that whisper leaves him mail even while he is playing, and
    // that join_friend finds no server for him.
    if (shown == show_nothing) return where;
    // Two things count as being online: a recent poll, tested here, or a row in presence, tested
    // below. The margin is added to polled_at rather than taken from now(), because unsigned
    // subtraction would wrap if the stored time were the later one.
    Statement polled = db_.prepare("SELECT polled_at FROM accounts WHERE id = ?");
    polled.bind_uint(account.id);
    where.online = polled.step() && polled.uinteger(0) + online_after_poll_seconds >= now();
    // Without a presence row he may still be online through his poll, but his server, channel and
    // room stay as they were made. With one he is online however old the poll is.
    Statement query = db_.prepare("SELECT server, data FROM presence WHERE account = ?");
    query.bind_uint(account.id);
    if (!query.step()) return where;
    where.online = true;
    if (shown == show_only_on) return where;
    eng::json::Value data;
    eng::json::parse(query.text(1), data);
    where.server = query.uinteger(0);
    where.where = data.get("where").as_string();
    where.channel = data.get("channel").as_uint64();
    where.room = data.get("room").as_uint64();
    where.joinable = data.get("joinable").as_bool();
    // A server that cannot be loaded leaves its name unset, while the number from the presence row
    // still stands.
    if (const std::optional<ServerRow> row = load_server(where.server)) {
        where.server_name = row->state.get("name").as_string();
    }
    return where;
}

// A friendship is two rows, one for each side, and this reads the owner's side. After soldier 5
// asks soldier 9, friendship(5, 9) is outgoing and friendship(9, 5) is incoming. No row gives
// nullopt. Blocks are not found here: friend_action keeps them in the "blocks" list of the
// blocker's own account.
std::optional<FriendState> Service::friendship(std::uint64_t owner, std::uint64_t other) {
    Statement query = db_.prepare("SELECT state FROM friendships WHERE owner = ? AND other = ?");
    query.bind_uint(owner).bind_uint(other);
    if (!query.step()) return std::nullopt;
    return static_cast<FriendState>(query.integer(0));
}

// His friends' lists show where he is: each is asked to fetch its list again.
void Service::tell_friends(std::uint64_t account) {
    std::vector<std::uint64_t> friends;
    // The states are stored as the numbers of FriendState. This query and the one in
    // full_of_friends write the friends state as a literal 0, so renumbering that enum would break
    // both without a compile error.
    Statement query = db_.prepare("SELECT owner FROM friendships WHERE other = ? AND state = 0");
    query.bind_uint(account);
    // The owners are collected first, so that push_event does its work when the walk over the rows
    // has ended.
    while (query.step()) {
        friends.push_back(query.uinteger(0));
    }
    for (const std::uint64_t owner : friends) {
        push_event(owner, "friends", eng::json::object({}));
    }
}

// Writes one side of a pair; callers make a second call with the two ids swapped to keep both
// sides in step. The old row is deleted first, so a pair does not gather several rows, and nullopt
// stops after that deletion.
void Service::set_friendship(std::uint64_t owner, std::uint64_t other, std::optional<FriendState> state) {
    db_.prepare("DELETE FROM friendships WHERE owner = ? AND other = ?").bind_uint(owner).bind_uint(other).run();
    if (!state) return;
    db_.prepare("INSERT INTO friendships (owner, other, state) VALUES (?, ?, ?)")
        .bind_uint(owner)
        .bind_uint(other)
        .bind(static_cast<int>(*state))
        .run();
}

eng::json::Value Service::friend_list(const Account& account) {
    proto::FriendList list;
    const auto add = [&](std::uint64_t other_id, FriendState state) {
        // Someone whose account no longer loads is left out of the list; his row stays in the
        // table.
        const std::optional<Account> other = load(other_id);
        if (!other) return;
        proto::Friend entry;
        entry.name = code_name_of(*other);
        entry.state = state;
        entry.xp = static_cast<std::uint32_t>(other->doc.get("xp").as_uint64());
        entry.clan = clan_of(other->id).get("name").as_string();
        // Whereabouts are filled in for friends alone. Someone who has merely asked, been asked or
        // been blocked appears with name, state, XP and clan.
        if (state == FriendState::friends) {
            const Whereabouts where = whereabouts(*other);
            entry.online = where.online;
            entry.where = where.where;
            // Clamped before the narrowing cast: a channel of 256 is shown as 255, where the bare
            // cast would turn it into 0. The room below is treated the same way.
            entry.channel = static_cast<std::uint8_t>(std::min<std::uint64_t>(where.channel, 255));
            entry.room = static_cast<std::uint16_t>(std::min<std::uint64_t>(where.room, 0xFFFF));
            entry.joinable = where.joinable;
            entry.server = where.server;
            entry.server_name = where.server_name;
            Statement seen = db_.prepare("SELECT last_seen FROM accounts WHERE id = ?");
            seen.bind_uint(other->id);
            entry.last_seen = seen.step() ? seen.uinteger(0) : 0;
        }
        list.entries.push_back(std::move(entry));
    };
    Statement query = db_.prepare("SELECT other, state FROM friendships WHERE owner = ? ORDER BY state, other");
    query.bind_uint(account.id);
    // The rows are copied out before add runs, since add makes several queries of its own for
    // every entry. The order of the query, by state and then by id, is the order of the list.
    std::vector<std::pair<std::uint64_t, FriendState>> rows;
    while (query.step())
        rows.emplace_back(query.uinteger(0), static_cast<FriendState>(query.integer(1)));
    for (const auto& [other, state] : rows)
        add(other, state);
    // Blocked soldiers come from the account document, not from friendships, so they follow after
    // the sorted rows.
    for (const eng::json::Value& blocked : account.doc.get("blocks").items)
        add(blocked.as_uint64(), FriendState::blocked);
    return list.to_json();
}

Answer Service::friends(Call& call) {
    return with_body(friend_list(me(call)));
}

// Decides by `mine`, the caller's side of the pair, then writes both sides so that they agree. The
// refusals all come before the first write of their case, so a refused action leaves no half-made
// friendship. The answer carries the whole new list, which spares the caller a second request.
Answer Service::friend_action(Call& call) {
    Account& account = me(call);
    const std::optional<proto::FriendOp> op = parse_friend_op(call.body.get("op").as_string());
    std::optional<Account> other = find_by_name("code_name", call.body.get("code_name").as_string());
    if (!op) return refuse(400, "Ploverkin does not know that.", "bad_request");
    if (!other || other->id == account.id) return refuse(404, "There is no such soldier.", "not_found");
    const std::optional<FriendState> mine = friendship(account.id, other->id);
    const std::string name = code_name_of(*other);
    std::string text;
    switch (*op) {
        case proto::FriendOp::add: {
            // A block in either direction stops the request, so the caller must first unblock a
            // soldier he has blocked himself.
            if (blocks(other->doc, account.id) || blocks(account.doc, other->id)) {
                return refuse(403, name + " takes no requests from you.", "blocked");
            }
            if (mine == FriendState::friends) return refuse(409, name + " is your friend already.", "already");
            // Requests do not count towards the limit, only friendships. Someone one short of it
            // can therefore send several requests, which is why the limit is tested again when one
            // is accepted.
            if (full_of_friends(account.id)) return refuse(409, "You have 100 friends: that is the most.", "too_many");
            // He has already asked the caller, so adding him works as accepting: both rows become
            // friends at once. The friendship takes a place in both lists, so the other soldier's
            // list needs room too.
            if (mine == FriendState::incoming) {
                if (full_of_friends(other->id)) {
                    return refuse(409, name + " has 100 friends: that is the most.", "too_many");
                }
                set_friendship(account.id, other->id, FriendState::friends);
                set_friendship(other->id, account.id, FriendState::friends);
                text = "You and " + name + " are friends now.";
            } else {
                // A request that is already outgoing comes here as well; its two rows are simply
                // written again with the same states.
                set_friendship(account.id, other->id, FriendState::outgoing);
                set_friendship(other->id, account.id, FriendState::incoming);
                text = "You asked " + name + " to be friends.";
            }
            break;
        }
        case proto::FriendOp::accept:
            // An empty `mine` differs from every state, so this also refuses when there is no row
            // at all.
            if (mine != FriendState::incoming) return refuse(409, name + " has not asked you.", "not_asked");
            if (full_of_friends(account.id)) return refuse(409, "You have 100 friends: that is the most.", "too_many");
            if (full_of_friends(other->id))
                return refuse(409, name + " has 100 friends: that is the most.", "too_many");
            set_friendship(account.id, other->id, FriendState::friends);
            set_friendship(other->id, account.id, FriendState::friends);
            text = "You and " + name + " are friends now.";
            break;
        case proto::FriendOp::decline:
        case proto::FriendOp::cancel:
        case proto::FriendOp::remove: {
            // The three operations do the same deletion and differ in the state they may start
            // from: cancelling a request that is incoming is refused, for it must be declined.
            // Both rows go, so the asker's list loses the request as well.
            const FriendState wanted = *op == proto::FriendOp::decline  ? FriendState::incoming
                                       : *op == proto::FriendOp::cancel ? FriendState::outgoing
                                                                        : FriendState::friends;
            if (mine != wanted) return refuse(409, "There is no such friendship or request.", "not_found");
            set_friendship(account.id, other->id, std::nullopt);
            set_friendship(other->id, account.id, std::nullopt);
            break;
        }
        case proto::FriendOp::block:
            // The test keeps an id from standing twice in the list when someone is blocked again.
            if (!blocks(account.doc, other->id)) account.doc["blocks"].push_back(other->id);
            // Blocking also ends a friendship or a request of either direction, so no row is left
            // that could still be accepted.
            set_friendship(account.id, other->id, std::nullopt);
            set_friendship(other->id, account.id, std::nullopt);
            account.changed = true;
            text = "You block " + name + ".";
            break;
        case proto::FriendOp::unblock:
            // Lifts the block and nothing more: the friendship that blocking deleted does not come
            // back, and has to be asked for again.
            std::erase_if(account.doc["blocks"].items,
                          [&](const eng::json::Value& id) { return id.as_uint64() == other->id; });
            account.changed = true;
            break;
    }
    push_event(other->id, "friends", eng::json::object({}));
    eng::json::Value body = friend_list(account);
    body["ok"] = true;
    body["text"] = text;
    // Blocking and unblocking change the account itself.
    if (account.changed) {
        // Friendships are written straight to their own table, so the other operations need no
        // save of the account. A block lives in the account document and would be lost without it.
        save(account);
        body["me"] = me_json(account);
    }
    return with_body(std::move(body));
}

// True at the limit itself, so callers ask before they add one more.
bool Service::full_of_friends(std::uint64_t account) {
    Statement count = db_.prepare("SELECT COUNT(*) FROM friendships WHERE owner = ? AND state = 0");
    count.bind_uint(account);
    return count.step() && count.uinteger(0) >= max_friends;
}

// The unsaved messages that run out first make room; one just unsaved has a whole week again, so it stays.
void Service::trim_unsaved_mail(std::uint64_t account) {
    // The inner query picks the unsaved messages to keep, latest expiry first, and the rest are
    // deleted. With room for three and expiries 10, 20, 30 and 40, the one at 10 goes. When two
    // expire in the same second the higher id stays. Saved messages are neither counted nor
    // deleted.
    db_.prepare(
           "DELETE FROM mail WHERE account = ? AND saved = 0 AND id NOT IN (SELECT id FROM mail WHERE account = ? "
           "AND saved = 0 ORDER BY expires DESC, id DESC LIMIT ?)")
        .bind_uint(account)
        .bind_uint(account)
        .bind_uint(max_unsaved_mail)
        .run();
}

void Service::leave_mail(std::uint64_t account, const std::string& from, const std::string& text, bool system) {
    // The clock is read once, so that the expiry is exactly mail_life_seconds after the time shown
    // on the message.
    const std::uint64_t time = now();
    db_.prepare("INSERT INTO mail (account, sender, time, text, system, expires) VALUES (?, ?, ?, ?, ?, ?)")
        .bind_uint(account)
        .bind(from)
        .bind_uint(time)
        .bind(text.substr(0, proto::max_mail_text))
        .bind(system ? 1 : 0)
        .bind_uint(time + mail_life_seconds)
        .run();
    // Runs after the insert, so the new message is counted and an older one makes room for it.
    trim_unsaved_mail(account);
    push_event(account, "mail", eng::json::object({{"from", from}, {"system", system}}));
}

eng::json::Value Service::mail_box(std::uint64_t account) {
    // Opening the box is also what clears expired mail, so this read writes to the table. A
    // message is gone in the very second it expires. Saved messages are passed over whatever their
    // expiry says.
    db_.prepare("DELETE FROM mail WHERE account = ? AND saved = 0 AND expires <= ?")
        .bind_uint(account)
        .bind_uint(now())
        .run();
    proto::MailBox box;
    box.now = now();
    box.saved_max = static_cast<std::uint16_t>(max_saved_mail);
    box.unsaved_max = static_cast<std::uint16_t>(max_unsaved_mail);
    Statement query = db_.prepare(
        "SELECT id, sender, time, text, read, saved, system, expires FROM mail WHERE account = ? ORDER BY id DESC");
    query.bind_uint(account);
    while (query.step()) {
        proto::Mail item;
        item.id = static_cast<std::uint32_t>(query.uinteger(0));
        item.from = query.text(1);
        item.time = query.uinteger(2);
        item.text = query.text(3);
        item.read = query.integer(4) != 0;
        item.saved = query.integer(5) != 0;
        item.system = query.integer(6) != 0;
        // A saved message is reported with 0 because its time does not run out. The column still
        // holds the old time, which is why unsaving has to write a new one.
        item.expires = item.saved ? 0 : query.uinteger(7);
        box.items.push_back(std::move(item));
    }
    return box.to_json();
}

Answer Service::mail(Call& call) {
    return with_body(mail_box(me(call).id));
}

Answer Service::mail_action(Call& call) {
    const std::uint64_t id = me(call).id;
    const std::optional<proto::MailOp> op = parse_mail_op(call.body.get("op").as_string());
    const std::uint64_t item = call.body.get("id").as_uint64();
    if (!op) return refuse(400, "Ploverkin does not know that.", "bad_request");
    // read_all and erase_read work on the whole box and need no id; every other operation must
    // name a message.
    const bool one = *op != proto::MailOp::read_all && *op != proto::MailOp::erase_read;
    // The lookup by id and account together proves that the message is the caller's. The
    // statements below that go by id alone depend on it, and saving and reporting also read its
    // columns.
    Statement exists = db_.prepare("SELECT saved, sender, text FROM mail WHERE id = ? AND account = ?");
    exists.bind_uint(item).bind_uint(id);
    const bool found = exists.step();
    if (one && !found) return refuse(404, "There is no such message.", "not_found");
    std::string text;
    switch (*op) {
        case proto::MailOp::read: db_.prepare("UPDATE mail SET read = 1 WHERE id = ?").bind_uint(item).run(); break;
        case proto::MailOp::erase: db_.prepare("DELETE FROM mail WHERE id = ?").bind_uint(item).run(); break;
        case proto::MailOp::read_all:
            db_.prepare("UPDATE mail SET read = 1 WHERE account = ?").bind_uint(id).run();
            break;
        case proto::MailOp::erase_read:
            // Saved messages stay even when they have been read.
            db_.prepare("DELETE FROM mail WHERE account = ? AND read = 1 AND saved = 0").bind_uint(id).run();
            break;
        case proto::MailOp::save: {
            Statement count = db_.prepare("SELECT COUNT(*) FROM mail WHERE account = ? AND saved = 1");
            count.bind_uint(id);
            // The count matters only for a message that is not saved yet: saving one a second time
            // succeeds even when the saved box is full.
            if (exists.integer(0) == 0 && count.step() && count.uinteger(0) >= max_saved_mail) {
                return refuse(409, "You keep 50 messages already: delete one first.", "too_many");
            }
            db_.prepare("UPDATE mail SET saved = 1 WHERE id = ?").bind_uint(item).run();
            break;
        }
        case proto::MailOp::unsave:
            // The message gets a new full life from now. Its stored expiry may be long past, and
            // mail_box at the end of this call would then delete it at once.
            db_.prepare("UPDATE mail SET saved = 0, expires = ? WHERE id = ?")
                .bind_uint(call.now + mail_life_seconds)
                .bind_uint(item)
                .run();
            trim_unsaved_mail(id);
            break;
        case proto::MailOp::report:
            // Sender and text are copied into the report, so it can still be read after the
            // message is erased or runs out.
            db_.prepare("INSERT INTO mail_reports (account, mail, sender, text, at) VALUES (?, ?, ?, ?, ?)")
                .bind_uint(id)
                .bind_uint(item)
                .bind(exists.text(1))
                .bind(exists.text(2))
                .bind_uint(call.now)
                .run();
            text = "The message went to Ploverkin's staff.";
            break;
    }
    eng::json::Value body = mail_box(id);
    body["ok"] = true;
    body["text"] = text;
    return with_body(std::move(body));
}

// Whether the sender may reach the receiver, by the receiver's choice of who may write to him.
std::optional<Answer> Service::may_write(const Account& sender, const Account& receiver) {
    const std::string name = code_name_of(receiver);
    if (blocks(receiver.doc, sender.id)) return refuse(403, name + " takes no messages from you.", "blocked");
    const std::uint64_t from = receiver.doc.get("messages_from").as_uint64();
    // The receiver's own row is the one that counts, since it is his choice that is being kept.
    const bool friends = friendship(receiver.id, sender.id) == FriendState::friends;
    const std::string clan = clan_of(receiver.id).get("name").as_string();
    // The test for an empty name is needed: two soldiers without a clan would otherwise match and
    // pass as clanmates.
    const bool clanmates = !clan.empty() && clan == clan_of(sender.id).get("name").as_string();
    // With setting 2 only a friend passes. With setting 1 a friend or a clanmate does, so a
    // clanmate who is no friend is refused under 2 and let in under 1.
    if ((from == friends_only && !friends) || (from == friends_and_clan && !friends && !clanmates)) {
        return refuse(403, name + " takes messages only from friends.", "private");
    }
    return std::nullopt;
}

Answer Service::whisper(Call& call) {
    const Account& account = me(call);
    const std::optional<Account> other = find_by_name("code_name", call.body.get("to").as_string());
    const std::string text = eng::sanitize_text(call.body.get("text").as_string(), max_whisper);
    if (!other || other->id == account.id) return refuse(404, "There is no such soldier.", "not_found");
    if (text.empty()) return refuse(400, "Say something first.", "bad_request");
    // Asked before the routes part, so the receiver's choice holds for mail as well as for a
    // pushed whisper.
    if (std::optional<Answer> refusal = may_write(account, *other)) return *refusal;
    const std::string name = code_name_of(*other);
    eng::json::Value body = eng::json::object({{"ok", true}, {"to", name}});
    if (whereabouts(*other).online) {
        // A pushed whisper is not stored here; the words are kept only on the other route, as
        // ordinary mail that is not marked as system.
        push_event(other->id, "whisper",
                   eng::json::object({{"from", code_name_of(account)},
                                      {"text", text},
                                      {"role", account.doc.get("global_role").as_uint64()}}));
        body["text"] = "";
    } else {
        leave_mail(other->id, code_name_of(account), text, false);
        body["text"] = name + " is away: your words wait in the inbox.";
    }
    return with_body(std::move(body));
}

Answer Service::invite(Call& call) {
    const Account& account = me(call);
    const std::optional<Account> other = find_by_name("code_name", call.body.get("code_name").as_string());
    if (!other || friendship(account.id, other->id) != FriendState::friends) {
        return refuse(404, "Only a friend can be invited that way.", "not_friend");
    }
    const std::optional<ServerRow> server = load_server(call.body.get("server").as_uint64());
    if (!server || server->revoked) return refuse(404, "Ploverkin does not know that server.", "unknown_server");
    // An account without the "invites" member counts as taking invitations.
    if (!other->doc.get("invites").as_bool(true)) return refuse(403, code_name_of(*other) + " takes no invitations.");
    // Only the members of an invitation go on to the friend, each already of its kind and size.
    eng::json::Value data = only_ruled(call.body, player_field_rules(call.path));
    // Set after the filtering, so these three replace whatever the caller may have sent under the
    // same names: the friend sees the true sender and the service's own entry for the server.
    data["from"] = code_name_of(account);
    data["server"] = server_entry(*server);
    data["until"] = call.now + invite_life_seconds;
    push_event(other->id, "room_invite", data);
    return with_body(eng::json::object({{"ok", true}, {"text", "You invited " + code_name_of(*other) + "."}}));
}

// The friend's server and room; the next ticket for that server carries him, and the server takes the player there.
Answer Service::join_friend(Call& call) {
    const Account& account = me(call);
    const std::optional<Account> other = find_by_name("code_name", call.body.get("code_name").as_string());
    if (!other || friendship(account.id, other->id) != FriendState::friends) {
        return refuse(404, "Only a friend can be joined.", "not_friend");
    }
    const Whereabouts where = whereabouts(*other);
    // Server 0 means that no place is known. The friend may be offline, may be online through a
    // poll alone, or may hide where he is; the answer is the same for all of these.
    const std::optional<ServerRow> server = where.server ? load_server(where.server) : std::nullopt;
    if (!server || server->revoked) {
        return with_body(eng::json::object({{"ok", false}, {"text", "That friend is on no server you can join."}}));
    }
    // One intent is kept for an account: joining a second friend replaces the server, friend and
    // expiry of the first, rather than leaving two for the next ticket to choose from.
    db_.prepare(
           "INSERT INTO join_intents (account, server, friend, expires) VALUES (?, ?, ?, ?) ON CONFLICT(account) "
           "DO UPDATE SET server = excluded.server, friend = excluded.friend, expires = excluded.expires")
        .bind_uint(account.id)
        .bind_uint(server->id)
        .bind_uint(other->id)
        .bind_uint(call.now + join_friend_seconds)
        .run();
    // The room is given as 0 when it cannot be joined, while the channel is still told.
    return with_body(eng::json::object({{"ok", true},
                                        {"server", server_entry(*server)},
                                        {"friend", code_name_of(*other)},
                                        {"channel", where.channel},
                                        {"room", where.joinable ? where.room : 0}}));
}

Answer Service::id_card(Call& call) {
    const std::string asked = call.body.get("name").as_string();
    const std::optional<Account> other = find_by_name("code_name", asked);
    proto::IdCard card;
    // An unknown name still gets a card, not a refusal: it carries the name as asked and is not
    // marked found. For a known soldier the stored spelling replaces it below.
    card.code_name = asked;
    if (other) {
        const eng::json::Value& record = other->doc.get("record");
        const eng::json::Value clan = clan_of(other->id);
        // The card follows the same choice of visibility as the friend list, so someone who
        // appears offline shows no room here either.
        const Whereabouts where = whereabouts(*other);
        card.found = true;
        card.code_name = code_name_of(*other);
        card.clan = clan.get("name").as_string();
        card.clan_mark = clan_mark_from_json(clan.get("mark"));
        card.message = record.get("card").as_string();
        card.xp = static_cast<std::uint32_t>(other->doc.get("xp").as_uint64());
        card.name_colour = static_cast<std::uint8_t>(record.get("name_colour").as_uint64());
        card.clan_colour = static_cast<std::uint8_t>(record.get("clan_colour").as_uint64());
        card.online = where.online;
        card.room = static_cast<std::uint16_t>(std::min<std::uint64_t>(where.room, 0xFFFF));
        card.where = where.where;
        card.stats = proto::SoldierStats::from_json(other->doc.get("stats"));
        card.force = static_cast<std::uint8_t>(record.get("force").as_uint64());
        card.loadout = loadout_from_json(record.get("loadout"));
        for (const eng::json::Value& part : record.get("equipped").items) {
            card.parts.push_back(static_cast<std::uint16_t>(std::min<std::uint64_t>(part.as_uint64(), 0xFFFF)));
        }
    }
    return with_body(card.to_json());
}

Answer Service::card_message(Call& call) {
    Account& account = me(call);
    // Text that is empty after cleaning is accepted and clears the message. The rest of the record
    // is left as it was.
    account.doc["record"]["card"] = eng::sanitize_text(call.body.get("text").as_string(), proto::max_card_message);
    account.changed = true;
    save(account);
    return with_body(eng::json::object({{"ok", true}, {"text", "Your card is changed."}, {"me", me_json(account)}}));
}

}  // namespace brn::localplas
