/*
 * A round of snapshots gathers the loaded soldiers into one true state, encodes it for the
 * recording, and builds each player's message from rows encoded beforehand. `outgoing_` carries
 * receivers and buffers from step to step, so the steps must run in order. Shots go out
 * separately, as they happen, and rely on the sight left by the last round.
 */
#include "Server/Match/Snapshots.h"

#include <algorithm>

#include "Server/Match/Announcer.h"
#include "Server/Match/History.h"
#include "Server/Match/MatchState.h"
#include "Server/Match/Sight.h"

namespace brns {

namespace proto = brn::proto;

void Snapshots::send_snapshots() {
    take_buffers();
    put_together();
    hand_out();
}

void Snapshots::take_buffers() {
    outgoing_.clear();
    // The entries point at the match's own soldiers, who must stay where they are in memory until
    // the messages are handed out or taken. A player still loading gets a message too, though he
    // has no row in it.
    for (const Soldier& receiver : match_.present()) {
        if (!receiver.bot) outgoing_.push_back({&receiver, announcer_.message_buffer()});
    }
}

void Snapshots::put_together() {
    // First, since the choice of forms below asks who sees whom at this moment.
    sight_.update_sight();

    proto::Snapshot& truth = truth_;
    truth.tick = match_.tick_count;
    truth.seconds_left = match_.seconds_until(match_.round_ends_at);
    truth.soldiers.clear();
    in_truth_.clear();
    for (Soldier& soldier : match_.present()) {
        if (!soldier.loaded) continue;
        // Filled in step with `truth.soldiers`, so that index i means the same soldier in both; a
        // skip must leave out both.
        in_truth_.push_back(&soldier);
        // Before the row is built, because the row takes its flags from the newest history entry.
        remember_state(match_, soldier);
        truth.soldiers.push_back({soldier.id, soldier.position, soldier.velocity, soldier.yaw, soldier.pitch,
                                  soldier.history.back().flags, soldier.health, soldier.weapons[soldier.slot]});
    }
    proto::encode_snapshot_into(recorded_, truth);

    // Each receiver with a map to hide enemies behind gets his own choice of the rows' forms; the rest the truth.
    const bool withholding = match_.server_map != nullptr;
    if (withholding) encode_forms();
    for (auto& [receiver, message] : outgoing_) {
        if (withholding && !receiver->is_spectator()) {
            put_his_own(*receiver, message);
        } else {
            // Copied, not moved: `recorded_` is still needed for the other receivers and for the
            // recording.
            message.assign(recorded_.begin(), recorded_.end());
        }
    }
}

void Snapshots::hand_out() {
    announcer_.record(recorded_);
    for (auto& [receiver, message] : outgoing_) {
        announcer_.send(*receiver, std::move(message), Delivery::unreliable);
    }
    outgoing_.clear();
}

void Snapshots::take_messages(std::vector<std::pair<uint32_t, eng::Bytes>>& into) {
    for (auto& [receiver, message] : outgoing_) {
        into.emplace_back(receiver->id, std::move(message));
    }
    outgoing_.clear();
}

// Only the rows that a message carries, the first max_soldiers.
void Snapshots::encode_forms() {
    forms_.clear();
    form_starts_.clear();
    const size_t rows = std::min(truth_.soldiers.size(), proto::max_soldiers);
    for (size_t i = 0; i < rows; ++i) {
        const proto::SoldierSnapshot& entry = truth_.soldiers[i];
        const Soldier& soldier = *in_truth_[i];
        // An enemy with 37 health left is told as 100, so a client learns that he lives but not
        // that he is wounded.
        const int health_to_enemies = soldier.alive ? full_health : 0;
        proto::SoldierSnapshot seen = entry;
        seen.health = health_to_enemies;
        // Only the living are ever hidden.
        const proto::SoldierSnapshot hidden = {.soldier = soldier.id,
                                               .flags = brn::SnapshotFlags::alive | brn::SnapshotFlags::hidden,
                                               .health = health_to_enemies};
        // In the order of Form.
        for (const proto::SoldierSnapshot& form : {entry, seen, hidden}) {
            form_starts_.push_back(forms_.size());
            proto::put_snapshot_row(forms_, form);
        }
    }
    // A closing start, so that the last form has an end like the others. Two rows give 2 * 3 + 1 =
    // 7 starts, and 7 / 3 gives the 2 rows back; no rows give 1 start, and 1 / 3 is 0.
    form_starts_.push_back(forms_.size());
}

void Snapshots::put_his_own(const Soldier& receiver, eng::Bytes& message) const {
    proto::begin_snapshot_into(message, truth_, truth_.soldiers.size());
    const size_t rows = form_starts_.size() / form_count;
    for (size_t i = 0; i < rows; ++i) {
        const Soldier& soldier = *in_truth_[i];
        Form form = Form::as_is;
        if (match_.are_enemies(receiver, soldier)) {
            form = sight_.is_visible_to(receiver, soldier) ? Form::seen_by_enemy : Form::hidden_from_enemy;
        }
        // Row 2 as `hidden_from_enemy` is 2 * 3 + 2 = 8: the bytes from start 8 up to start 9.
        const size_t start = i * form_count + static_cast<size_t>(form);
        message.insert(message.end(), forms_.begin() + static_cast<std::ptrdiff_t>(form_starts_[start]),
                       forms_.begin() + static_cast<std::ptrdiff_t>(form_starts_[start + 1]));
    }
}

void Snapshots::relay_shot(const Soldier& shooter, uint16_t weapon, const eng::Vec3& origin, const eng::Vec3& end) {
    const eng::Bytes message = proto::encode_shot({shooter.id, weapon, origin, end});
    announcer_.record(message);
    for (const Soldier& listener : match_.present()) {
        if (listener.bot || listener.id == shooter.id) continue;
        // Within hearing range the shot is told even to an enemy who cannot see the shooter.
        // Beyond it `is_visible_to` decides, which also lets spectators and team mates have it at
        // any distance.
        if (distance(listener.position, shooter.position) <= hearing_range_cm ||
            sight_.is_visible_to(listener, shooter)) {
            announcer_.send(listener, message, Delivery::unreliable);
        }
    }
}

}  // namespace brns
