/*
 * Drives a match through its phases: loading, playing, the pause between rounds, ending, over. The
 * public methods set the clock where they are handed one and pass the work to Members, which owns
 * the match state and the parts that work on it by reference. Each tick does the work of the
 * current phase, and while rounds run or pause it usually ends in send_updates. Snapshots either
 * leave within the tick or wait, scores behind them, until hand_out_snapshots.
 */
#include "Server/Match/Match.h"

#include "Engine/Core/Log.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Anticheat.h"
#include "Server/Match/Bots/Bots.h"
#include "Server/Match/GroundWeapons.h"
#include "Server/Match/HitCheck.h"
#include "Server/Match/Kills.h"
#include "Server/Match/Modes/ModeDriver.h"
#include "Server/Match/Modes/ModeRules.h"
#include "Server/Match/PlayerMessages.h"
#include "Server/Match/Recorder.h"
#include "Server/Match/Report.h"
#include "Server/Match/Roster.h"
#include "Server/Match/Rounds.h"
#include "Server/Match/Sight.h"
#include "Server/Match/Snapshots.h"
#include "Server/Match/Spawner.h"

namespace brns {
namespace {

constexpr double max_loading_seconds = 90;
constexpr double deserted_loading_seconds = 1;
constexpr double round_pause_seconds = 5;
constexpr double ending_seconds = 1;
constexpr double snapshot_interval_seconds = 0.05;
constexpr double scores_interval_seconds = 2;

}  // namespace

// Members are built in the order they are declared and destroyed in reverse. The host reference
// and the state come first because nearly all the others hold on to them, and `rules` must exist
// before `mode`, the first to dereference it. Keep that order when adding one.
struct Match::Members {
    Members(MatchHost& its_host, MatchSetup setup) : host(its_host), match(std::move(setup)) {}

    void tick();
    void tick_loading();
    void tick_playing();
    void tick_between_rounds();
    void send_updates();
    void send_scores_due();
    void match_over();
    double seconds_in_phase() const { return match.now - match.state_since; }

    MatchHost& host;
    MatchState match;
    bool put_together_apart = false;  // see Match::put_snapshots_together_apart
    bool snapshots_waiting = false;   // their buffers taken, to be put together and handed out
    // Outlives the tick when snapshots wait, so that hand_out_snapshots still knows whether scores
    // are to follow them.
    bool scores_due = false;
    Recorder recorder{match, host};
    Announcer announcer{match, host, recorder};
    Roster roster{match, host, announcer};
    GroundWeapons ground_weapons{match, announcer};

    // The rules and the members below call each other. The rules only keep these references until play begins.
    std::unique_ptr<ModeRules> rules = make_mode_rules({match, host, announcer, combat, spawner, rounds});
    ModeDriver mode{match, announcer, *rules};
    Spawner spawner{match, announcer, *rules};
    Kills kills{match, announcer, *rules, ground_weapons};
    Combat combat{match, announcer, *rules, kills};
    Rounds rounds{match, announcer, recorder, spawner, mode};

