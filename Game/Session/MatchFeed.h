// The Session's part of a match: its start, the server's messages on their way to the match world, and its result.
// What has no sender here goes out with ServerLink::send_message.
#pragma once

#include <deque>
#include <optional>

#include "Common/Protocol/MatchFlow.h"

namespace brn {

namespace proto {
struct CannonCommand;
struct Shoot;
}  // namespace proto
class ServerLink;
enum class Undead : uint8_t;

// A server's message on its way to the match world, with the moment it arrived (as eng::now_seconds counts).
struct FedMessage {
    eng::Bytes bytes;
    double arrived = 0;
};

class MatchFeed {
public:
    static constexpr size_t max_queued = 4096;

    explicit MatchFeed(ServerLink& link) : link_(link) {}

    std::optional<proto::MatchStart> match_start;  // until the application takes it to load the match
    std::deque<FedMessage> match_queue;            // whole messages; the match world takes them from the front
    std::optional<proto::MatchResult> match_result;
    std::optional<proto::MatchRewards> match_rewards;  // its rows are also merged into match_result

    bool in_match() const { return match_start.has_value(); }

    void match_loaded();
    void leave_match();
    void send_shot(const proto::Shoot& shot, bool reliable = true);
    void send_cannon(const proto::CannonCommand& command, bool reliable = true);
    void send_undead_class(Undead kind);

    // ---- For the Session and its other members

    // A match is loading or running, as far as the Session can tell.
    bool under_way() const { return in_match() || !match_queue.empty(); }
    // A full queue loses its oldest message.
    void enqueue(eng::ByteSpan message, double arrived);
    void on_match_start(proto::MatchStart start);
    void on_match_rewards(proto::MatchRewards rewards);
    void on_left_room();
    void on_disconnected();

private:
    ServerLink& link_;
};

}  // namespace brn
