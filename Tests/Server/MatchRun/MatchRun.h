// A match on a stepped clock, seen through its host interface, on the sample maps: a host that keeps whatever the match
// tells the server, and players whose clients are a few calls that send what a real client would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Weapons.h"
#include "Server/Base/RecordingFiles.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Match.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/MatchState.h"

namespace test {

using brn::Side;
using eng::Vec3;

// Built once for the whole test program: building a map takes a while.
std::shared_ptr<const brns::ServerMap> sample_map(const std::string& name);
// The sample map with a street and a walled yard.
std::shared_ptr<const brns::ServerMap> crossroad();

struct SentMessage {
    uint32_t peer = 0;
    eng::Bytes bytes;
    bool reliable = false;
};

struct CheatReport {
    uint32_t peer = 0;
    std::string note;
    uint32_t match = 0;
};

class TestHost final : public brns::MatchHost, public brns::MatchArchive {
public:
    void send(uint32_t peer, eng::ByteSpan message, bool reliable) override;
    uint64_t unix_seconds() override { return unix_time; }
    std::shared_ptr<const brns::ServerMap> find_map(const std::string& name) override;
    bool has_map_data() override { return map_data; }
    void play_began() override { ++plays_begun; }
    void set_member_state(uint32_t peer, brn::proto::MemberState state) override { member_states[peer] = state; }
    std::optional<uint16_t> take_horror_item(uint32_t peer, brn::HorrorItemType item) override;
    uint64_t clan_id(uint64_t account, const std::string& clan_name) override;
    brns::MatchArchive& archive() override { return *this; }
    brns::RecordingFiles& recording_files() override { return files; }
    void put_recording(const brns::RecordingInfo& info) override { recordings.push_back(info); }
    void send_report(brns::MatchReport report) override { reports.push_back(std::move(report)); }
    bool add_report(uint32_t peer, const std::string& note, uint32_t match) override {
        cheat_reports.push_back({peer, note, match});
        return true;
    }
    void notify_staff(const std::string& text) override { staff_notices.push_back(text); }

    // Every message of this kind that went to the peer, decoded, oldest first.
    template <class Record>
    std::vector<Record> received(uint32_t peer, brn::proto::Msg kind, bool (*decode)(eng::ByteSpan, Record&),
                                 size_t from = 0) const {
        std::vector<Record> records;
        for (size_t i = from; i < sent.size(); ++i) {
            if (sent[i].peer != peer || brn::proto::msg_of(sent[i].bytes) != kind) continue;
            Record record;
            EXPECT_TRUE(decode(sent[i].bytes, record)) << "message " << static_cast<int>(kind);
            records.push_back(std::move(record));
        }
        return records;
    }
    size_t count(uint32_t peer, brn::proto::Msg kind, size_t from = 0) const {
        return static_cast<size_t>(std::count_if(
            sent.begin() + static_cast<std::ptrdiff_t>(from), sent.end(), [&](const SentMessage& message) {
                return message.peer == peer && brn::proto::msg_of(message.bytes) == kind;
            }));
    }
    // Mode events that the watcher was sent.
    int count(brn::ModeEventType type) const;

    uint64_t unix_time = 1'800'000'000;
    bool map_data = true;   // false: the server has no map data at all
    bool map_ready = true;  // false holds the map back, as a map still being built
    std::map<std::pair<uint32_t, brn::HorrorItemType>, uint16_t> horror_items;
    std::map<uint64_t, uint64_t> clans;  // account to clan; any name matches

    std::vector<SentMessage> sent;
    int plays_begun = 0;
    std::map<uint32_t, brn::proto::MemberState> member_states;
    // A closed recording's entry and the report that waited on it come at a later tick, or at `files.finish()`.
    brns::RecordingFiles files;
    std::vector<brns::RecordingInfo> recordings;
    std::vector<brns::MatchReport> reports;
    std::vector<CheatReport> cheat_reports;
    std::vector<std::string> staff_notices;

