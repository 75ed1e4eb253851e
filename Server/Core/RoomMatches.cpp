/*
 * Runs the matches of the lobby's rooms, one to a room and found by the room's number. A start
 * gathers the members into entrants and builds a match with its own Host, through which the match
 * reaches the server. Each tick advances the matches and collects those with snapshots waiting;
 * hand_out_waiting puts these together on several threads and sends them. A match that is over is
 * destroyed first, and then room_after_match returns its room to waiting or closes it.
 */
#include "Server/Core/RoomMatches.h"

#include <thread>
#include <vector>

#include "Common/Rules/Modes.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/Host.h"
#include "Server/Accounts/Account.h"
#include "Server/Accounts/AccountRecords.h"
#include "Server/Core/MatchOutcome.h"
#include "Server/Lobby/Lobby.h"
#include "Server/Maps/MapCache.h"
#include "Server/Moderation/ReportDesk.h"
#include "Server/Packs/PackStore.h"
#include "Server/Plas/PlasLink.h"
#include "Server/Recordings/RecordingIndex.h"

namespace brns {

// What is kept of every match; it lives as long as the server's matches do.
class RoomMatches::Archive final : public MatchArchive {
public:
    explicit Archive(RoomMatches& owner) : owner_(owner) {}

    RecordingFiles& recording_files() override { return owner_.recording_files_; }
    void put_recording(const RecordingInfo& info) override { owner_.recordings_.put(info); }

    // The callback holds copies of the match number and the players, and no reference to the match
    // or its room, so the reply may come after both are gone. The MatchOutcome it refers to must
    // still be there.
    void send_report(MatchReport report) override {
        MatchOutcome& outcome = owner_.outcome_;
        owner_.plas_.report(report.id, report.body,
                            [&outcome, match = report.match, players = report.players](const PlasReply& reply) {
                                outcome.on_match_report(match, players, reply);
                            });
    }

private:
    RoomMatches& owner_;
};

// What one room's match sees of the server. Its sends go to the match's own players; whatever else it does may
// reach others or change what the server holds, so the snapshots still waiting from matches ticked before it go out
// first, as they would have without waiting.
class RoomMatches::Host final : public MatchHost {
public:
    // Holds the room's number and not a pointer, since the lobby may drop the room while the match
    // runs. Each use looks the room up again and does nothing if it is gone.
    Host(RoomMatches& owner, uint16_t room) : owner_(owner), room_(room) {}

    void send(uint32_t peer, eng::ByteSpan message, bool reliable) override {
        owner_.outbox_.host().send_copy(peer, message, reliable);
    }
    void send_owned(uint32_t peer, eng::Bytes message, bool reliable) override {
        owner_.outbox_.send(peer, std::move(message), reliable);
    }
    eng::Bytes message_buffer() override { return owner_.outbox_.host().message_buffer(); }
    uint64_t unix_seconds() override { return owner_.clock_.unix_now(); }
    std::shared_ptr<const ServerMap> find_map(const std::string& name) override { return owner_.maps_.get(name); }
    bool has_map_data() override { return owner_.maps_.has_map_data(); }

    void play_began() override {
        owner_.hand_out_waiting();
        Room* room = owner_.lobby_.find_room(room_);
        if (!room) return;
        room->state = brn::proto::RoomPhase::playing;
        // A member who left the match while it loaded is back in the room and stays so.
        for (Room::Member& member : room->members) {
            if (member.state == brn::proto::MemberState::loading) member.state = brn::proto::MemberState::playing;
        }
        owner_.lobby_.send_room_state(*room);
        owner_.lobby_.send_room_info(*room);
    }
    void set_member_state(uint32_t peer, brn::proto::MemberState state) override {
        owner_.hand_out_waiting();
        Room* room = owner_.lobby_.find_room(room_);
        Room::Member* member = room ? room->find_member(peer) : nullptr;
        if (member) member->state = state;
    }

    // Returns how many are left after taking one: a player with one gets 0, which is not the same
    // as the empty result for a player who has none or is no longer here.
    std::optional<uint16_t> take_horror_item(uint32_t peer, brn::HorrorItemType item) override {
        owner_.hand_out_waiting();
        Peer* found = owner_.peers_.find_peer(peer);
        if (!found || !found->account) return std::nullopt;
        uint16_t& count = found->account->horror[static_cast<size_t>(item)];
        if (count == 0) return std::nullopt;
        return --count;
    }
    // Searches the connected peers only. An account that has left, or whose clan name is no longer
    // the one asked for, gives 0. It changes nothing, so nothing needs to be handed out first.
    uint64_t clan_id(uint64_t account, const std::string& clan_name) override {
        for (const auto& [id, peer] : owner_.peers_) {
            if (peer.account && peer.account->id == account && peer.account->clan_name == clan_name) {
                return peer.account->clan_id;
            }
        }
        return 0;
    }

