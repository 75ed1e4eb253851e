/*
 * Weighs a soldier's match record against the match's limits and files a report with the host when
 * something stands out. anticheat_summary drives it: it logs the hit checks, gathers the reasons
 * from suspicions, then reports and tells the staff. Nothing here punishes a player.
 */
#include "Server/Match/Anticheat.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Match/MatchHost.h"
#include "Server/Match/MatchState.h"

namespace brns {
namespace {

// Shares mean little in small numbers, so fewer shots than this are not judged by their hit share.
constexpr uint32_t least_shots_judged = 60;
constexpr uint32_t least_refusals_judged = 8;
constexpr float refused_share = 0.1f;

// Multiplies rather than divides, so a whole of 0 does no harm; but 0 of 0 reaches any share, so
// callers also ask for a least count.
bool reaches_share(uint32_t part, uint32_t whole, float share) {
    return static_cast<float>(part) >= static_cast<float>(whole) * share;
}

void log_hit_checks(const MatchState& match, const Soldier& soldier) {
    const ShotRecord& record = soldier.record;
    // Also keeps the average below from dividing by zero.
    if (record.hits_checked == 0) return;
    eng::log_print(
        eng::LogLevel::info,
        "hitreg: %s in match %u: %u hits checked at the moment seen (%.0f ms back on average, %.0f at most): "
        "%u refused (not on the soldier), %u in another zone than said, %u stopped by walls; %u shots, %u "
        "past the gun's rate",
        soldier.name.c_str(), match.match_id, record.hits_checked, record.rewind_total * 1000 / record.hits_checked,
        record.rewind_max * 1000, record.hits_refused, record.zone_mismatches, record.walled_hits, record.shots,
        record.shots_past_rate);
}

}  // namespace

// Each test stands alone, and the reasons that apply are joined with semicolons. An empty string
// means nothing to report.
std::string suspicions(const Soldier& soldier, const AnticheatLimits& limits) {
    const ShotRecord& record = soldier.record;
    std::string reasons;
    const auto add = [&](const std::string& reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };

    if (soldier.kills >= limits.report_min_kills &&
        reaches_share(soldier.head_shots, soldier.kills, limits.report_headshot_share)) {
        add(eng::stringf("%u of %u kills were head shots", unsigned{soldier.head_shots}, unsigned{soldier.kills}));
    }
    if (record.shots >= least_shots_judged &&
        reaches_share(record.shots_that_hit, record.shots, limits.report_hit_share)) {
        add(eng::stringf("hit %u of %u shots", record.shots_that_hit, record.shots));
    }
    if (record.swing_head_shots >= limits.report_swing_headshots) {
        add(eng::stringf("%u head shots a moment after a 30-degree swing", record.swing_head_shots));
    }
    if (record.impossible_moves >= limits.report_impossible_moves) {
        add(eng::stringf("moved further than possible %u times", record.impossible_moves));
    }
    if (record.walled_hits >= limits.report_hidden_hits) {
        add(eng::stringf("%u hits on soldiers out of sight", record.walled_hits));
    }
    // Needs both a count and a share. With a hidden-hit limit of 3 the least count is 8, with 6 it
    // is 12; and 12 refused of 200 checked is still under the tenth, which would be 20.
    if (record.hits_refused >= std::max(least_refusals_judged, 2 * limits.report_hidden_hits) &&
        reaches_share(record.hits_refused, record.hits_checked, refused_share)) {
        add(eng::stringf("%u of %u hits reported where the soldier was not", record.hits_refused, record.hits_checked));
    }
    return reasons;
}

void anticheat_summary(const MatchState& match, MatchHost& host, Soldier& soldier) {
    if (soldier.bot || soldier.record.summary_done) return;
    // Marked before any work, so further calls for the same record do nothing and a soldier is
    // reported at most once for it.
    soldier.record.summary_done = true;
    log_hit_checks(match, soldier);
    // Training still logs its hit checks but never leads to a report.
    if (match.is_training()) return;

    const std::string reasons = suspicions(soldier, match.anticheat);
    // With no reasons the host is not asked at all. When it does not take the report, the warning
    // and the staff notice are left out too.
    if (reasons.empty() || !host.add_report(soldier.id, "Automatic: " + reasons, match.match_id)) return;
    eng::log_print(eng::LogLevel::warn, "anticheat: %s (#%llu) in match %u: %s", soldier.name.c_str(),
                   static_cast<unsigned long long>(soldier.account), match.match_id, reasons.c_str());
    host.notify_staff("Automatic report: " + soldier.name + " (" + reasons + "). F9 to review.");
}

}  // namespace brns
