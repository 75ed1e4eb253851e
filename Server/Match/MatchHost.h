// All that a match needs of the server around it. The server has one host for each match; a test has its own.
// No call may destroy the match or call back into it. A peer or an account that is gone is simply passed over.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/Horror.h"
#include "Engine/Core/Json.h"
#include "Server/Match/RecordingInfo.h"

namespace brns {

struct ServerMap;

// What the account service is told at the end, and what is needed to hand out its answer.
struct MatchReport {
    uint64_t id = 0;  // the body's "match_id"
    eng::json::Value body;
    uint32_t match = 0;                    // the server's own number for it
    std::map<uint64_t, uint32_t> players;  // from account to connection, leavers too
};

class RecordingFiles;

// What the server keeps of a match: its entry in the recordings index and its report. It outlives every match, since
// the last of them wait for the recording's file to be closed, which is done off the tick.
class MatchArchive {
public:
    virtual ~MatchArchive() = default;

    virtual RecordingFiles& recording_files() = 0;
    virtual void put_recording(const RecordingInfo& info) = 0;
    virtual void send_report(MatchReport report) = 0;
};

class MatchHost {
public:
    virtual ~MatchHost() = default;

    // Never called for a bot.
    virtual void send(uint32_t peer, eng::ByteSpan message, bool reliable) = 0;
    // The same with a message that the match has no more use for, which a host may keep rather than copy.
    virtual void send_owned(uint32_t peer, eng::Bytes message, bool reliable) { send(peer, message, reliable); }
    // An empty buffer to write a message in for send_owned; a host that keeps the buffers of messages it has sent
    // hands one back with its room.
    virtual eng::Bytes message_buffer() { return {}; }

    // The calendar, in seconds since 1970.
    virtual uint64_t unix_seconds() = 0;

    // As `MapCache::get`: asked on every tick until it answers. Without map data no map ever comes.
    virtual std::shared_ptr<const ServerMap> find_map(const std::string& name) = 0;
    virtual bool has_map_data() = 0;

    // Loading is over: the room and every member still in its match are now playing.
    virtual void play_began() = 0;
    virtual void set_member_state(uint32_t peer, brn::proto::MemberState state) = 0;

    // Takes one such item from the peer's account and answers how many are left; none when he has none.
    virtual std::optional<uint16_t> take_horror_item(uint32_t peer, brn::HorrorItemType item) = 0;

    // The id of the account's clan when that clan has this name; else 0.
    virtual uint64_t clan_id(uint64_t account, const std::string& clan_name) = 0;

    // Called from the match's destructor too; what it gives outlives the match.
    virtual MatchArchive& archive() = 0;

    // Files a cheating report with no reporter on the peer's account. False when he is gone or has no account, or
    // when the book is full of open reports.
    virtual bool add_report(uint32_t peer, const std::string& note, uint32_t match) = 0;
    virtual void notify_staff(const std::string& text) = 0;
};

}  // namespace brns
