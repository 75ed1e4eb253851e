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

    // When the file cannot be written the match plays on without one, and the rest does nothing.
    void open(eng::Bytes start_message);
    void record(eng::ByteSpan message);
    void flush() { recording_.flush(); }
    void close();

    bool is_open() const { return recording_.is_open(); }

private:
    void save_recording_info();

    const MatchState& match_;
    MatchHost& host_;
    brn::RecordingWriter recording_{brn::RecordingWriter::Packing::in_background};
    double recording_began_at_ = 0;
    double recording_flushed_at_ = 0;
};

}  // namespace brns
