// A match's host for the benchmarks: one map, a fixed calendar, and nothing kept of what the match reports.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Server/Base/RecordingFiles.h"
#include "Server/Match/MatchHost.h"

namespace bench {

// Only what the match sends is the benchmark's own.
class MapOnlyHost : public brns::MatchHost, public brns::MatchArchive {
public:
    explicit MapOnlyHost(std::shared_ptr<const brns::ServerMap> map) : map_(std::move(map)) {}

    uint64_t unix_seconds() override { return 1'800'000'000; }
    std::shared_ptr<const brns::ServerMap> find_map(const std::string&) override { return map_; }
    bool has_map_data() override { return true; }
    void play_began() override {}
    void set_member_state(uint32_t, brn::proto::MemberState) override {}
    std::optional<uint16_t> take_horror_item(uint32_t, brn::HorrorItemType) override { return std::nullopt; }
    uint64_t clan_id(uint64_t, const std::string&) override { return 0; }
    brns::MatchArchive& archive() override { return *this; }
    brns::RecordingFiles& recording_files() override { return files_; }
    void put_recording(const brns::RecordingInfo&) override {}
    void send_report(brns::MatchReport) override {}
    bool add_report(uint32_t, const std::string&, uint32_t) override { return false; }
    void notify_staff(const std::string&) override {}

private:
    std::shared_ptr<const brns::ServerMap> map_;
    brns::RecordingFiles files_;  // never used: nothing is recorded
};

}  // namespace bench
