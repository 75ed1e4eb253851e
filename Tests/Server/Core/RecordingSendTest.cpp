// Recording lists and downloads, received by one real client over loopback.
#include <deque>
#include <future>

#include "Common/Protocol/RecordingMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Engine/Core/Files.h"
#include "Server/Accounts/Account.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::Side;
using brn::proto::MatchOutcome;

// Drives a download by hand, in three steps: a request is dispatched, recording_files brings back
// the file it read, and send_recording_chunks puts pieces on the wire. Tests stop between the
// steps to look at the peer's replay_send.
class RecordingSend : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.recordings = RecordingIndex(folder.path(), 7, [] { return uint64_t{1700000000}; });
        account.id = 7;
        account.code_name = "Ann";
        Peer& peer = members.peers.find_or_add(connection, 0);
        peer.state = PeerState::in_lobby;
        // The peer points at the fixture's own account, so a test that changes server_role changes
        // what the next request may do.
        peer.account = &account;
        // An empty queue is reported, so nothing holds chunks back unless a test replaces this.
        members.recording_sender.queued_reliable = [](uint32_t) { return size_t{0}; };
    }

    // Puts a match in the index and writes its file under the match's number, such as 3.replay.
    // The bytes follow a pattern that wraps at 256: byte 37 is 259 - 256 = 3. Tests that need only
    // the index entry call put() themselves.
    void keep(RecordingInfo info, size_t bytes) {
        members.recordings.put(info);
        eng::Bytes file(bytes);
        for (size_t i = 0; i < bytes; ++i)
            file[i] = static_cast<uint8_t>(i * 7);
        ASSERT_TRUE(eng::write_file_atomic(folder / (std::to_string(info.match) + ".replay"), file.data(), bytes));
    }

    // A missing or unreadable message is recorded as a failure and gives an empty chunk, so the
    // caller's own checks fail as well without a crash.
    brn::proto::RecordingChunk next_chunk() {
        brn::proto::RecordingChunk chunk;
        const auto message = client.wait_for(brn::proto::Msg::recording_chunk);
        EXPECT_TRUE(message && brn::proto::decode_recording_chunk(*message, chunk));
        return chunk;
    }

    // This is the player's request. Staff tests send encode_request_recording instead, which is
    // held to other rules, whatever the account's role.
    void ask(uint32_t match) {
        members.dispatch.dispatch(connection,
                                  brn::proto::encode_request({.op = brn::proto::RequestOp::recording, .value = match}));
    }

    Account account;
};

TEST_F(RecordingSend, SendsAPlayersOwnFinishedMatchInChunks) {
    keep({.match = 3, .accounts = {7}, .finished = true}, 50000);
    ask(3);
    // The file must have been read and handed over before the next call, or there would be nothing
    // to send.
    members.recording_files.finish();
    members.recording_sender.send_recording_chunks();
    std::vector<std::pair<uint32_t, size_t>> pieces;
    eng::Bytes whole;
    for (int i = 0; i < 3; ++i) {
        const brn::proto::RecordingChunk chunk = next_chunk();
        EXPECT_EQ(chunk.size, 50000u);
        EXPECT_TRUE(chunk.error.empty());
        pieces.emplace_back(chunk.offset, chunk.bytes.size());
        whole.insert(whole.end(), chunk.bytes.begin(), chunk.bytes.end());
    }
    // Two full chunks of 24576 bytes make 49152, which leaves 848 of the 50000 for the last. One
    // call to the sender was enough for all three.
    EXPECT_EQ(pieces, (std::vector<std::pair<uint32_t, size_t>>{{0, 24576}, {24576, 24576}, {49152, 848}}));
    EXPECT_EQ(whole, *eng::read_file(folder / "3.replay"));
    // The send is dropped from the peer once its last chunk has gone.
    EXPECT_FALSE(members.peers.find_peer(connection)->replay_send);
}

TEST_F(RecordingSend, WaitsWhileTheReliableChannelIsFull) {
    keep({.match = 3, .accounts = {7}, .finished = true}, 50000);
    // A queue of 8 is enough to hold back even the first chunk: the send stays on the peer with
    // its offset at 0, ready for a later tick.
    members.recording_sender.queued_reliable = [](uint32_t) { return size_t{8}; };
    ask(3);
    members.recording_files.finish();
    members.recording_sender.send_recording_chunks();
    ASSERT_TRUE(members.peers.find_peer(connection)->replay_send);
    EXPECT_EQ(members.peers.find_peer(connection)->replay_send->offset, 0u);
}

