// How a match speaks to its players and to its recording.
#pragma once

#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/SpecialPoints.h"

namespace brns {

class MatchHost;
class Recorder;
struct MatchState;
struct Soldier;

enum class Delivery : uint8_t { reliable, unreliable };

class Announcer {
public:
    Announcer(MatchState& match, MatchHost& host, Recorder& recorder)
        : match_(match), host_(host), recorder_(recorder) {}

    // Not recorded. A bot gets nothing.
    void send(const Soldier& to, eng::ByteSpan message, Delivery delivery = Delivery::reliable);
    // A message made for him alone is handed over rather than copied.
    void send(const Soldier& to, eng::Bytes&& message, Delivery delivery = Delivery::reliable);
    // Reliably, to every player who is still here but `except`, and into the recording.
    void broadcast(eng::ByteSpan message, uint32_t except = 0);
    // An empty buffer for a message that is then handed over to send.
    eng::Bytes message_buffer();
    void record(eng::ByteSpan message);

    void send_scores();
    // Some events also count as a mission done by their soldier.
    void send_mode_event(const brn::proto::ModeEvent& event);
    // Pays for a feat and tells him so.
    void send_special_points(Soldier& soldier, brn::SpecialTask task);

private:
    MatchState& match_;
    MatchHost& host_;
    Recorder& recorder_;
};

std::vector<brn::proto::ScoreRow> score_rows(const MatchState& match);

}  // namespace brns