    Sight sight{match, *rules};
    Snapshots snapshots{match, announcer, sight};
    HitCheck hit_check{match, combat, sight, snapshots};
    Bots bots{{match, combat, snapshots, *rules, spawner}};
    PlayerMessages messages{match, host, announcer, roster, combat, hit_check, ground_weapons, *rules};
};

void Match::Members::tick() {
    ++match.tick_count;
    recorder.settle();
    // Asked again on each tick until a map is there, whatever the phase.
    if (!match.server_map) match.server_map = host.find_map(match.settings.map);

    switch (match.state) {
        case MatchPhase::loading: return tick_loading();
        case MatchPhase::playing:
            if (roster.no_players()) return match_over();
            return tick_playing();
        case MatchPhase::round_over:
            if (roster.no_players()) return match_over();
            return tick_between_rounds();
        case MatchPhase::ending:
            // The result has already gone out by now; this phase only lets a second pass before
            // the match may be destroyed.
            if (seconds_in_phase() >= ending_seconds) match.enter(MatchPhase::over);
            return;
        case MatchPhase::over: return;
    }
}

void Match::Members::tick_loading() {
    if (roster.no_players()) {
        // Goes straight to over, past match_over, so a match nobody stayed to load gives no result
        // and no report.
        if (seconds_in_phase() > deserted_loading_seconds) match.enter(MatchPhase::over);
        return;
    }
    // A host without map data will never find the map, so waiting for it would only use up the
    // whole loading time.
    const bool map_ready = match.server_map || !host.has_map_data();
    // Past 90 seconds play begins regardless, even with players still loading or the map not
    // found.
    if (!(map_ready && roster.all_loaded()) && seconds_in_phase() <= max_loading_seconds) return;

    match.began_at = match.now;
    host.play_began();
    announcer.broadcast(brn::proto::encode_match_begins({match.tick_count}));
    rounds.round_start();
}

void Match::Members::tick_playing() {
    bots.tick_bots();
    spawner.spawn_those_due();
    mode.tick_mode();
    // The bots, the spawns or the mode may have ended the round or the match just now. Going on
    // would judge the clock and the goal a second time.
    if (!match.is_playing()) return;
    ground_weapons.remove_expired();

    // Running out of time returns from here without send_updates, whereas a goal reached below
    // still lets this tick's updates go out.
    if (match.now >= match.round_ends_at) {
        if (match.mode_info.rounds) return rules->round_time_up();
        return match_over();
    }
    if (match.mode_info.rounds) {
        rules->check_round_end();
    } else if (rounds.goal_reached()) {
        match_over();
    }
    send_updates();
}

void Match::Members::tick_between_rounds() {
    if (seconds_in_phase() >= round_pause_seconds) {
        // The last snapshots and scores still go out on the tick that ends the match.
        if (rounds.another_round_due()) {
            rounds.start_next_round();
        } else {
            match_over();
        }
    }
    // Updates go on during the pause too, at the same intervals as in play.
    send_updates();
}

void Match::Members::send_updates() {
    // Each waits its whole interval after the last send: a late tick pushes the next one back.
    const bool snapshots_due = match.now - match.last_snapshot_at >= snapshot_interval_seconds;
    if (snapshots_due) match.last_snapshot_at = match.now;
    scores_due = match.now - match.last_scores_at >= scores_interval_seconds;
    if (scores_due) match.last_scores_at = match.now;
    if (snapshots_due && put_together_apart) {
        // The scores follow the snapshots to the same players, so they wait with them.
        snapshots.take_buffers();
        snapshots_waiting = true;
        return;
    }
    if (snapshots_due) {
        snapshots.send_snapshots();
    }
    // Reached when the snapshots were sent just above or were not due. Scores that fall due
    // without snapshots therefore never wait, even with put_together_apart set.
    send_scores_due();
}

void Match::Members::send_scores_due() {
    if (!scores_due) return;
    // Lowered before sending, so each time the scores fall due they go out once, whether from the
    // tick or from the hand-out.
    scores_due = false;
    announcer.send_scores();
}

// Entering the ending phase keeps this from running twice, since later ticks only wait there. The
// result is settled before it is broadcast, and the recorder is settled before is_open is asked,
// as the answer goes into that message. The recorder is finished last and takes the report with
// it; for a match that does not count it gets an empty one.
void Match::Members::match_over() {
    for (Soldier& soldier : match.present()) {
        anticheat_summary(match, host, soldier);
    }
    match.enter(MatchPhase::ending);
    settle_result(match);
    recorder.settle();
    announcer.broadcast(brn::proto::encode_match_over(make_result(match, recorder.is_open())));
    std::optional<MatchReport> report;
    if (match.counts()) report = make_report(match, host);
    recorder.finish(std::move(report));
    eng::log_print(eng::LogLevel::info, "Match in room %u over: red %u, blue %u", match.room, unsigned{match.red_score},
                   unsigned{match.blue_score});
}

Match::Match(MatchHost& host, MatchSetup setup, std::span<const Entrant> entrants)
    : members_(std::make_unique<Members>(host, std::move(setup))) {
    for (const Entrant& entrant : entrants) {
        // Players are enlisted before add_bots runs, so the bots join a match that already holds
        // them.
        members_->roster.enlist(entrant);
    }
    members_->bots.add_bots();
}

// Defined here and not in the header, because unique_ptr can only delete Members where the type is
// complete.
Match::~Match() = default;

void Match::begin(double now) {
    MatchState& match = members_->match;
    match.now = now;
    match.enter(MatchPhase::loading);
    match.started_unix = members_->host.unix_seconds();
    // May find nothing yet; tick then keeps asking.
    match.server_map = members_->host.find_map(match.settings.map);
    for (const Soldier& soldier : match.present()) {
        members_->announcer.send(soldier, members_->roster.match_start_for(soldier.id));
    }
    // The recording opens with the same kind of start message as the players get, made for id 0
    // instead of a soldier's.
    members_->recorder.open(members_->roster.match_start_for(0));
}

void Match::tick(double now) {
    members_->match.now = now;
    members_->tick();
}

void Match::on_message(uint32_t soldier, eng::ByteSpan message, double now) {
    // The clock moves even when the sender turns out to be unknown and the message is dropped.
    members_->match.now = now;
    if (Soldier* sender = members_->match.find_soldier(soldier)) members_->messages.on_message(*sender, message);
}

void Match::join_in_progress(const Entrant& entrant) {
    // Brings no time of its own: match.now is still that of the last tick or message. The same
    // holds for leave.
    members_->roster.join_in_progress(entrant);
}

bool Match::plays(uint32_t soldier) const {
    const Soldier* found = members_->match.find_soldier(soldier);
    // A soldier who has left can still be found, so finding him is not enough.
    return found && !found->left;
}

void Match::leave(uint32_t soldier, bool forfeit) {
    if (Soldier* leaving = members_->match.find_soldier(soldier)) members_->roster.leave(*leaving, forfeit);
}

void Match::place_bots_ahead(uint32_t soldier, float distance) {
    if (const Soldier* player = members_->match.find_soldier(soldier))
        members_->bots.place_bots_ahead(*player, distance);
}

void Match::set_bot_mode(uint8_t mode) {
    members_->bots.set_bot_mode(mode);
}

void Match::put_snapshots_together_apart(bool apart) {
    members_->put_together_apart = apart;
}

bool Match::snapshots_waiting() const {
    return members_->snapshots_waiting;
}

void Match::put_snapshots_together() {
    if (members_->snapshots_waiting) members_->snapshots.put_together();
}

void Match::take_snapshot_messages(std::vector<std::pair<uint32_t, eng::Bytes>>& into) {
    // Leaves snapshots_waiting set, so hand_out_snapshots must still follow to close the tick and
    // release the scores.
    if (members_->snapshots_waiting) members_->snapshots.take_messages(into);
}

void Match::hand_out_snapshots() {
    // With nothing waiting there are no scores held back either, as the tick has sent them itself.
    if (!members_->snapshots_waiting) return;
    members_->snapshots_waiting = false;
    members_->snapshots.hand_out();
    members_->send_scores_due();
}

MatchPhase Match::phase() const {
    return members_->match.state;
}

uint32_t Match::match_id() const {
    return members_->match.match_id;
}

const MatchState& Match::state() const {
    // A reference into Members, good only as long as the match lives.
    return members_->match;
}

}  // namespace brns