TEST_F(RecordingSend, RefusesWhatThePlayerMayNotHave) {
    // Match 3 was played by account 8 and the client is account 7. Match 4 is his own, but still
    // live, so each request is refused for a different reason.
    keep({.match = 3, .accounts = {8}, .finished = true}, 10);
    RecordingInfo live{.match = 4, .accounts = {7}};
    live.live = true;
    keep(live, 10);
    ask(3);
    EXPECT_EQ(next_chunk().error, "You did not play in that match, or its recording is no longer kept.");
    ask(4);
    EXPECT_EQ(next_chunk().error, "That match is still being played: its recording is yours once it is over.");

    // Staff fetch the one being written.
    account.server_role = 1;
    members.dispatch.dispatch(connection, brn::proto::encode_request_recording({.match = 4}));
    members.recording_files.finish();
    members.recording_sender.send_recording_chunks();
    EXPECT_EQ(next_chunk().bytes.size(), 10u);
    // No match 9 was put in the index. Staff are told so by number, where a player gets the vaguer
    // text above.
    members.dispatch.dispatch(connection, brn::proto::encode_request_recording({.match = 9}));
    EXPECT_EQ(next_chunk().error, "No recording of match 9 is kept.");

    // An index without a folder records nothing, and that is the reason given even for match 4,
    // which could be fetched a moment ago.
    members.recordings = RecordingIndex({}, 7, [] { return uint64_t{0}; });
    members.dispatch.dispatch(connection, brn::proto::encode_request_recording({.match = 4}));
    EXPECT_EQ(next_chunk().error, "This server does not record matches.");
}

// The tick reads no recording: the file is read on the recordings' writer, behind what was handed to it before, and
// each request is answered in its turn, also when one is refused without a read.
TEST_F(RecordingSend, ReadsTheFileOnTheRecordingsWriterAndAnswersInTheOrderAsked) {
    account.server_role = 1;
    keep({.match = 3, .accounts = {7}, .finished = true}, 30000);
    RecordingInfo live{.match = 4, .accounts = {7}};
    live.live = true;
    members.recordings.put(live);
    // A directory takes the name that match 5's file would have, so there is no file to read
    // there.
    std::filesystem::create_directories(folder / "5.replay");
    std::vector<std::string> watched;
    // The log writes into a local by reference, so watched has to outlive every delivery in this
    // test.
    members.staff.accounts.log = [&watched](const Account&, const Account*, const std::string& action,
                                            const std::string&,
                                            const std::string& detail) { watched.push_back(action + " " + detail); };
    std::promise<void> go_on;
    // The first job blocks the writer until the promise is kept, and the reads asked for below
    // queue behind it. share() makes the future copyable, and the lambda with it.
    members.recording_files.post([held = go_on.get_future().share()] { held.wait(); });

    ask(3);
    members.dispatch.dispatch(connection, brn::proto::encode_request_recording({.match = 5}));
    ask(4);
    members.dispatch.dispatch(connection, brn::proto::encode_request_recording({.match = 9}));
    // The writer is still blocked, so a delivery now must bring nothing; a send already on the
    // peer would mean that the file was read on this thread.
    members.recording_files.deliver();
    EXPECT_FALSE(members.peers.find_peer(connection)->replay_send) << "read on the tick";
    // Match 3 is asked for a second time, yet the log must end up with one entry for it.
    members.dispatch.dispatch(connection, brn::proto::encode_request_recording({.match = 3}));
    // The writer has to be let go before the answers are awaited, since they stand in line behind
    // the blocked job.
    go_on.set_value();
    std::vector<std::pair<uint32_t, std::string>> heard;
    for (int i = 0; i < 3; ++i) {
        const brn::proto::RecordingChunk chunk = next_chunk();
        heard.emplace_back(chunk.match, chunk.error);
    }
    // The refusals come as asked, 5, 4, 9, with no error for match 3. Match 4 went through the
    // player's request, so a live match is refused there even to staff.
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, std::string>>{
                         {5, "No recording of match 5 is kept."},
                         {4, "That match is still being played: its recording is yours once it is over."},
                         {9, "No recording of match 9 is kept."}}));
    // The read ends on another thread at an unknown moment, so delivery is repeated until the log
    // shows that the send has started.
    ASSERT_TRUE(test::wait_until([&] {
        members.recording_files.deliver();
        return !watched.empty();
    }));
    EXPECT_EQ(watched, std::vector<std::string>{"watch match 3"}) << "logged only for a send that started";
    ASSERT_TRUE(members.peers.find_peer(connection)->replay_send);
    EXPECT_EQ(members.peers.find_peer(connection)->replay_send->match, 3u);
    members.recording_sender.send_recording_chunks();
    const brn::proto::RecordingChunk first = next_chunk();
    EXPECT_EQ(first.match, 3u);
    // The size is that of the whole file, not of this chunk.
    EXPECT_EQ(first.size, 30000u);
}

