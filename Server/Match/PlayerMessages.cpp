/*
 * Takes each message from a client, decodes it and passes it to the part of the match that handles
 * it. Messages that may matter to the dead or between rounds are sorted out first; all others need
 * a living sender and a running round. A message that fails to decode is dropped without a reply.
 * Soldier states are the most frequent input: they set the position, view and buttons that the
 * other checks here and elsewhere work from.
 */
#include "Server/Match/PlayerMessages.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/SocialMessages.h"
#include "Common/Rules/Radio.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/GroundWeapons.h"
#include "Server/Match/HitCheck.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/Modes/ModeRules.h"
#include "Server/Match/Roster.h"

namespace brns {
namespace {

namespace proto = brn::proto;
using proto::Msg;

constexpr float max_level_speed = 1600;
constexpr double view_history_seconds = 1;
constexpr float spray_reach_cm = 270;

// Turns a decoder's true or false into an optional, so that callers cannot use a record that
// failed to decode.
template <class Record>
std::optional<Record> read(bool (*decode)(eng::ByteSpan, Record&), eng::ByteSpan message) {
    Record record;
    if (!decode(message, record)) return std::nullopt;
    return record;
}

// Such a move is only counted, never refused: lag does the same to an honest player now and then.
bool is_impossible_move(const MatchState& match, const Soldier& soldier, const eng::Vec3& to) {
    constexpr double longest_gap_seconds = 1;
    constexpr double snatch_grace_seconds = 1;
    constexpr float speed_allowance = 1.6f;
    constexpr float slack_cm = 250;

    // A spawn or a snatch moves the soldier on the server, so his next report may lie far from the
    // stored position through no doing of his own.
    const bool moved_by_server = match.just_spawned(soldier) || match.now - soldier.snatched_at < snatch_grace_seconds;
    // Before the first accepted move there is no time to measure from.
    if (!soldier.alive || soldier.last_move_at <= 0 || moved_by_server) return false;
    // The gap is capped, so a long silence does not buy distance. After 0.1 seconds 506 cm are
    // allowed, after 1 second or more 2810 cm.
    const auto seconds = static_cast<float>(std::min(match.now - soldier.last_move_at, longest_gap_seconds));
    return distance(soldier.position, to) > seconds * max_level_speed * speed_allowance + slack_cm;
}

}  // namespace

void PlayerMessages::on_message(Soldier& sender, eng::ByteSpan message) {
    switch (proto::msg_of(message)) {
        case Msg::loaded: roster.on_loaded(sender); break;
        case Msg::leave_match:
            // The roster lets him go first, and only then does the host hear that he is not ready.
            roster.leave(sender, true);
            host.set_member_state(sender.id, proto::MemberState::not_ready);
            break;
        case Msg::soldier_state:
            if (const auto state = read(proto::decode_soldier_state, message)) on_soldier_state(sender, *state);
            break;
        case Msg::shoot:
            // The grenade of a dead man still bursts.
            if (!match.is_playing()) break;
            // Only a running round is asked for here; whether the sender lives is left to the hit
            // check.
            if (const auto shoot = read(proto::decode_shoot, message)) hit_check.check_hits(sender, *shoot);
            break;
        case Msg::throw_grenade:
            if (const auto thrown = read(proto::decode_throw, message)) on_throw(sender, *thrown);
            break;
        case Msg::radio:
            if (const auto call = read(proto::decode_radio, message)) on_radio(sender, *call);
            break;
        case Msg::undead_class:
            if (const auto choice = read(proto::decode_undead_class, message)) {
                rules.choose_undead_class(sender, choice->kind);
            }
            break;
        default:
            // Everything not listed above passes this gate, so an action added to on_action is
            // covered by it, while one added to this switch has to make its own checks.
            if (sender.alive && match.is_playing()) on_action(sender, message);
    }
}

// What only a living soldier can do, while a round runs.
void PlayerMessages::on_action(Soldier& sender, eng::ByteSpan message) {
    switch (proto::msg_of(message)) {
        case Msg::spray:
            if (const auto spray = read(proto::decode_spray, message)) on_spray(sender, *spray);
            break;
        case Msg::drop_weapon:
            if (const auto drop = read(proto::decode_drop_weapon, message)) on_drop_weapon(sender, *drop);
            break;
        case Msg::pick_up_weapon:
            // The undead take no weapons from the ground, just as on_drop_weapon lets them drop
            // none.
            if (sender.is_undead()) break;
            if (const auto carried = read(proto::decode_pick_up_weapon, message)) {
                ground_weapons.pick_up_weapon(sender, *carried);
            }
            break;
        case Msg::undead_skill:
            if (const auto use = read(proto::decode_undead_skill, message)) rules.use_undead_skill(sender, *use);
            break;
        case Msg::use_horror_item:
            if (const auto use = read(proto::decode_use_horror_item, message)) rules.use_horror_item(sender, use->item);
            break;
        case Msg::cannon:
            if (const auto command = read(proto::decode_cannon, message)) rules.on_cannon(sender, *command);
            break;
        default: break;
    }
}

void PlayerMessages::on_soldier_state(Soldier& soldier, const proto::SoldierState& state) {
    // A state that is not a number would poison every sight line, blast and aim that meets him.
    const bool finite = eng::is_finite(state.position) && eng::is_finite(state.velocity) && std::isfinite(state.yaw) &&
                        std::isfinite(state.pitch);
    if (!finite) return;
    // Set even if the state is refused below, so it tells when he was last heard from, while
    // last_move_at tells when a state was last accepted.
    soldier.state_at = match.now;
    // Only the level part is limited, so a fast fall passes. A state beyond the limit is dropped
    // whole, with its view and buttons.
    if (length(flat(state.velocity)) > max_level_speed) return;
    // Has to come before the new time and position are stored, since it measures from the old
    // ones.
    if (is_impossible_move(match, soldier, state.position)) ++soldier.record.impossible_moves;
    soldier.last_move_at = match.now;

    soldier.view_history.push_back({match.now, state.yaw, state.pitch});
    // The entry just added is of age zero, so the loop stops there at the latest and front is
    // never called on an empty list.
    while (match.now - soldier.view_history.front().time > view_history_seconds) {
        soldier.view_history.pop_front();
    }

    soldier.position = state.position;
    soldier.velocity = state.velocity;
    soldier.yaw = state.yaw;
    soldier.pitch = state.pitch;
    soldier.move_flags = state.flags;
    // A slot beyond the loadout becomes the last one, so it can serve as an index.
    soldier.slot = std::min<uint8_t>(state.slot, brn::loadout_size - 1);
    soldier.buttons = state.buttons;
    // Needs the new position and velocity, so it follows their assignment.
    combat.update_fall(soldier);
    // Called with every accepted state, pressed or not, so that letting go is noticed too.
    soldier.hold_use((state.buttons & brn::InputBits::use) != 0, match.now);
}

void PlayerMessages::on_throw(Soldier& thrower, const proto::Throw& thrown) {
    // A throw that the hit check does not accept is not shown to anyone.
    if (!thrower.alive || !hit_check.note_throw(thrower, thrown)) return;
    announcer.broadcast(proto::encode_thrown({thrower.id, thrown.weapon, thrown.position, thrown.velocity}),
                        thrower.id);
}

void PlayerMessages::on_radio(const Soldier& caller, const proto::RadioCall& call) {
    const brn::RadioMenu menu{call.group};
    // The phrase comes from the client, so it is checked against the size of its menu before the
    // text is looked up.
    if (call.phrase >= brn::radio_menu_size(menu)) return;

    const eng::Bytes chat_line = proto::encode_chat_line({
        .scope = proto::ChatScope::team,
        .from = caller.name,
        .side = caller.side,
        .text = std::string("(Radio) ") + brn::radio_message(menu, call.phrase),
    });
    // Both lines are encoded once and then sent to each listener.
    const eng::Bytes radio_line = proto::encode_radio_line({caller.id, call.group, call.phrase});
    for (const Soldier& listener : match.present()) {
        // In team modes only the caller's side hears him; in the others everyone present does.
        if (match.mode_info.team && listener.side != caller.side) continue;
        announcer.send(listener, chat_line);
        announcer.send(listener, radio_line);
    }
    // Recorded once, outside the loop, so the number of listeners does not matter. The chat line
    // is not recorded.
    announcer.record(radio_line);
}

void PlayerMessages::on_spray(Soldier& soldier, const proto::PlaceSpray& spray) {
    // Lengths from 0.5 to 1.5 are taken as a normal that lost some precision, and normalized
    // below. A zero vector fails here, so it never gets that far.
    const bool is_a_normal = std::abs(length(spray.direction) - 1) <= 0.5f;
    const bool in_reach = distance(match.eye_of(soldier), spray.point) <= spray_reach_cm;
    // A soldier with no spray chosen has 0, and one who has already sprayed has to wait until the
    // flag is cleared.
    if (soldier.spray == 0 || soldier.sprayed || !is_a_normal || !in_reach) return;
    soldier.sprayed = true;
    announcer.broadcast(proto::encode_sprayed({soldier.id, soldier.spray, spray.point, normalize(spray.direction)}));
}

void PlayerMessages::on_drop_weapon(Soldier& soldier, const proto::DropWeapon& drop) {
    // Only the slots up to the secondary weapon can be dropped; later ones are ignored.
    if (drop.slot > brn::secondary_index || soldier.is_undead()) return;
    ground_weapons.drop_weapon(soldier, drop.slot, drop.magazine, drop.reserve, soldier.position);
}

}  // namespace brns
