// The server's index of its match recordings: "<match>.info" beside each "<match>.replay" in the recordings folder,
// the same facts in memory, the numbering of matches, and the removal of recordings past their days.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/BackgroundFiles.h"
#include "Server/Base/RecordingFiles.h"
#include "Server/Base/ServerClock.h"
#include "Server/Match/RecordingInfo.h"

namespace brns {

// A recording's .info, and its reading, which leaves `live` false; false when the text is not one.
std::string info_text(const RecordingInfo& info);
bool read_info(const std::string& text, RecordingInfo& info);

class RecordingIndex {
public:
    // An empty folder keeps no recordings: nothing is written, loaded or removed.
    RecordingIndex(std::filesystem::path folder, uint32_t keep_days, Calendar calendar);

    std::filesystem::path recording_path(uint32_t match) const;  // empty without a folder
    uint32_t next_match_number() { return next_match_++; }

    void load_recordings();
    // From then on a recording past its days is deleted on the recordings' writer thread, after all that was posted
    // there for it, so that the housekeeping never waits for the disk.
    void set_files(RecordingFiles& files) { files_ = &files; }
    // Replaces the entry of its match and writes its .info, off the caller's thread; a failed write is logged and
    // tried again by the housekeeping (prune_recordings) until it holds.
    void put(const RecordingInfo& info);
    // Returns once every .info asked for so far is written.
    void finish_writes();
    // The account service has answered the match's report for good.
    void report_taken(uint32_t match);
    // At start, the matches whose reports are still kept to be sent: their recordings wait on them, whatever their
    // .info says.
    void keep_for_reports(const std::vector<uint32_t>& matches);
    // The housekeeping: writes again each .info whose write failed, then removes recordings that ended more than the
    // kept days ago, unless live, waiting on their report or still being written. It waits for no write, and with
    // the recordings' writer it deletes nothing itself.
    void prune_recordings();

    const RecordingInfo* find(uint32_t match) const;
    bool played_in(uint32_t match, uint64_t account) const;
    const std::map<uint32_t, RecordingInfo>& entries() const { return entries_; }

private:
    std::filesystem::path info_path(uint32_t match) const;
    void check_ending(const RecordingInfo& info);
    void write_unwritten();

    std::filesystem::path folder_;
    uint32_t keep_days_;
    Calendar calendar_;
    std::map<uint32_t, RecordingInfo> entries_;  // the newest last
    uint32_t next_match_ = 1;
    std::unique_ptr<eng::BackgroundFiles> writes_;  // from the first write on
    std::set<uint32_t> unwritten_;                  // matches whose .info failed and is written again
    RecordingFiles* files_ = nullptr;
};

}  // namespace brns
