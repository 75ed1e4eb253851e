// A match run on a stepped clock through its host interface, on the sample maps, with a player or two whose every
// message the test writes itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/ModeMessages.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Match.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/MatchState.h"

namespace test {

// Built once for the whole test program: building a map takes a while.
std::shared_ptr<const brns::ServerMap> sample_map(const std::string& name);

class TestHost final : public brns::MatchHost {
public:
    void send(uint32_t peer, eng::ByteSpan message, bool reliable) override;
    uint64_t unix_seconds() override { return unix_now; }
    std::shared_ptr<const brns::ServerMap> find_map(const std::string& name) override;
    bool has_map_data() override { return true; }
    void play_began() override {}
    void set_member_state(uint32_t, brn::proto::MemberState) override {}
    std::optional<uint16_t> take_horror_item(uint32_t peer, brn::HorrorItemType item) override;
    uint64_t clan_id(uint64_t account, const std::string& clan_name) override;
    void put_recording(const brns::RecordingInfo&) override {}
    void send_report(brns::MatchReport report) override { reports.push_back(std::move(report)); }
    bool add_report(uint32_t, const std::string& note, uint32_t) override {
        cheat_reports.push_back(note);
        return true;
    }
    void notify_staff(const std::string&) override {}

    uint64_t unix_now = 1'800'000'000;
    bool map_ready = true;  // false holds the map back, as a map still being built
    std::map<std::pair<uint32_t, brn::HorrorItemType>, uint16_t> horror_items;
    std::map<uint64_t, uint64_t> clans;  // account to clan; any name matches

    // What the first player was sent.
    uint32_t watcher = 0;
    std::vector<brn::proto::ModeEvent> events;
    std::vector<brn::proto::Thrown> bursts;
    std::vector<brns::MatchReport> reports;
    std::vector<std::string> cheat_reports;
    int round_ends = 0;

    int count(brn::ModeEventType type) const;
};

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
    explicit MatchRun(const RunOptions& options);

    // Steps of a 60th, with every player's state sent each step.
    void step(double seconds = 1.0 / 60);
    // Until the match is over or the time is spent; true when it ended.
    bool run_until_over(double most_seconds);
    bool run_until(const std::function<bool()>& done, double most_seconds);

    // The state as the match keeps it. A test may set up a case in it before it sends what a client would.
    brns::MatchState& state() { return const_cast<brns::MatchState&>(match->state()); }
    brns::Soldier& soldier(uint32_t id) { return state().soldiers.at(id); }
    void message(uint32_t id, const eng::Bytes& bytes) { match->on_message(id, bytes, now); }

    // What each scripted player's client reports every step; he stands still unless a test moves him.
    struct Client {
        eng::Vec3 position;
        bool use = false;
        bool sends = false;  // only once he has been placed
    };
    void place(uint32_t id, const eng::Vec3& at, bool use);

    TestHost host;
    std::unique_ptr<brns::Match> match;
    std::map<uint32_t, Client> clients;
    double now = 1;
    std::filesystem::path recording;
};

}  // namespace test