// A peer who leaves while his recording is read is sent nothing: not he, nor whoever comes on his connection.
TEST_F(RecordingSend, APeerWhoLeftWhileItWasReadGetsNothing) {
    keep({.match = 3, .accounts = {7}, .finished = true}, 100);
    ask(3);
    // The peer goes while his read is outstanding, so finish() brings back a result for a
    // connection that has no peer. The new peer is then added under the same number, which is
    // where a leftover send would show.
    members.peers.erase(connection);
    members.recording_files.finish();
    Peer& again = members.peers.find_or_add(connection, 0);
    EXPECT_FALSE(again.replay_send);
}

// Only index entries are put here, with no files, as the list is made from the index alone.
TEST_F(RecordingSend, ListsAPlayersFinishedMatchesWithHisSideAndResult) {
    members.recordings.put({.match = 1, .accounts = {7}, .teams = {Side::red}, .finished = true, .winner = Side::none});
    // Sides go by position: account 7 is second in accounts, so his side is the second team, blue.
    // Red won, so he lost.
    members.recordings.put(
        {.match = 2, .accounts = {9, 7}, .teams = {Side::red, Side::blue}, .finished = true, .winner = Side::red});
    // A spectator has no result, so the match reads as unfinished for him although it is over.
    members.recordings.put({.match = 3, .accounts = {7}, .teams = {Side::spectator}, .finished = true});
    members.recordings.put({.match = 4,
                            .accounts = {7},
                            .names = {"Ann", "Bea"},
                            .finished = true,
                            .winner_account = 7});  // no sides given
    // Account 7 is not among this match's players, so it must be missing from his list.
    members.recordings.put({.match = 5, .accounts = {9}, .finished = true});
    members.recordings.put({.match = 6, .accounts = {7}});  // not over
    members.dispatch.dispatch(connection, brn::proto::encode_request({.op = brn::proto::RequestOp::recordings}));
    brn::proto::Recordings list;
    const auto message = client.wait_for(brn::proto::Msg::recordings);
    ASSERT_TRUE(message && brn::proto::decode_recordings(*message, list));
    std::vector<std::tuple<uint32_t, Side, MatchOutcome>> rows;
    for (const auto& row : list.rows)
        rows.emplace_back(row.match, row.side, row.outcome);
    // The newest match comes first. Match 1 is drawn because it finished with no winning side;
    // match 4 has no sides, so its result comes from winner_account.
    EXPECT_EQ(rows,
              (std::vector<std::tuple<uint32_t, Side, MatchOutcome>>{{6, Side::none, MatchOutcome::unfinished},
                                                                     {4, Side::none, MatchOutcome::won},
                                                                     {3, Side::spectator, MatchOutcome::unfinished},
                                                                     {2, Side::blue, MatchOutcome::lost},
                                                                     {1, Side::red, MatchOutcome::drawn}}));
}

TEST_F(RecordingSend, ListsEveryKeptMatchToStaffWithItsReports) {
    account.server_role = 1;
    RecordingInfo live{.match = 2, .names = {"Ann", "Bea"}};
    live.live = true;
    members.recordings.put(live);
    // Neither match names account 7 as a player, so a player's list would leave both out.
    members.recordings.put({.match = 1});
    // The two reports differ in state and both count, which gives the 2 expected for match 2;
    // match 1 has none.
    members.reports.book.add({.target = 9, .state = 2, .match = 2});
    members.reports.book.add({.target = 8, .match = 2});
    members.dispatch.dispatch(connection, brn::proto::encode_request_staff_recordings());
    brn::proto::StaffRecordings list;
    const auto message = client.wait_for(brn::proto::Msg::staff_recordings);
    ASSERT_TRUE(message && brn::proto::decode_staff_recordings(*message, list));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].match, 2u);
    EXPECT_EQ(list.rows[0].reports, 2);
    EXPECT_TRUE(list.rows[0].playing);
    EXPECT_EQ(list.rows[0].names, "Ann, Bea");
    EXPECT_EQ(list.rows[1].reports, 0);
}

}  // namespace
}  // namespace brns
