// The wire form of the lists of recordings and of their download.
#include "Common/Protocol/RecordingMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

// Lays out the recording lists and the download chunks on the wire. Each layout is one template,
// run with a writer or a reader, so the order of its calls is the format and a change reaches both
// directions. Both kinds of row begin with the same summary, and the lists go through the
// FieldReader and FieldWriter methods at the end.
constexpr size_t max_recorded_map_bytes = 48;
constexpr size_t max_names_bytes = 400;

}  // namespace

template <class Io>
void fields(Io& io, Ref<Io, RequestRecording> request) {
    io.u32(request.match);
}

// Any change here alters both lists. The clamped fields hold wider ints: 300 players go out as
// 255.
template <class Io>
void summary_fields(Io& io, Ref<Io, RecordingSummary> summary) {
    io.u32(summary.match);
    io.u64(summary.started);
    io.text(summary.map, max_recorded_map_bytes);
    io.u8(summary.mode);
    io.clamped_u16(summary.seconds);
    io.clamped_u8(summary.players);
    io.u32(summary.bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, RecordingRow> row) {
    summary_fields(io, row);
    io.u8(row.side);
    io.u8(row.outcome);
}

template <class Io>
void fields(Io& io, Ref<Io, StaffRecordingRow> row) {
    summary_fields(io, row);
    io.u16(row.reports);
    io.flag(row.playing);
    io.text(row.names, max_names_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, Recordings> recordings) {
    // The reader's method applies this same limit. If only one were raised, a full list could be
    // refused by its own decoder.
    named_list(io, recordings.rows, &FieldReader::read_recording_rows, max_recording_rows);
}

template <class Io>
void fields(Io& io, Ref<Io, StaffRecordings> recordings) {
    named_list(io, recordings.rows, &FieldReader::read_staff_recording_rows, &FieldWriter::put_staff_recording_rows);
}

template <class Io>
void fields(Io& io, Ref<Io, RecordingChunk> chunk) {
    // The match and the whole size come with each chunk, so a chunk can be placed by itself. A
    // file of 60000 bytes needs at least three: at offsets 0, 24576 and 49152, the last with 10848
    // bytes.
    io.u32(chunk.match);
    io.u32(chunk.size);
    io.u32(chunk.offset);
    io.blob(chunk.bytes, max_chunk_bytes);
    io.text(chunk.error, max_error_bytes);
}

Bytes encode_staff_recordings(const StaffRecordings& recordings) {
    // The row limit alone does not keep this message small: 200 rows with 400 bytes of names each
    // make 80000 bytes. Hence the encoder written out here, with only the decoder left to the
    // macro below.
    return encode_within_limit(Msg::staff_recordings, recordings,
                               Expendable{&StaffRecordings::rows, max_staff_recording_rows});
}

BRN_DECODER(staff_recordings, StaffRecordings)
BRN_BARE_MESSAGE(request_staff_recordings)
BRN_MESSAGE(request_recording, RequestRecording)
BRN_MESSAGE(recordings, Recordings)
BRN_MESSAGE(recording_chunk, RecordingChunk)

void FieldReader::read_recording_rows(std::vector<RecordingRow>& rows) {
    record_list(*this, rows, max_recording_rows);
}

void FieldWriter::put_staff_recording_rows(const std::vector<StaffRecordingRow>& rows) {
    // Keep this limit equal to the one in encode_staff_recordings and in the reader below.
    record_list(*this, rows, max_staff_recording_rows);
}

void FieldReader::read_staff_recording_rows(std::vector<StaffRecordingRow>& rows) {
    record_list(*this, rows, max_staff_recording_rows);
}

}  // namespace brn::proto
