// The matches of the lobby's rooms: starting one, ticking them, handing them their messages, and the room's way back
// to waiting. Each match sees the server through a host of its own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Base/ServiceState.h"
#include "Server/Base/SideBySide.h"
#include "Server/Match/Match.h"
#include "Server/Match/MatchHost.h"

namespace brns {

class Lobby;
class MapCache;
class MatchOutcome;
class PackStore;
class PlasLink;
class RecordingFiles;
class RecordingIndex;
class ReportDesk;
struct Room;

class RoomMatches {
public:
    RoomMatches(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby,
                MapCache& maps, PlasLink& plas, MatchOutcome& outcome, const PackStore& packs,
                const ServiceState& service, RecordingIndex& recordings, RecordingFiles& recording_files,
                ReportDesk& reports);
    ~RoomMatches();

    Match* find(uint16_t room);
    // The room is waiting and its checks have passed.
    void start_room_match(Room& room, const std::string& map);
    // Chooses the map for the room's game type, channel and what this server plays, then starts the match. The reason
    // to tell the host when no map plays it, else empty.
    std::string start_on_chosen_map(Room& room);
    // Once a tick: matches that are over are destroyed and their rooms return to waiting.
    void tick();
    // Ends the room's match, if it has one, without a report and returns the room to waiting; false when there is no
    // such room.
    bool end(uint16_t room);
    // At the end of service: no room is told.
    void end_all();

    Entrant entrant_of(const Peer& peer, const Room& room) const;
    // A member who came into the room while its match runs is handed to the match, which becomes his latest.
    void join_in_progress(Room& room, Peer& peer);

private:
    class Archive;
    class Host;

    void room_after_match(uint16_t number);
    static size_t snapshot_helpers(int32_t asked);
    // The snapshots that the matches ticked so far left waiting are put together side by side, then sent match by
    // match in the order of the ticks, each followed by its scores.
    void hand_out_waiting();

    const ServerOptions& options_;
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    Lobby& lobby_;
    MapCache& maps_;
    PlasLink& plas_;
    MatchOutcome& outcome_;
    const PackStore& packs_;
    const ServiceState& service_;
    RecordingIndex& recordings_;
    RecordingFiles& recording_files_;
    ReportDesk& reports_;
    std::unique_ptr<Archive> archive_;
    // The host first, so that it outlives the match, which calls it from its destructor.
    struct Hosted {
        std::unique_ptr<Host> host;
        std::unique_ptr<Match> match;
    };
    std::map<uint16_t, Hosted> matches_;
    SideBySide side_by_side_;
    std::vector<Match*> waiting_;                                     // in the order they were ticked
    std::vector<std::pair<uint32_t, eng::Bytes>> snapshot_messages_;  // the waiting matches', kept for its room
    bool handing_out_ = false;
};

}  // namespace brns