    MatchArchive& archive() override {
        owner_.hand_out_waiting();
        return *owner_.archive_;
    }
    // False means that no report was kept, because the player has left or the book is full. The
    // name is stored beside the id, so the report can be read without loading the account.
    bool add_report(uint32_t peer, const std::string& note, uint32_t match) override {
        owner_.hand_out_waiting();
        const Peer* found = owner_.peers_.find_peer(peer);
        if (!found || !found->account) return false;
        if (!owner_.reports_.book.has_room()) {
            eng::log_print(eng::LogLevel::error,
                           "report: the automatic report of %s (#%llu) is not kept: the book is full of open reports",
                           found->account->code_name.c_str(), static_cast<unsigned long long>(found->account->id));
            return false;
        }
        PlayerReport report;
        report.target = found->account->id;
        report.target_name = found->account->code_name;
        report.time = owner_.clock_.unix_now();
        report.note = note;
        report.match = match;
        owner_.reports_.book.add(std::move(report));
        return true;
    }
    void notify_staff(const std::string& text) override {
        owner_.hand_out_waiting();
        owner_.reports_.notify_staff(text);
    }

private:
    RoomMatches& owner_;
    uint16_t room_;
};

RoomMatches::RoomMatches(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers,
                         Lobby& lobby, MapCache& maps, PlasLink& plas, MatchOutcome& outcome, const PackStore& packs,
                         const ServiceState& service, RecordingIndex& recordings, RecordingFiles& recording_files,
                         ReportDesk& reports)
    : options_(options),
      clock_(clock),
      outbox_(outbox),
      peers_(peers),
      lobby_(lobby),
      maps_(maps),
      plas_(plas),
      outcome_(outcome),
      packs_(packs),
      service_(service),
      recordings_(recordings),
      recording_files_(recording_files),
      reports_(reports),
      archive_(std::make_unique<Archive>(*this)),
      side_by_side_(snapshot_helpers(options.snapshot_helpers)) {
    // The host's write pass shares the helpers; it never runs while they put snapshots together. With processors
    // to spare for them, there is one for the host's receiving thread as well.
    if (side_by_side_.helpers() == 0) return;
    eng::net::Host& host = outbox_.host();
    host.receive_beside = true;
    // The tick's thread works too, so three helpers make four writing threads.
    host.write_threads = side_by_side_.helpers() + 1;
    host.write_side_by_side = [this](size_t count, const std::function<void(size_t)>& piece) {
        side_by_side_.run(count, piece);
    };
}

// The host outlives the helpers.
RoomMatches::~RoomMatches() {
    // The function set in the constructor refers to this object and its helpers, so it must be
    // gone from the host before they are. The other two settings return to working without
    // helpers.
    outbox_.host().write_side_by_side = nullptr;
    outbox_.host().write_threads = 1;
    outbox_.host().receive_beside = false;
}

// The pointer is good only until the room's match ends or is replaced, so look it up again rather
// than keep it.
Match* RoomMatches::find(uint16_t room) {
    const auto found = matches_.find(room);
    return found == matches_.end() ? nullptr : found->second.match.get();
}

// Copies what a match needs to know of a player at the moment he enters. Without an account the
// entrant has no more than his id and, if he is a member of the room, his side and seat.
Entrant RoomMatches::entrant_of(const Peer& peer, const Room& room) const {
    Entrant entrant;
    entrant.id = peer.id;
    if (const Room::Member* member = room.find_member(peer.id)) {
        entrant.side = member->side;
        entrant.seat = member->seat;
    }
    if (!peer.account) return entrant;
    const Account& account = *peer.account;
    entrant.account = account.id;
    entrant.name = account.code_name;
    entrant.force = account.force;
    entrant.loadout = account.loadout;
    entrant.primary_worn_out = account.weapon_durability(account.loadout[brn::primary_index]) == 0;
    entrant.secondary_worn_out = account.weapon_durability(account.loadout[brn::secondary_index]) == 0;
    // Read once, so that parts, boosts, spray and experience are all judged at the same second.
    const uint64_t now = clock_.unix_now();
    entrant.parts = account.worn_parts(account.force, now);
    for (const OwnedItem& item : account.items) {
        const brn::PartDef* part = brn::part_def(item.id);
        // An expiry of 0 means that the item does not run out. Otherwise it counts up to the
        // second before: with an expiry of 1000 it works at 999 and not at 1000.
        if (part && part->is_boost() && (item.expires == 0 || now < item.expires))
            entrant.boosts.push_back(part->effect);
    }
    entrant.spray = account.has_spray(account.spray, now) ? account.spray : 0;
    entrant.name_colour = account.name_colour;
    entrant.shown_xp = account.shown_xp(now);
    entrant.event_xp_pct = service_.event_xp_pct;
    entrant.event_sp_pct = service_.event_sp_pct;
    return entrant;
}

// Returns an empty string once the match has started, or the text that says why it could not. On
// failure the room is left as it was.
std::string RoomMatches::start_on_chosen_map(Room& room) {
    constexpr uint64_t spare_seed = 0x9E3779B97F4A7C15;
    // The room's number goes into the upper half, so rooms that start in the same tick get
    // different values. At 12.5 s room 3 gets 12500 in the lower 32 bits and 3 in the upper ones.
    // Zero is replaced, so choose_map is not given it.
    uint64_t random = static_cast<uint64_t>(clock_.now * 1000) ^ (static_cast<uint64_t>(room.number) << 32);
    if (random == 0) random = spare_seed;
    const brn::ChannelConfig* channel = lobby_.channels.find_channel(room.channel);
    const std::vector<std::string> no_maps;
    const std::string map = maps_.choose_map(room.settings.mode, room.settings.map, random, lobby_.games,
                                             channel ? channel->maps : no_maps);
    if (map.empty()) return std::string("No map here plays ") + brn::mode_info(room.settings.mode).name + ".";
    start_room_match(room, map);
    return {};
}

// The room and its members are marked as loading before the match is built, and the players are
// told after it has begun. A member whose peer or account is missing is marked as well but does
// not become an entrant.
void RoomMatches::start_room_match(Room& room, const std::string& map) {
    room.state = brn::proto::RoomPhase::loading;
    std::vector<Entrant> entrants;
    for (Room::Member& member : room.members) {
        member.state = brn::proto::MemberState::loading;
        const Peer* peer = peers_.find_peer(member.peer);
        if (peer && peer->account) entrants.push_back(entrant_of(*peer, room));
    }
    MatchSetup setup;
    setup.match_id = recordings_.next_match_number();
    setup.recording_path = recordings_.recording_path(setup.match_id);
    setup.room = room.number;
    setup.settings = room.settings;
    // Only the match's copy of the settings gets the chosen map. The room keeps its own setting,
    // from which the next start chooses again.
    setup.settings.map = map;
    setup.anticheat = {.report_min_kills = options_.report_min_kills,
                       .report_headshot_share = options_.report_headshot_share,
                       .report_hit_share = options_.report_hit_share,
                       .report_swing_headshots = options_.report_swing_headshots,
                       .report_impossible_moves = options_.report_impossible_moves,
                       .report_hidden_hits = options_.report_hidden_hits};
    setup.no_progress = options_.no_progress;
    setup.has_server_identity = plas_.registered();
    setup.server_name = options_.name;
    setup.manifest = packs_.manifest_name;
    setup.pack_keys = packs_.pack_keys();

    Hosted& hosted = matches_[room.number];
    // A match refers to its Host, so an old match must go before its Host is replaced; the other
    // way round it would be left with a dangling reference.
    hosted.match.reset();
    hosted.host = std::make_unique<Host>(*this, room.number);
    hosted.match = std::make_unique<Match>(*hosted.host, std::move(setup), entrants);
    // With helpers, the match leaves its snapshots for hand_out_waiting instead of putting them
    // together in its own tick.
    hosted.match->put_snapshots_together_apart(side_by_side_.helpers() > 0);
    hosted.match->begin(clock_.now);
    for (Room::Member& member : room.members) {
        if (Peer* peer = peers_.find_peer(member.peer)) peer->last_match = hosted.match->match_id();
    }
    lobby_.send_room_state(room);
    lobby_.send_room_info(room);
    eng::log_print(eng::LogLevel::info, "Server: room %u starts %s on %s with %zu players",
                   static_cast<unsigned>(room.number), brn::mode_info(room.settings.mode).name, map.c_str(),
                   room.members.size());
}

// Does nothing when the room has no match. Otherwise the peer also gets the match's number as his
// last match, as those present at the start do.
void RoomMatches::join_in_progress(Room& room, Peer& peer) {
    Match* match = find(room.number);
    // A member who still plays (a host handed the room during the match is marked not ready) is not enlisted again.
    if (!match || match->plays(peer.id)) return;
    match->join_in_progress(entrant_of(peer, room));
    peer.last_match = match->match_id();
}

// Finished rooms are noted by number and removed after the loop, since erasing an entry while
// walking the map would break the walk.
void RoomMatches::tick() {
    std::vector<uint16_t> over;
    for (auto& [number, hosted] : matches_) {
        hosted.match->tick(clock_.now);
        if (hosted.match->snapshots_waiting()) waiting_.push_back(hosted.match.get());
        if (hosted.match->phase() == MatchPhase::over) over.push_back(number);
    }
    // waiting_ holds plain pointers to matches, so it has to be emptied before any of them is
    // erased below.
    hand_out_waiting();
    for (const uint16_t number : over) {
        // The match goes first, so that find() no longer returns it while the lobby is told about
        // the room.
        matches_.erase(number);
        room_after_match(number);
    }
}

// The result says whether the lobby still has the room, not whether a match was running. A room
// without a match is set back to waiting all the same.
bool RoomMatches::end(uint16_t room) {
    matches_.erase(room);
    if (!lobby_.find_room(room)) return false;
    room_after_match(room);
    return true;
}

// Destroys the matches and leaves the rooms' states alone; nobody is told anything from here.
void RoomMatches::end_all() {
    matches_.clear();
}

// A negative number leaves the choice to the server: 3 helpers with 8 processors, none with 2.
// Zero or more is taken as it is, whatever the machine. The library may report 0 processors when
// it cannot tell, which also gives no helpers.
size_t RoomMatches::snapshot_helpers(int32_t asked) {
    if (asked >= 0) return static_cast<size_t>(asked);
    // The tick's thread and three more; a machine with fewer processors than that keeps them all on the tick's.
    return std::thread::hardware_concurrency() >= 4 ? 3 : 0;
}

// Called at the end of the ticks and, through Host, before a match does something that others may
// notice. In the second case it sends the snapshots of the matches ticked earlier in the same
// round.
void RoomMatches::hand_out_waiting() {
    // A match's hand-out may call its host, which comes back here: the rest still go out after it, in their order.
    if (waiting_.empty() || handing_out_) return;
    // Stays set until the list is cleared, so a call that comes back here returns at once and does
    // not disturb the loops over waiting_.
    handing_out_ = true;
    side_by_side_.run(waiting_.size(), [this](size_t i) {
        // Every thread's lookups see the server's own packs, as the tick's do.
        const brn::pack::Hold hold(packs_.content);
        // Each index is one match, so no two threads work on the same one. All of them must be
        // finished before their messages are taken below.
        waiting_[i]->put_snapshots_together();
    });
    // The snapshots of every waiting match are sent at once, beside the helpers, and then each match's scores in
    // turn. Each receiver is in one of these matches only, so he is sent his snapshot and then his scores, as when
    // each match hands out its own; the host keeps every peer's messages in the list's order.
    snapshot_messages_.clear();
    for (Match* match : waiting_)
        match->take_snapshot_messages(snapshot_messages_);
    outbox_.host().send_side_by_side(snapshot_messages_, false);
    snapshot_messages_.clear();
    for (Match* match : waiting_)
        match->hand_out_snapshots();
    // Cleared only after the last hand-out, since the loop above still walks the list.
    waiting_.clear();
    handing_out_ = false;
}

// Does nothing if the lobby has dropped the room. A room that has members and is not closing stays
// open, with everyone not ready; any other is emptied and announced as gone.
void RoomMatches::room_after_match(uint16_t number) {
    Room* room = lobby_.find_room(number);
    if (!room) return;
    room->state = brn::proto::RoomPhase::waiting;
    for (Room::Member& member : room->members)
        member.state = brn::proto::MemberState::not_ready;
    if (!room->closing && !room->members.empty()) {
        lobby_.send_room_state(*room);
        lobby_.send_room_info(*room);
        // So that what the match earned shows at once.
        for (const Room::Member& member : room->members) {
            const Peer* peer = peers_.find_peer(member.peer);
            if (peer && peer->account) {
                outbox_.send(peer->id, brn::proto::encode_profile(peer->account->profile()));
            }
        }
        return;
    }
    // The loop walks a copy, because leaving changes the room's own list. After it only the number
    // is used, so it does not matter whether the room still exists.
    const std::vector<Room::Member> members = room->members;
    for (const Room::Member& member : members) {
        Peer* peer = peers_.find_peer(member.peer);
        if (!peer) continue;
        // Each member leaves the room before the channel, and then gets the list of channels to
        // choose from again.
        lobby_.leave_room(*peer, "The channel was closed.");
        lobby_.leave_channel(*peer);
        lobby_.send_channels(*peer);
    }
    lobby_.send_room_gone(number);
}

}  // namespace brns
