// What each player is told of the others: their states twenty times a second, and their shots. The recording gets the
// whole truth; a player gets only what Sight allows him.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Common/Protocol/MatchEvents.h"

namespace brns {

class Announcer;
class Sight;
struct MatchState;
struct Soldier;

class Snapshots {
public:
    Snapshots(MatchState& match, Announcer& announcer, Sight& sight)
        : match_(match), announcer_(announcer), sight_(sight) {}

    void send_snapshots();
    // The same in three steps, for a server that puts many matches' snapshots together at once. Only the middle one
    // may run on another thread: it reads and writes this match alone and calls nobody, so the matches' middle steps
    // can run side by side; the first and the last speak to the host.
    void take_buffers();  // one for each receiver, as the host gives them
    void put_together();  // the sight, the truth for the recording and each receiver's own message
    void hand_out();      // records the truth and sends each receiver his, in the order of the match's soldiers
    // Between the last two, for a server that sends many matches' snapshots itself: each receiver's id and message,
    // appended in the order of hand_out, which then sends none of them.
    void take_messages(std::vector<std::pair<uint32_t, eng::Bytes>>& into);
    void relay_shot(const Soldier& shooter, uint16_t weapon, const eng::Vec3& origin, const eng::Vec3& end);

private:
    // The forms in which a receiver may be told of a soldier: as he is, as an enemy who sees him (his health only
    // whether he lives), and as an enemy who does not.
    enum class Form : uint8_t { as_is, seen_by_enemy, hidden_from_enemy };
    static constexpr size_t form_count = 3;

    void encode_forms();
    void put_his_own(const Soldier& receiver, eng::Bytes& message) const;

    MatchState& match_;
    Announcer& announcer_;
    Sight& sight_;
    struct Outgoing {
        const Soldier* receiver;
        eng::Bytes message;
    };
    std::vector<Outgoing> outgoing_;  // between the steps: each player and his message, in the order they are sent
    std::vector<const Soldier*> in_truth_;  // whom each entry of the whole truth is of, in its order
    // Kept from one round of snapshots to the next with their room, as the match sends them twenty times a second.
    brn::proto::Snapshot truth_;
    eng::Bytes recorded_;
    // Every form of each row that a message carries, encoded once for all receivers: form f of row i is the bytes
    // from form_starts_[i * form_count + f] to the next start.
    eng::Bytes forms_;
    std::vector<size_t> form_starts_;
};

}  // namespace brns
