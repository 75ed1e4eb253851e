#include "Server/Match/Snapshots.h"

#include "Server/Match/Announcer.h"
#include "Server/Match/History.h"
#include "Server/Match/MatchState.h"
#include "Server/Match/Sight.h"

namespace brns {

namespace proto = brn::proto;

void Snapshots::send_snapshots() {
    sight_.update_sight();

    proto::Snapshot& truth = truth_;
    truth.tick = match_.tick_count;
    truth.seconds_left = match_.seconds_until(match_.round_ends_at);
    truth.soldiers.clear();
    in_truth_.clear();
    for (Soldier& soldier : match_.present()) {
        if (!soldier.loaded) continue;
        in_truth_.push_back(&soldier);
        remember_state(match_, soldier);
        truth.soldiers.push_back({soldier.id, soldier.position, soldier.velocity, soldier.yaw, soldier.pitch,
                                  soldier.history.back().flags, soldier.health, soldier.weapons[soldier.slot]});
    }
    proto::encode_snapshot_into(recorded_, truth);
    announcer_.record(recorded_);

    proto::Snapshot& his_own = his_own_;
    for (const Soldier& receiver : match_.present()) {
        if (receiver.bot) continue;
        const proto::Snapshot* sent = &truth;
        if (match_.server_map && !receiver.is_spectator()) {
            his_own = truth;
            withhold_from(receiver, his_own);
            sent = &his_own;
        }
        eng::Bytes message = announcer_.message_buffer();
        proto::encode_snapshot_into(message, *sent);
        announcer_.send(receiver, std::move(message), Delivery::unreliable);
    }
}

void Snapshots::withhold_from(const Soldier& receiver, proto::Snapshot& snapshot) const {
    for (size_t i = 0; i < snapshot.soldiers.size(); ++i) {
        proto::SoldierSnapshot& entry = snapshot.soldiers[i];
        const Soldier& soldier = *in_truth_[i];
        if (!match_.are_enemies(receiver, soldier)) continue;
        // Only the living are ever hidden.
        if (!sight_.is_visible_to(receiver, soldier)) {
            entry = {.soldier = soldier.id, .flags = brn::SnapshotFlags::alive | brn::SnapshotFlags::hidden};
        }
        entry.health = soldier.alive ? full_health : 0;
    }
}

void Snapshots::relay_shot(const Soldier& shooter, uint16_t weapon, const eng::Vec3& origin, const eng::Vec3& end) {
    const eng::Bytes message = proto::encode_shot({shooter.id, weapon, origin, end});
    announcer_.record(message);
    for (const Soldier& listener : match_.present()) {
        if (listener.bot || listener.id == shooter.id) continue;
        if (distance(listener.position, shooter.position) <= hearing_range_cm ||
            sight_.is_visible_to(listener, shooter)) {
            announcer_.send(listener, message, Delivery::unreliable);
        }
    }
}

}  // namespace brns
