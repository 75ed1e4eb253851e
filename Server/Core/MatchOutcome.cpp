/*
 * Turns the service's reply to a match report into messages for the players of that match.
 * on_match_report builds one list of earnings from the reply, or a text when there are none to
 * show, and sends the same message to each player who still has the connection he had when the
 * report was made. On a good reply it first goes through the rewards: row_of reads the fields,
 * tell_player sends the notices, and the join gate is asked for a fresh profile.
 */
#include "Server/Core/MatchOutcome.h"

#include <algorithm>
#include <vector>

#include "Common/Protocol/MatchFlow.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/JoinGate.h"
#include "Server/Plas/PlasLink.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;

// Used both when no final answer came and when the service refused this server rather than the
// report.
constexpr const char* service_down_text =
    "Ploverkin's services are down: this match is kept and counted as soon as they are back.";

// Stops at the limit: 300 with a limit of 255 gives 255. The comparison is made in 64 bits, before
// the cast, so nothing is cut off first.
template <class Number>
Number at_most(const eng::json::Value& value, uint64_t fallback, Number most) {
    return static_cast<Number>(std::min<uint64_t>(value.as_uint64(fallback), most));
}

// The cast keeps the value modulo the field's size: 300 read into eight bits gives 44, where
// at_most with 255 gives 255.
template <class Number>
Number low_bits(const eng::json::Value& value, uint64_t fallback) {
    return static_cast<Number>(value.as_uint64(fallback));
}

brn::proto::ResultRow row_of(const eng::json::Value& reward, uint32_t soldier) {
    brn::proto::ResultRow row;
    row.soldier = soldier;
    row.xp = low_bits<uint32_t>(reward.get("xp"), 0);
    row.sp = low_bits<uint32_t>(reward.get("sp"), 0);
    row.ranked_up = reward.get("ranked_up").as_bool();
    row.bags = at_most<uint8_t>(reward.get("bags"), 0, 255);
    // The fallback is the value tell_player compares with, so a reward that names no box brings no
    // notice of a find.
    row.dropped = low_bits<uint8_t>(reward.get("dropped"), brn::proto::ResultRow::nothing_dropped);
    row.sp_pct = low_bits<uint16_t>(reward.get("sp_pct"), 100);
    row.xp_pct = low_bits<uint16_t>(reward.get("xp_pct"), 100);
    row.won = reward.get("won").as_bool();
    row.special = low_bits<uint16_t>(reward.get("special"), 0);
    row.set = low_bits<uint8_t>(reward.get("set"), 0);
    row.clan_points = low_bits<uint16_t>(reward.get("clan_points"), 0);
    row.pending = false;
    row.xp_capped = reward.get("xp_capped").as_bool();
    row.levels_left = at_most<uint8_t>(reward.get("levels_left"), 25, 255);
    return row;
}

}  // namespace

MatchOutcome::MatchOutcome(Outbox& outbox, Peers& peers, JoinGate& join_gate)
    : outbox_(outbox), peers_(peers), join_gate_(join_gate) {}

// The caller has checked that the peer still plays under the account of this reward. Wear and
// quests are read from the reply, since row_of does not carry them over; the rest comes from the
// finished row.
void MatchOutcome::tell_player(uint32_t peer, const eng::json::Value& reward, const brn::proto::ResultRow& row) {
    for (const eng::json::Value& worn : reward.get("worn").items) {
        const std::string name = worn.get("name").as_string();
        const uint64_t left = worn.get("left").as_uint64();
        outbox_.send_notice(peer, NoticeKind::warning,
                            left != 0 ? eng::stringf("Your %s is wearing out: %u%% left. Mend it in your inventory.",
                                                     name.c_str(), static_cast<unsigned>(left))
                                      : "Your " + name + " is broken: it stays behind until it is mended (Inventory).");
    }
    if (row.bags != 0) {
        outbox_.send_notice(peer, NoticeKind::success,
                            eng::stringf("Promoted! %u Duffle Bag%s in your inventory's Gift tab.",
                                         static_cast<unsigned>(row.bags), row.bags == 1 ? "" : "s"));
    }
    for (const eng::json::Value& quest : reward.get("quests_done").items) {
        if (!quest.is_string()) continue;
        outbox_.send_notice(peer, NoticeKind::success,
                            "Quest done: " + quest.as_string() + ". Collect it under Rewards.");
    }
    if (row.dropped != brn::proto::ResultRow::nothing_dropped) {
        outbox_.send_notice(
            peer, NoticeKind::success,
            std::string("You found a ") + brn::box_info(row.dropped).name + "! It is in your inventory's Gift tab.");
    }
    if (row.xp_capped) {
        outbox_.send_notice(peer, NoticeKind::info,
                            "Daily experience limit reached: SP still counts; resets at 00:00 UTC.");
    }
}

void MatchOutcome::on_match_report(uint32_t match, const std::map<uint64_t, uint32_t>& players,
                                   const PlasReply& reply) {
    brn::proto::MatchRewards rewards;
    if (reply.ok()) {
        if (report_taken) report_taken(match);
        for (const eng::json::Value& reward : reply.body.get("rewards").items) {
            const uint64_t account = reward.get("account").as_uint64();
            const auto player = players.find(account);
            // An account that was not in the reported match has no connection here, so its reward
            // is passed over.
            if (player == players.end()) continue;
            const brn::proto::ResultRow row = row_of(reward, player->second);
            // A forfeited reward stays out of the list that everyone sees, but its player still
            // gets his notices and a fresh profile below.
            if (!reward.get("forfeit").as_bool()) rewards.rows.push_back(row);
            const Peer* peer = peers_.find_peer(player->second);
            // The match's player may have left, or the connection may now belong to another
            // account, who must not hear of these earnings.
            if (!peer || !peer->account || peer->account->id != account) continue;
            tell_player(peer->id, reward, row);
            // With `joining` false this refreshes the profile of somebody already admitted.
            join_gate_.fetch_profile(peer->id, account, false);
        }
    } else if (reply.refuses_sender()) {
        // Kept on disk and sent again: the players hear what they hear when the service is down.
        eng::log_print(eng::LogLevel::error,
                       "PLAS: match %u's report is kept, since the service refused this server: %s", match,
                       reply.error.c_str());
        rewards.text = service_down_text;
    } else if (reply.final()) {
        // A final refusal ends the wait for this report just as success does. The sender's refusal
        // is tested before it, so that such a report is not given up here.
        if (report_taken) report_taken(match);
        eng::log_print(eng::LogLevel::error, "PLAS: match %u's report refused: %s", match, reply.error.c_str());
        rewards.text = "Ploverkin refused this match's report: " + reply.error;
    } else {
        rewards.text = service_down_text;
    }
    const eng::Bytes message = brn::proto::encode_match_rewards(rewards);
    // The players are looked up afresh, in the same way as for the notices. Those without a row of
    // their own get the message too.
    for (const auto& [account, connection] : players) {
        const Peer* peer = peers_.find_peer(connection);
        if (peer && peer->account && peer->account->id == account) outbox_.send(connection, message);
    }
}

}  // namespace brns
