/*
 * Plays one soldier as a client would, from sign-in to quitting. update drives everything: it
 * pumps the link, passes each message to handle, runs play and chat, and pumps again so that the
 * replies leave in the same call. phase_ ties the parts together: handle moves it on as the server
 * answers, and the other methods look at it before they act. Sales, gifts and capsule turns first
 * fetch an approval over HTTP, then send the request and note it as waiting, and handle settles
 * the count when the answer comes. update does nothing until join has succeeded, nor after quit.
 */
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Movement/Movement.h"
#include "Data/Movement/Stance.h"
#include "Server/Maps/ServerMap.h"

namespace brn::scripted {
namespace {

using eng::Vec3;
using proto::Msg;

// 15.625 ms a step.
constexpr double step_seconds = 1.0 / 64;
constexpr int max_steps_a_pump = 8;  // after a stall he catches up this far and lets the rest go
constexpr float degrees = 3.14159265f / 180;
constexpr float aim_height_cm = 135;  // his chest, above the feet
constexpr double air_shot_seconds = 1.5;
constexpr double stuck_seconds = 0.6;
constexpr float goal_reach_cm = 20;
// The server takes a global line every three seconds at most; a talker waits up to ten.
constexpr double least_chat_gap = 3.2;
constexpr double most_chat_gap = 10;

// What the server says of a sale, gift or turn whose answer from the account service is still to come: not an answer,
// since the real one follows once the service has answered, refused or done.
bool told_to_wait(bool ok, const std::string& text) {
    // The wait is known only by its opening words, so they must match the server's text. Otherwise
    // the interim message would count as a refusal, and the real answer would be taken for that of
    // the next request.
    return !ok && text.starts_with("Ploverkin has not answered yet:");
}

uint16_t state_flags(const MoveState& move, bool alive, bool reloading) {
    uint16_t flags = 0;
    if (alive) flags |= SnapshotFlags::alive;
    if (move.crouched) flags |= SnapshotFlags::crouched;
    if (move.on_ground) flags |= SnapshotFlags::on_ground;
    if (move.on_ladder) flags |= SnapshotFlags::on_ladder;
    if (reloading) flags |= SnapshotFlags::reloading;
    return flags;
}

// Where a spawn index puts a soldier who was not placed: his side's points, or any when his side has none.
Vec3 spawn_place(const brns::ServerMap& map, GameMode mode, Side side, unsigned index, float& yaw) {
    std::vector<const qv::MapSpawn*> points;
    qv::SpawnTeam wanted = qv::SpawnTeam::personal;
    // Modes without sides use the personal points; in the others, any side but blue gets red's.
    if (mode_info(mode).team) wanted = side == Side::blue ? qv::SpawnTeam::blue : qv::SpawnTeam::red;
    for (const qv::MapSpawn& spawn : map.spawns) {
        if (spawn.team == wanted) points.push_back(&spawn);
    }
    if (points.empty()) {
        for (const qv::MapSpawn& spawn : map.spawns)
            points.push_back(&spawn);
    }
    // On a map with no points at all he gets the middle of its bounds, and `yaw` stays as the
    // caller set it.
    if (points.empty()) return (map.bounds.min + map.bounds.max) * 0.5f;
    // The index wraps round: with 3 points, index 7 takes points[1].
    const qv::MapSpawn& chosen = *points[index % points.size()];
    yaw = chosen.yaw;
    return chosen.position;
}

}  // namespace

std::shared_ptr<const brns::ServerMap> MapShelf::get(const std::string& name) {
    // The lock is held through the whole build, so players on several threads who want the same
    // map wait for one build instead of each making their own.
    const std::scoped_lock lock(mutex_);
    auto found = maps_.find(name);
    if (found != maps_.end()) return found->second;
    qv1::data::AssetManager assets;
    std::shared_ptr<const brns::ServerMap> map;
    if (assets.set_client_folder(client_data_)) map = brns::build_server_map(assets, name);
    // A null map is stored too, so a client folder that could not be set is not tried again for
    // that name.
    maps_[name] = map;
    return map;
}

ScriptedPlayer::ScriptedPlayer(std::string plas_url, Credentials credentials, Script script, MapShelf* maps)
    : plas_url_(std::move(plas_url)), credentials_(std::move(credentials)), script_(std::move(script)), maps_(maps) {
    // The name is folded into random_, so players with different names tend to draw different
    // numbers, while the same name draws the same ones on every run. join also hands random_ to
    // the link as the seed of its losses.
    for (const char letter : credentials_.username)
        random_ = random_ * 31 + static_cast<uint8_t>(letter);
}

ScriptedPlayer::~ScriptedPlayer() = default;

bool ScriptedPlayer::join(uint16_t server_port, double now, float loss) {
    if (!sign_in(plas_url_, credentials_, session_, error_)) return false;
    if (!link_.connect(server_port, now, loss, random_)) {
        error_ = "No socket could be opened.";
        return false;
    }
    // From here update does the rest: the hello brings server_info, which handle answers with a
    // ticket, and welcome then puts him in the lobby.
    phase_ = Phase::joining;
    let_in_ = false;
    link_.send(proto::encode_hello({}));
    return true;
}

void ScriptedPlayer::update(double now) {
    if (vanished_ || phase_ == Phase::idle || phase_ == Phase::gone) return;
    link_.pump(now);
    // The phase is looked at again for each message, since handle quits when no ticket is given
    // and the rest of the inbox must then be left alone.
    while (!link_.inbox().empty() && phase_ != Phase::gone) {
        const eng::Bytes message = std::move(link_.inbox().front());
        link_.inbox().pop_front();
        if (on_message) on_message(message);
        handle(message, now);
    }
    // Looked at only once the inbox is empty, so that a refusal the server sent just before
    // closing has set error_ first; the link's own reason serves only when nothing else was said.
    if (link_.closed()) {
        if (error_.empty()) error_ = link_.close_reason();
        phase_ = Phase::gone;
        return;
    }
    if (phase_ == Phase::playing) play(now);
    chat(now);
    link_.pump(now);
}

void ScriptedPlayer::chat(double now) {
    // The comparison leans on the order in which Phase is declared, as do the same tests in the
    // shop methods below.
    if (script_.global_line.empty() || phase_ < Phase::lobby || now < next_chat_at_) return;
    ++lines_said_;
    last_chat_at_ = now;
    link_.send(proto::encode_chat({.scope = proto::ChatScope::global,
                                   .to = "",
                                   .text = script_.global_line + " " + std::to_string(lines_said_)}));
    // One step of a linear congruential generator. Its bits 16 to 30 give 0 to 0x7FFF, which the
    // next line stretches over the 3.2 to 10 second gap: a draw near the middle waits about 6.6
    // seconds.
    random_ = random_ * 1103515245 + 12345;
    next_chat_at_ = now + least_chat_gap + (most_chat_gap - least_chat_gap) * (random_ >> 16 & 0x7FFF) / 0x7FFF;
}

void ScriptedPlayer::leave_match() {
    if (phase_ != Phase::playing && phase_ != Phase::loading) return;
    link_.send(proto::encode_leave_match());
    // He counts himself back in the room without waiting for an answer, so update stops playing at
    // once.
    phase_ = Phase::room;
    alive_ = false;
}

void ScriptedPlayer::leave_room() {
    // phase_ stays as it is until the server answers with left_room, which also clears what he
    // knows of the room.
    link_.send(proto::encode_leave_room());
}

// Rents the weapon for the shortest time on offer. True means only that the request was sent;
// whether the sale went through comes later, in shop_result. It waits for the account service, so
// he does not move or pump the link meanwhile.
bool ScriptedPlayer::rent_weapon(const std::string& code) {
    const WeaponDef* weapon = weapon_by_code(code);
    if (!weapon || !shop_ || phase_ < Phase::lobby || phase_ == Phase::gone) return false;
    const SaleInfo sale = shop_->sale_of(ShopKind::weapon, weapon->id);
    const Offer* shortest = nullptr;
    for (const Offer& offer : sale.offers) {
        // An offer of 0 days is for good and is passed over. Of offers for 0, 30 and 7 days, the
        // last is taken; of two equally short ones, the first.
        if (offer.days != 0 && (!shortest || offer.days < shortest->days)) shortest = &offer;
    }
    if (!sale.on_sale || !sale.listed || !shortest) return false;
    eng::json::Value details;
    details["kind"] = "ware";
    details["ware"] = static_cast<int>(ShopKind::weapon);
    details["item"] = item_key(ShopKind::weapon, weapon->id);
    details["days"] = shortest->days;
    details["amount"] = shortest->price;
    details["currency"] = 0;  // SP
    const std::string approval = approve_sale(plas_url_, session_, server_id_, std::move(details), error_);
    // Without an approval nothing is sent or counted, and error_ holds the service's reason.
    if (approval.empty()) return false;
    // The server is told the offer's place in the list, found by pointer difference: 2 for the
    // 7-day offer in the example above. The price must be the one just approved.
    link_.send(proto::encode_buy({.kind = ShopKind::weapon,
                                  .item = weapon->id,
                                  .offer = static_cast<uint8_t>(shortest - sale.offers.data()),
                                  .approval = approval,
                                  .price = shortest->price}));
    ++dealings_.purchases_asked;
    // Nothing in the answer is used to tell which purchase it belongs to, so the kinds wait here
    // in the order they were sent. An entry must be added for each purchase or gift sent, or later
    // answers are counted under the wrong kind.
    buys_waiting_.push_back(Dealing::base_buy);
    dealings_.rent_days = shortest->days;
    return true;
}

bool ScriptedPlayer::buy_pack_weapon(uint16_t weapon, const std::string& code, uint8_t offer_index,
                                     const Offer& offer) {
    // `offer_index` must be the place of `offer` itself: the approval names the days and price,
    // while the request names the index.
    if (phase_ < Phase::lobby || phase_ == Phase::gone) return false;
    eng::json::Value details;
    details["kind"] = "custom";
    details["item"] = code;
    details["days"] = offer.days;
    details["amount"] = offer.price;
    details["currency"] = 0;  // SP
    const std::string approval = approve_sale(plas_url_, session_, server_id_, std::move(details), error_);
    if (approval.empty()) return false;
    link_.send(proto::encode_buy(
        {.kind = ShopKind::weapon, .item = weapon, .offer = offer_index, .approval = approval, .price = offer.price}));
    ++dealings_.pack_buys_asked;
    buys_waiting_.push_back(Dealing::pack_buy);
    return true;
}

bool ScriptedPlayer::send_pack_gift(uint16_t weapon, const std::string& code, uint8_t offer_index, const Offer& offer,
                                    uint32_t price, const std::string& to) {
    if (phase_ < Phase::lobby || phase_ == Phase::gone) return false;
    eng::json::Value details;
    // The amount comes from `price`, not from offer.price, and the same price and receiver must
    // stand in both the approval and the request.
    details["kind"] = "custom_gift";
    details["item"] = code;
    details["days"] = offer.days;
    details["amount"] = price;
    details["currency"] = 0;  // SP
    details["to"] = to;
    const std::string approval = approve_sale(plas_url_, session_, server_id_, std::move(details), error_);
    if (approval.empty()) return false;
    link_.send(proto::encode_send_gift({.kind = ShopKind::weapon,
                                        .item = weapon,
                                        .offer = offer_index,
                                        .to = to,
                                        .approval = approval,
                                        .price = price}));
    ++dealings_.gifts_asked;
    // Gifts share the queue with purchases because shop_result answers both.
    buys_waiting_.push_back(Dealing::pack_gift);
    return true;
}

bool ScriptedPlayer::turn_capsule(uint16_t machine, uint8_t coins) {
    if (phase_ < Phase::lobby || phase_ == Phase::gone) return false;
    eng::json::Value details;
    details["kind"] = "custom_capsule";
    // Machine 7 becomes "capsule:7".
    details["item"] = "capsule:" + std::to_string(machine);
    details["days"] = 0;
    details["amount"] = coins;
    details["currency"] = 1;  // capsule coins
    const std::string approval = approve_sale(plas_url_, session_, server_id_, std::move(details), error_);
    if (approval.empty()) return false;
    link_.send(proto::encode_request({.op = proto::RequestOp::capsule, .item = machine, .approval = approval}));
    ++dealings_.turns_asked;
    // A plain count is enough here, since capsule_result answers nothing but turns.
    ++turns_waiting_;
    return true;
}

void ScriptedPlayer::sell_back(uint16_t weapon) {
    // Selling needs no approval, so the request goes straight to the server. The phase is not
    // looked at, so the caller must know that he is let in.
    link_.send(proto::encode_request({.op = proto::RequestOp::sell, .item = weapon, .arg = 0}));
    ++dealings_.sales_asked;
    ++sales_waiting_;
}

void ScriptedPlayer::report(const std::string& code_name, ReportReason reason, const std::string& note) {
    link_.send(proto::encode_report({.soldier = 0, .code_name = code_name, .reason = reason, .note = note}));
    ++dealings_.reports_asked;
}

void ScriptedPlayer::invite(const std::string& code_name) {
    link_.send(proto::encode_invite({code_name}));
}

void ScriptedPlayer::quit() {
    // A second call does nothing. The phase is set here because the link does not report as closed
    // an end that he made himself.
    if (phase_ == Phase::idle || phase_ == Phase::gone) return;
    link_.disconnect("Quit");
    phase_ = Phase::gone;
}

// What the latest snapshot holds of that soldier; empty before the first snapshot and when he is
// not in it.
std::optional<proto::SoldierSnapshot> ScriptedPlayer::seen(uint32_t soldier) const {
    if (!snapshot_) return std::nullopt;
    for (const proto::SoldierSnapshot& entry : snapshot_->soldiers) {
        if (entry.soldier == soldier) return entry;
    }
    return std::nullopt;
}

void ScriptedPlayer::handle(const eng::Bytes& message, double now) {
    switch (proto::msg_of(message)) {
        case Msg::server_info: {
            proto::ServerInfo info;
            if (!proto::decode_server_info(message, info)) return;
            // Both are kept for later: the id goes into each approval, and the manifest is echoed
            // back when the manifest message comes.
            server_id_ = info.server_id;
            manifest_ = info.manifest;
            const std::string ticket = take_ticket(plas_url_, session_, info.server_id, error_);
            if (ticket.empty()) {
                // Without a ticket the join cannot go on, so he says goodbye, and error_ keeps the
                // service's reason.
                quit();
                return;
            }
            link_.send(proto::encode_ticket({.ticket = ticket, .password = ""}));
            break;
        }
        // He holds whatever packs the server names: he draws nothing, and what he carries is the server's to know.
        case Msg::manifest: link_.send(proto::encode_packs_ready({.manifest = manifest_})); break;
        case Msg::sell_result: {
            proto::ServiceResult result;
            if (!proto::decode_sell_result(message, result) || told_to_wait(result.ok, result.text)) return;
            ++(result.ok ? dealings_.sales_done : dealings_.sales_refused);
            if (sales_waiting_ != 0) --sales_waiting_;
            break;
        }
        case Msg::welcome:
            phase_ = Phase::lobby;
            // Stays set after he is gone, until the next join, so a player who was once let in can
            // be told from one who never was.
            let_in_ = true;
            if (script_.accept_invites || !script_.global_line.empty())
                link_.send(
                    proto::encode_social_settings({.global_chat = true, .room_invites = script_.accept_invites}));
            link_.send(proto::encode_enter_channel({.channel = script_.channel}));
            // The first line waits three seconds, unless he comes into a room sooner; see
            // room_state.
            next_chat_at_ = now + 3;
            break;
        case Msg::invitation: {
            proto::Invitation invitation;
            if (!script_.accept_invites || !proto::decode_invitation(message, invitation)) return;
            // Once he is in a room or a match, invitations go unanswered.
            if (phase_ != Phase::channel && phase_ != Phase::lobby) return;
            link_.send(proto::encode_invite_answer({.room = invitation.room, .accept = true}));
            break;
        }
        case Msg::error: {
            proto::ServerError refusal;
            // Only the text is kept. A refusal does not change his phase; if the server also
            // closes the link, update sees to that.
            if (proto::decode_error(message, refusal)) error_ = refusal.text;
            break;
        }
        case Msg::shop: {
            ShopConfig shop;
            if (proto::decode_shop(message, shop)) shop_ = std::move(shop);
            break;
        }
        case Msg::shop_result: {
            proto::ShopResult result;
            if (!proto::decode_shop_result(message, result) || told_to_wait(result.ok, result.text)) return;
            // Answers are matched to requests in the order sent: with a pack purchase and then a
            // gift waiting, the first final answer counts for the purchase and the second for the
            // gift. An answer when nothing is waiting counts as a base purchase.
            const Dealing of = buys_waiting_.empty() ? Dealing::base_buy : buys_waiting_.front();
            if (!buys_waiting_.empty()) buys_waiting_.pop_front();
            if (of == Dealing::pack_buy)
                ++(result.ok ? dealings_.pack_buys_done : dealings_.pack_buys_refused);
            else if (of == Dealing::pack_gift)
                ++(result.ok ? dealings_.gifts_done : dealings_.gifts_refused);
            else
                ++(result.ok ? dealings_.purchases_done : dealings_.purchases_refused);
            break;
        }
        case Msg::capsule_result: {
            proto::CapsuleResult result;
            if (!proto::decode_capsule_result(message, result) || told_to_wait(result.ok, result.text)) return;
            ++(result.ok ? dealings_.turns_done : dealings_.turns_refused);
            if (turns_waiting_ != 0) --turns_waiting_;
            break;
        }
        // He asks the staff nothing else, so every staff result answers a report.
        case Msg::staff_result: {
            proto::StaffResult result;
            if (!proto::decode_staff_result(message, result)) return;
            ++(result.ok ? dealings_.reports_done : dealings_.reports_refused);
            break;
        }
        case Msg::channel_entered:
            phase_ = Phase::channel;
            // The maker opens his room as soon as he is in the channel. The others find it by its
            // title, in channel_state or room_info.
            if (script_.make_room) link_.send(proto::encode_create_room(script_.room));
            break;
        case Msg::channel_state: {
            proto::ChannelState state;
            if (script_.make_room || join_sent_ || !proto::decode_channel_state(message, state)) return;
            for (const proto::RoomSummary& room : state.rooms) {
                if (room.title != script_.room.title) continue;
                link_.send(proto::encode_join_room({.room = room.number, .password = "", .watch = false}));
                // Keeps him from asking again each time the channel's state arrives; left_room
                // clears it.
                join_sent_ = true;
                break;
            }
            // When no room has the title he makes it himself. The same flag marks this as done, so
            // the next channel state, which may not list the room yet, does not lead to a second
            // one.
            if (!join_sent_ && script_.make_room_if_missing && phase_ == Phase::channel) {
                link_.send(proto::encode_create_room(script_.room));
                join_sent_ = true;
            }
            break;
        }
        case Msg::room_info: {
            proto::RoomSummary room;
            // This message tells of a single room, so he also finds one that was not in the
            // channel's list when he looked.
            if (script_.make_room || join_sent_ || phase_ != Phase::channel || !proto::decode_room_info(message, room))
                return;
            if (room.title != script_.room.title) return;
            link_.send(proto::encode_join_room({.room = room.number, .password = "", .watch = false}));
            join_sent_ = true;
            break;
        }
        case Msg::room_state: {
            proto::RoomState state;
            if (!proto::decode_room_state(message, state)) return;
            // Someone who has just come into a room says so soon, as soon as the server takes his next line.
            if (phase_ == Phase::channel || phase_ == Phase::lobby)
                next_chat_at_ = std::min(next_chat_at_, std::max(now + 0.5, last_chat_at_ + least_chat_gap));
            on_room_state(state);
            break;
        }
        case Msg::left_room:
            phase_ = Phase::channel;
            room_ = {};
            // With these cleared he can join a room again, get ready and ask for a start, all from
            // the beginning.
            join_sent_ = ready_sent_ = start_sent_ = false;
            alive_ = false;
            break;
        case Msg::match_start: {
            if (!proto::decode_match_start(message, match_)) return;
            soldier_ = match_.soldier;
            // The first player to need a map waits here while it is built. With no shelf or no
            // map, map_ is null: he then stands still and takes every line of sight as clear.
            map_ = maps_ ? maps_->get(match_.settings.map) : nullptr;
            sides_.clear();
            for (const proto::MatchSoldier& soldier : match_.soldiers)
                sides_[soldier.soldier] = soldier.side;
            if (sides_.contains(soldier_)) side_ = sides_[soldier_];
            phase_ = Phase::loading;
            // Sent only after the map is at hand, since the server may begin the match on this
            // word.
            link_.send(proto::encode_loaded());
            break;
        }
        case Msg::match_begins: phase_ = Phase::playing; break;
        case Msg::spawn: {
            proto::SpawnRecord spawn;
            if (!proto::decode_spawn(message, spawn)) return;
            // Kept up to date with every spawn, so that is_enemy also knows soldiers who came
            // after match_start or changed sides.
            sides_[spawn.soldier] = spawn.side;
            if (spawn.soldier == soldier_) on_spawn(spawn, now);
            break;
        }
        case Msg::kill: {
            proto::Kill kill;
            if (proto::decode_kill(message, kill) && kill.victim == soldier_) {
                alive_ = false;
                health_ = 0;
            }
            break;
        }
        case Msg::damage: {
            proto::Damage damage;
            if (!proto::decode_damage(message, damage) || damage.victim != soldier_) return;
            health_ = damage.health;
            if (health_ <= 0) alive_ = false;
            break;
        }
        case Msg::snapshot: {
            proto::Snapshot snapshot;
            if (!proto::decode_snapshot(message, snapshot)) return;
            // A snapshot is taken as a sign that the match runs, but only while loading: a late
            // one after match_over must not pull him out of the room.
            if (phase_ == Phase::loading) phase_ = Phase::playing;
            snapshot_ = std::move(snapshot);
            ++snapshot_count_;
            break;
        }
        case Msg::match_over:
            phase_ = Phase::room;
            alive_ = false;
            // Cleared so that he gets ready, or asks for a start, again for the next match in the
            // same room.
            ready_sent_ = start_sent_ = false;
            break;
        default: break;
    }
}

void ScriptedPlayer::on_room_state(const proto::RoomState& state) {
    room_ = state;
    if (phase_ == Phase::channel || phase_ == Phase::lobby) phase_ = Phase::room;
    // Getting ready and starting make sense only in a room that waits; while a match runs he
    // merely keeps the new state.
    if (phase_ != Phase::room || state.phase != proto::RoomPhase::waiting) return;
    const auto me = std::find_if(state.members.begin(), state.members.end(), [&](const proto::RoomMember& member) {
        // He knows himself by code name, so credentials_.code_name must be the one the account
        // really has, or he neither gets ready nor starts.
        return member.code_name == credentials_.code_name;
    });
    if (me == state.members.end()) return;
    if (!me->host) {
        // Until the server has taken his word, further states still show him as not ready, and
        // ready_sent_ keeps him from sending it again.
        if (!ready_sent_ && me->ready == proto::MemberState::not_ready) {
            link_.send(proto::encode_ready({.ready = true}));
            ready_sent_ = true;
        }
        return;
    }
    const bool all_ready = std::all_of(state.members.begin(), state.members.end(), [](const proto::RoomMember& member) {
        // The host is never asked to be ready, so a host alone counts as all ready. It is
        // start_with that holds him back: at 4, a room of three ready soldiers still waits.
        return member.host || member.ready == proto::MemberState::ready;
    });
    // Someone who came in after his start was asked for makes the server refuse it: he asks again once all are ready.
    if (!all_ready) start_sent_ = false;
    if (!start_sent_ && all_ready && state.members.size() >= script_.start_with) {
        link_.send(proto::encode_start_match());
        // Keeps him from asking again with each state that arrives before the match starts.
        start_sent_ = true;
    }
}

void ScriptedPlayer::on_spawn(const proto::SpawnRecord& spawn, double now) {
    side_ = spawn.side;
    weapons_ = spawn.weapons;
    float yaw = spawn.yaw;
    Vec3 place = spawn.position;
    // A place the server chose is used as it stands; otherwise the index is turned into one of the
    // map's points, which also sets the yaw.
    if (!spawn.placed && map_) place = spawn_place(*map_, match_.settings.mode, spawn.side, spawn.spawn_index, yaw);
    // Starts from a fresh state, so that no speed, crouch or ladder is carried over from his last
    // life.
    move_ = MoveState{};
    move_.position = map_ ? drop_to_ground(params_, map_->solid, place) : place;
    yaw_ = yaw;
    pitch_ = 0;
    alive_ = true;
    health_ = spawn.health;
    // A spawn starts play too, whichever of match_begins, the first snapshot and this comes first.
    phase_ = Phase::playing;
    const WeaponDef* gun = weapon_def(weapons_[primary_index]);
    magazine_ = gun ? gun->magazine : 0;
    reloaded_at_ = 0;
    // Steps are counted from now on; an old time here would make him run the steps he missed.
    next_step_at_ = now;
    stuck_since_ = now;
}

void ScriptedPlayer::play(double now) {
    int steps = 0;
    // Runs the steps that have come due, each at its own time, so his speed does not depend on how
    // often update is called. Eight steps cover 125 ms: after a stall of 100 ms he catches up
    // fully, while after a whole second he runs eight and the line below the loop moves the clock
    // past now.
    while (next_step_at_ <= now && steps++ < max_steps_a_pump) {
        step(next_step_at_);
        next_step_at_ += step_seconds;
    }
    if (next_step_at_ <= now) next_step_at_ = now + step_seconds;
    if (alive_) maybe_fire(now);
}

void ScriptedPlayer::step(double now) {
    if (!alive_) return;
    MoveInput input{.yaw = yaw_, .pitch = pitch_};
    if (goal_) {
        // Height is left out, so a goal above or below him counts as reached once he is within 20
        // cm of it on the flat.
        const Vec3 way{goal_->x - move_.position.x, 0, goal_->z - move_.position.z};
        if (length(way) < goal_reach_cm) {
            goal_.reset();
        } else {
            // Yaw 0 looks along z and 90 along x: for a way of (1, 0, 0), atan2(1, 0) gives 90
            // degrees.
            yaw_ = input.yaw = std::atan2(way.x, way.z) / degrees;
            input.forward = 1;
        }
    } else if (script_.move) {
        input.forward = forward_;
    }
    const Vec3 before = move_.position;
    if (map_) move_soldier(move_, input, static_cast<float>(step_seconds), params_, map_->solid);
    if (script_.move && !goal_) {
        // Against a wall he turns away, as a bored player would, and otherwise looks about as he goes.
        if (length(move_.position - before) > 1) {
            stuck_since_ = now;
        } else if (now - stuck_since_ > stuck_seconds) {
            random_ = random_ * 1103515245 + 12345;
            // The turn is 90 to 269 degrees, so he never keeps nearly the same heading into the
            // wall. Resetting stuck_since_ then gives the new heading its own 0.6 seconds.
            yaw_ += 90 + static_cast<float>((random_ >> 16) % 180);
            stuck_since_ = now;
        }
        yaw_ = std::fmod(yaw_ + script_.turn_degrees_per_second * static_cast<float>(step_seconds), 360.0f);
    }
    const bool reloading = reloaded_at_ > now;
    // Sent unreliably, as a lost state is made good by the next one a sixty-fourth of a second
    // later. The step number grows with each, and shoot uses the latest to say at which step he
    // fired.
    link_.send(proto::encode_soldier_state({.step = ++step_number_,
                                            .position = move_.position,
                                            .velocity = move_.velocity,
                                            .yaw = yaw_,
                                            .pitch = pitch_,
                                            .flags = state_flags(move_, alive_, reloading),
                                            .slot = primary_index,
                                            .buttons = 0}),
               false);
}

Vec3 ScriptedPlayer::eye() const {
    return move_.position + Vec3{0, eye_height(params_, state_flags(move_, alive_, false)), 0};
}

bool ScriptedPlayer::line_clear(const Vec3& from, const Vec3& to) const {
    // Sight is tested against map_->opaque, while walking uses map_->solid.
    return !map_ || !map_->opaque.raycast(from, to).blocked();
}

// A living enemy whom the server lets him see.
bool ScriptedPlayer::is_enemy(const proto::SoldierSnapshot& entry) const {
    if (entry.soldier == soldier_ || !(entry.flags & SnapshotFlags::alive) || (entry.flags & SnapshotFlags::hidden))
        return false;
    // Without sides, every other living soldier he can see is an enemy.
    if (!mode_info(match_.settings.mode).team) return true;
    const auto side = sides_.find(entry.soldier);
    // A soldier whose side is not known, or is not one of the teams, is left alone.
    return side != sides_.end() && is_team(side->second) && side->second != side_;
}

void ScriptedPlayer::maybe_fire(double now) {
    // fire_wanted_ asks for a single shot: it works without script_.fire and needs no target, but
    // still waits for the gun's rate and any reload.
    if (!script_.fire && !fire_wanted_) return;
    if (now < next_shot_at_ || now < reloaded_at_) return;
    const WeaponDef* gun = weapon_def(weapons_[primary_index]);
    if (!gun) return;
    if (magazine_ <= 0) {
        // The magazine is filled at once, but reloaded_at_ holds back fire until the reload is
        // over, and step sends the reloading flag for as long.
        reloaded_at_ = now + gun->reload;
        magazine_ = gun->magazine;
        return;
    }
    bool target_in_sight = false;
    if (snapshot_) {
        for (const proto::SoldierSnapshot& entry : snapshot_->soldiers) {
            if (is_enemy(entry) && line_clear(eye(), entry.position + Vec3{0, aim_height_cm, 0}))
                target_in_sight = true;
        }
    }
    // With nobody in sight he still fires now and then, 1.5 seconds or more after his last shot of
    // any kind.
    if (!fire_wanted_ && !target_in_sight && now < next_air_shot_at_) return;
    shoot(now);
    fire_wanted_ = false;
    magazine_ -= 1;
    // At 600 rounds a minute the next shot may come 0.1 seconds later. The floor of 1 keeps an rpm
    // of zero from dividing by zero.
    next_shot_at_ = now + 60.0 / std::max(gun->rpm, 1.0f);
    next_air_shot_at_ = now + air_shot_seconds;
}

void ScriptedPlayer::shoot(double) {
    const WeaponDef* gun = weapon_def(weapons_[primary_index]);
    const Vec3 from = eye();
    proto::Shoot shot{.step = step_number_, .weapon = weapons_[primary_index], .origin = from};
    // The nearest enemy in plain sight, in a mode with sides; everyone else in one without.
    const proto::SoldierSnapshot* target = nullptr;
    // Starting from the gun's range rules out everyone beyond it, and each closer enemy in clear
    // sight then lowers the limit.
    float nearest = gun ? gun->range : 0;
    if (snapshot_) {
        for (const proto::SoldierSnapshot& entry : snapshot_->soldiers) {
            if (!is_enemy(entry)) continue;
            const float far = length(entry.position - move_.position);
            if (far < nearest && line_clear(from, entry.position + Vec3{0, aim_height_cm, 0})) {
                nearest = far;
                target = &entry;
            }
        }
    }
    if (target) {
        const Vec3 point = target->position + Vec3{0, aim_height_cm, 0};
        shot.direction = normalize(point - from);
        shot.end = point;
        // The claim carries the tick of the snapshot he aimed by, since the target may have moved
        // on by the time the shot arrives.
        shot.claims.push_back(
            {.soldier = target->soldier, .zone = HitZone::chest, .point = point, .tick = snapshot_->tick});
        const Vec3 flat{shot.direction.x, 0, shot.direction.z};
        // He turns to face his target, which his next state shows. Straight up or down there is no
        // heading to take, so the yaw stays.
        if (length(flat) > 0) yaw_ = std::atan2(flat.x, flat.z) / degrees;
    } else {
        // With no target the shot goes straight up for 50 metres and claims no hit.
        shot.direction = {0, 1, 0};
        shot.end = from + Vec3{0, 5000, 0};
    }
    ++shots_;
    link_.send(proto::encode_shoot(shot));
}

}  // namespace brn::scripted
