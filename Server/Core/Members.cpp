#include "Server/Core/Members.h"

#include <unordered_set>

namespace brns {
namespace {

PackChannels pack_channels(Outbox& outbox, eng::net::Host& host) {
    return {.send = [&outbox](uint32_t peer, const eng::Bytes& message) { outbox.send(peer, message); },
            .queued_reliable = [&host](uint32_t peer) { return host.queued_reliable(peer); }};
}

}  // namespace

Members::Members(const ServerOptions& server_options, const Calendar& calendar)
    : options(server_options),
      clock{.now = 0, .unix_now = calendar},
      plas(calendar),
      pack_sender(packs,
                  {.pack_rate_kbit = options.pack_rate_kbit,
                   .pack_peers = options.pack_peers,
                   .test_flags = options.pack_test_flags},
                  pack_channels(outbox, host)),
      join_gate(options, clock, outbox, peers, accounts, plas, pack_sender, packs, service),
      queries(options, clock, peers, packs),
      heartbeat(options, clock, plas, peers, outbox, accounts, packs, service),
      presence(options, clock, plas, peers, queries),
      match_outcome(outbox, peers, join_gate),
      matches(options, clock, outbox, peers, lobby, maps, plas, match_outcome, packs, service, recordings,
              recording_files, reports),
      dispatch(options, clock, outbox, peers, join_gate, pack_sender, heartbeat, lobby, chat, votes, staff, reports,
               recording_sender, shop, matches, room_desk, accounts, social) {
    plas.set_writer(writer);
    recordings.set_files(recording_files);
    recording_sender.set_files(recording_files);
}

void Members::keep_told_changes() {
    writer.deliver();
    accounts.save_changed();
    reports.book.save();
}

void Members::keep_house() {
    join_gate.forget_used_tickets();
    accounts.save_changed();
    reports.book.save();
    // What has been written by now is answered; the tick never waits for the rest.
    writer.deliver();
    recordings.prune_recordings();
    // Accounts that staff looked up, or that a sale reached after their player had left, go once written: one whose
    // file the writer still holds stays for a later housekeeping. The accounts in play are gathered in one walk of
    // the peers, so that the pass grows with the crowd and not with its square.
    std::unordered_set<const Account*> held;
    held.reserve(peers.size());
    for (const auto& [id, peer] : peers) {
        if (peer.account) held.insert(peer.account);
    }
    accounts.unload_unused([&held](const Account& account) { return held.contains(&account); });
}

}  // namespace brns
