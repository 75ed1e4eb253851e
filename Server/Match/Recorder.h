// The match's recording, and its entry in the server's index.
#pragma once

#include "Common/Protocol/Recording.h"

namespace brns {

class MatchHost;
struct MatchState;

class Recorder {
public:
    Recorder(const MatchState& match, MatchHost& host) : match_(match), host_(host) {}
    ~Recorder() { close(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // When the file cannot be written, or the server keeps no recordings, the match plays on without one.
    void open(eng::Bytes start_message);
    void record(eng::ByteSpan message);
    void flush() { recording.flush(); }
    // The match is over: the recording closes, and the match's entry in the index is stored with its outcome even
    // when nothing was recorded, since that entry is what ties player reports to the match.
    void finish();
    // The match goes away while it is still being recorded.
    void close();

    bool is_open() const { return recording.is_open(); }

private:
    void save_recording_info();
    // After a block could not be written: the file keeps what it holds, and the index says it is incomplete.
    void stop_incomplete();

    const MatchState& match_;
    MatchHost& host_;
    brn::RecordingWriter recording{brn::RecordingWriter::Packing::in_background};
    double recording_began_at = 0;
    double recording_flushed_at = 0;
    bool incomplete_ = false;
};

}  // namespace brns
