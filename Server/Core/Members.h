// Everything a running server holds, in the order it is built; each member is handed the few others it uses.
#pragma once

#include <random>

#include "Engine/Net/Host.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/FileWriter.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/RecordingFiles.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Base/ServiceState.h"
#include "Server/Core/Dispatch.h"
#include "Server/Core/Heartbeat.h"
#include "Server/Core/JoinGate.h"
#include "Server/Core/MatchOutcome.h"
#include "Server/Core/Presence.h"
#include "Server/Core/Queries.h"
#include "Server/Core/RoomMatches.h"
#include "Server/Lobby/Chat.h"
#include "Server/Lobby/Lobby.h"
#include "Server/Lobby/RoomDesk.h"
#include "Server/Lobby/Social.h"
#include "Server/Maps/MapCache.h"
#include "Server/Moderation/ReportDesk.h"
#include "Server/Moderation/StaffCommands.h"
#include "Server/Moderation/Votes.h"
#include "Server/Packs/PackSender.h"
#include "Server/Packs/PackStore.h"
#include "Server/Plas/PlasLink.h"
#include "Server/Recordings/RecordingIndex.h"
#include "Server/Recordings/RecordingSender.h"
#include "Server/Shop/ShopDesk.h"

namespace brns {

struct Members {
    Members(const ServerOptions& server_options, const Calendar& calendar);

    // Whatever a player or staff member is told is done is on disk before he is told: run just before the host's
    // flush, this sends the answers whose writes have finished since the last tick (or says that the save failed),
    // and hands the writer this tick's changed files, whose answers go out with a later tick.
    void keep_told_changes();
    // Every 20 s of server time: forgets used tickets, saves, prunes old recordings and lets go the accounts that no
    // player uses and whose writes are done. It waits for no write.
    void keep_house();

    ServerOptions options;
    ServerClock clock;
    std::mt19937 random{std::random_device{}()};
    ServiceState service;

    eng::net::Host host;
    Outbox outbox{host};
    FileWriter writer;  // before those whose files it writes, so that it outlives them
    PlasLink plas;
    AccountStore accounts{[this] { return clock.unix_now(); }, writer};
    MapCache maps;
    RecordingIndex recordings{options.recordings_dir, options.recording_days, clock.unix_now};
    // After the index and before the matches: what waits on a closed recording is stored in the index.
    RecordingFiles recording_files;
    PackStore packs;  // after the map cache, whose folders it lays its packs out in
    PackSender pack_sender;
    Peers peers;
    RecordingSender recording_sender{recordings, outbox, peers};
    Lobby lobby{options, clock, outbox, peers};
    RoomDesk room_desk{options, clock, outbox, peers, lobby};
    Chat chat{clock, outbox, peers, lobby, accounts};
    Social social{clock, outbox, peers, lobby, accounts};
    Votes votes{clock, outbox, peers, lobby};
    StaffCommands staff{clock, outbox, peers};
    ReportDesk reports{clock, outbox, peers, accounts, service, staff, writer};
    ShopDesk shop{options, clock, outbox, peers, service, staff, random};

    JoinGate join_gate;
    Queries queries;
    Heartbeat heartbeat;
    Presence presence;
    MatchOutcome match_outcome;
    RoomMatches matches;
    Dispatch dispatch;
};

}  // namespace brns
