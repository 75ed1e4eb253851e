// The wire form of a match's start, rounds, scores and result.
#include "Common/Protocol/MatchFlow.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

// Lays out the messages that carry a match from its start through its rounds to its result and
// rewards. The lists of soldiers, scores and results take a detour: a small helper picks the put
// or read member of the stream, that member calls record_list with the shared limit, and
// record_list applies the row's own fields. Score rows and result rows each appear in two
// messages, so a change to either row alters both. The last function turns a round's end reason
// into the sentence shown to players.
constexpr size_t max_rewards_text_bytes = 200;

// The writer has only the put member and the reader only the read member, so the choice is made at
// compile time and the unused branch is never instantiated. The message's fields can then stay the
// same for both directions.
template <class Io>
void match_soldiers(Io& io, Ref<Io, std::vector<MatchSoldier>> soldiers) {
    if constexpr (Io::reads) {
        io.read_match_soldiers(soldiers);
    } else {
        io.put_match_soldiers(soldiers);
    }
}

// Shared by Scores and MatchResult, so the running scoreboard and the final one have the same row
// format.
template <class Io>
void score_rows(Io& io, Ref<Io, std::vector<ScoreRow>> rows) {
    if constexpr (Io::reads) {
        io.read_score_rows(rows);
    } else {
        io.put_score_rows(rows);
    }
}

// Shared by MatchResult and MatchRewards: the rows go out first with the match's end and again
// with the rewards.
template <class Io>
void result_rows(Io& io, Ref<Io, std::vector<ResultRow>> rows) {
    if constexpr (Io::reads) {
        io.read_result_rows(rows);
    } else {
        io.put_result_rows(rows);
    }
}

}  // namespace

template <class Io>
void fields(Io& io, Ref<Io, MatchSoldier> soldier) {
    io.u32(soldier.soldier);
    io.text(soldier.name, max_code_name);
    io.u8(soldier.side);
    io.u8(soldier.force);
    u16_array(io, soldier.loadout);
    io.u32(soldier.xp);
    io.u8(soldier.name_colour);
    // Unlike the loadout, whose size is fixed by its type, the number of worn parts varies and is
    // bounded by max_worn_parts.
    u16_list(io, soldier.parts, max_worn_parts);
    io.u16(soldier.spray);
    io.u16(soldier.perks);
}

template <class Io>
void fields(Io& io, Ref<Io, MatchStart> start) {
    fields(io, start.settings);
    io.u32(start.seed);
    io.u32(start.soldier);
    match_soldiers(io, start.soldiers);
}

template <class Io>
void fields(Io& io, Ref<Io, MatchBegins> begins) {
    io.u32(begins.tick);
}

template <class Io>
void fields(Io& io, Ref<Io, RoundStart> start) {
    io.u8(start.round);
    f32(io, start.seconds_left);
}

template <class Io>
void fields(Io& io, Ref<Io, RoundEnd> end) {
    io.u8(end.winner);
    io.u8(end.reason);
    // The round counts are ints squeezed into a byte: 300 is sent as 255 and -1 as 0.
    io.clamped_u8(end.red_rounds);
    io.clamped_u8(end.blue_rounds);
}

template <class Io>
void fields(Io& io, Ref<Io, ScoreRow> row) {
    io.u32(row.soldier);
    io.u16(row.kills);
    io.u16(row.deaths);
    io.u16(row.assists);
    io.u16(row.points);
    // Holds its place in the row even while it carries nothing; leaving it out would shift the
    // mode scores and head shots for the reader.
    io.u16(row.reserved);
    u16_array(io, row.mode_scores);
    io.u16(row.head_shots);
}

template <class Io>
void fields(Io& io, Ref<Io, Scores> scores) {
    io.u16(scores.red_score);
    io.u16(scores.blue_score);
    score_rows(io, scores.rows);
}

template <class Io>
void fields(Io& io, Ref<Io, ResultRow> row) {
    io.u32(row.soldier);
    io.u32(row.xp);
    io.u32(row.sp);
    io.flag(row.ranked_up);
    io.u8(row.bags);
    io.u8(row.dropped);
    io.u16(row.sp_pct);
    io.u16(row.xp_pct);
    io.flag(row.won);
    io.u16(row.special);
    io.u8(row.set);
    io.u16(row.clan_points);
    io.flag(row.pending);
    io.flag(row.xp_capped);
    io.u8(row.levels_left);
}

// The writer and the reader below must use the same limit. A list is cut to max_soldiers when
// written, so its count stays within what the reader accepts.
void FieldWriter::put_match_soldiers(const std::vector<MatchSoldier>& soldiers) {
    record_list(*this, soldiers, max_soldiers);
}

// A count above max_soldiers, or above what the remaining bytes could hold, fails the reader, so a
// bad count cannot make the vector grow without bound.
void FieldReader::read_match_soldiers(std::vector<MatchSoldier>& soldiers) {
    record_list(*this, soldiers, max_soldiers);
}

void FieldWriter::put_score_rows(const std::vector<ScoreRow>& rows) {
    record_list(*this, rows, max_soldiers);
}

void FieldReader::read_score_rows(std::vector<ScoreRow>& rows) {
    record_list(*this, rows, max_soldiers);
}

void FieldWriter::put_result_rows(const std::vector<ResultRow>& rows) {
    record_list(*this, rows, max_soldiers);
}

void FieldReader::read_result_rows(std::vector<ResultRow>& rows) {
    record_list(*this, rows, max_soldiers);
}

template <class Io>
void fields(Io& io, Ref<Io, MatchResult> result) {
    io.u8(result.winner);
    io.u32(result.top_soldier);
    // Scores and results are two separate lists, each with its own count; rows are matched by the
    // soldier id that both carry.
    score_rows(io, result.scores);
    result_rows(io, result.results);
    io.u32(result.recording);
    io.flag(result.no_progress);
}

template <class Io>
void fields(Io& io, Ref<Io, MatchRewards> rewards) {
    result_rows(io, rewards.rows);
    // The limit counts bytes, not characters, so text with multi-byte characters reaches it
    // sooner.
    io.text(rewards.text, max_rewards_text_bytes);
}

// The functions are named after the id, not the record: MatchResult is handled by
// encode_match_over and decode_match_over.
BRN_MESSAGE(match_start, MatchStart)
BRN_MESSAGE(match_begins, MatchBegins)
BRN_MESSAGE(round_start, RoundStart)
BRN_MESSAGE(round_end, RoundEnd)
BRN_MESSAGE(scores, Scores)
BRN_MESSAGE(match_over, MatchResult)
BRN_MESSAGE(match_rewards, MatchRewards)

}  // namespace brn::proto

// Returns string literals, so the caller never frees them and the result is never null.
const char* brn::round_end_text(RoundEndReason reason) {
    switch (reason) {
        case RoundEndReason::wiped_out: return "Every soldier of one side is down.";
        case RoundEndReason::time_up: return "Time ran out: the defenders held.";
        case RoundEndReason::mission_done: return "The mission was carried out.";
        // Leaves the switch for the final return, which also serves a value outside the enum: a
        // reason of 9 gives the surrender sentence too.
        case RoundEndReason::surrender: break;
    }
    return "One side surrendered.";
}
