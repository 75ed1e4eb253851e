// Match recordings, as a client downloads them and the server lists them, read under a small memory limit.
#include <string>

#include "Common/Protocol/Recording.h"
#include "Engine/Net/Reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::ByteSpan file(data, size);
    brn::Recording recording;
    std::string error;
    brn::read_recording(file, recording, error, size_t{16} << 20);
    eng::net::Reader reader{file};
    brn::RecordingHeader header;
    brn::read_recording_header(reader, header);
    return 0;
}
