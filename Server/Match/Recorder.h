// The match's recording, and its entry in the server's index.
#pragma once

#include <optional>

#include "Server/Base/RecordingFiles.h"
#include "Server/Match/MatchHost.h"

namespace brns {

struct MatchState;

class Recorder {
public:
    Recorder(const MatchState& match, MatchHost& host)
        : match_(match), host_(host), recording(host.archive().recording_files()) {}
    ~Recorder() { close(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // When the file cannot be made, or the server keeps no recordings, the match plays on without one. The file is
    // made off the tick: the recording is listed, and said in the log, once the disk has answered.
    void open(eng::Bytes start_message);
    // Takes in what became of the file once the disk has answered: listed as live when it was made, else given up.
    void settle();
    void record(eng::ByteSpan message);
    void flush() { recording.flush(); }
    // The match is over: the recording closes, and the match's entry in the index is stored with its outcome even
    // when nothing was recorded, since that entry is what ties player reports to the match. The report goes to the
    // account service after them, with the hash of the closed file.
    void finish(std::optional<MatchReport> report);
    // The match goes away while it is still being recorded.
    void close();

    bool is_open() const { return recording.is_open(); }

private:
    RecordingInfo entry() const;
    void save_recording_info() { host_.archive().put_recording(entry()); }
    // After a write failed: the file keeps what it holds, and the index says it is incomplete.
    void stop_incomplete();
    // Stores the entry, and sends the report, once the file is closed.
    void close_file(std::optional<MatchReport> report);

    const MatchState& match_;
    MatchHost& host_;
    RecordingFile recording;
    double recording_began_at = 0;
    double recording_flushed_at = 0;
    bool failure_logged_ = false;  // a file that could not be made, or was cut short, is said in the log once
    bool settled_ = false;         // what became of the file's making has been taken in
};

}  // namespace brns