    // What the watcher was sent, decoded; nobody watches unless a test names him.
    uint32_t watcher = 0;
    std::vector<brn::proto::ModeEvent> events;
    std::vector<brn::proto::Thrown> bursts;
    int round_ends = 0;
};

uint16_t weapon_id(const char* name);

// A player with an account, force 0 (no armour) and the usual loadout of rifle, pistol, knife and grenade.
brns::Entrant player(uint32_t id, Side side);

// A whole match with bots on a map of its mode, begun at once, with its players loaded.
struct RunOptions {
    brn::GameMode mode = brn::GameMode::team_battle;
    std::string map;
    int bots = 15;
    brn::BotSkill skill = brn::BotSkill::hard;
    int minutes = 2;
    int goal = 2;
    uint32_t seed = 7;
    // The players; the first watches from side 3 unless given a side.
    std::vector<brn::Side> players = {brn::Side::spectator};
    bool recorded = false;
    bool map_late = false;  // held back until the test hands it over
};

class MatchRun {
public:
    static constexpr double tick_seconds = 1.0 / 60;

    // A match on the crossroad without bots, which the test builds with `start`.
    explicit MatchRun(brn::GameMode mode = brn::GameMode::team_deathmatch);
    explicit MatchRun(const RunOptions& options);

    // Builds and begins the match; with `with_map` false the server has no map data at all.
    void start(std::vector<brns::Entrant> entrants, bool with_map = true);
    // Every player reports that he has loaded, and play begins on the next tick.
    void load_all();

    // One step of the clock, in which every kept client first sends his state.
    void tick(double seconds = tick_seconds);
    void run(double seconds);
    // Until `done` or the time is spent; true when it was done.
    bool run_until(const std::function<bool()>& done, double most_seconds);
    // Until the match is over or the time is spent; true when it ended.
    bool run_until_over(double most_seconds);
    void send(uint32_t soldier, const eng::Bytes& message) { match->on_message(soldier, message, now); }

    // His client's state, sent once: standing on the ground at `feet`, looking along yaw and pitch.
    void place(uint32_t soldier, const Vec3& feet, float yaw = 0, float pitch = 0, const Vec3& velocity = {});
    // His client from now on reports each tick that he stands at `at`, with the use key held or not; nothing until he
    // is kept, and nothing while he is dead.
    void keep_at(uint32_t soldier, const Vec3& at, bool use);

    // The state as the match keeps it. A test may set up a case in it before it sends what a client would.
    brns::MatchState& state() { return const_cast<brns::MatchState&>(match->state()); }
    const brns::MatchState& state() const { return match->state(); }
    brns::Soldier& soldier(uint32_t id) { return state().soldiers.at(id); }
    const brns::Soldier& soldier(uint32_t id) const { return state().soldiers.at(id); }
    Vec3 eye_of(uint32_t id) const { return state().eye_of(soldier(id)); }

    // A shot from his eye at the point, with one claim on the target for each point.
    brn::proto::Shoot shot_at(uint32_t shooter, uint16_t weapon, uint32_t target, const std::vector<Vec3>& points,
                              brn::HitZone zone = brn::HitZone::chest) const;

    // A shot that hits nobody.
    brn::proto::Shoot shot_into_the_air(uint32_t shooter, uint16_t weapon) const;

    brn::proto::RoomSettings settings;
    TestHost host;
    std::unique_ptr<brns::Match> match;
    std::vector<uint32_t> players;
    std::filesystem::path recording_path;  // none unless set before `start`
    bool no_progress = false;
    double now = 1000;

private:
    struct Client {
        Vec3 position;
        bool use = false;
    };
    std::map<uint32_t, Client> clients_;
};

// A point within the zone of a standing soldier who faces along +z.
Vec3 on_body(const Vec3& feet, brn::HitZone zone = brn::HitZone::chest);

}  // namespace test
