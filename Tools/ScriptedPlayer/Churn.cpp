#include "Tools/ScriptedPlayer/Churn.h"

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"

namespace brn::scripted {
namespace {

constexpr double frame_seconds = 0.004;
constexpr int first_channel = 10;
// Chances a second, for a player who is in a room or a match.
constexpr double rent_chance = 1.0 / 40;
constexpr double report_chance = 1.0 / 40;
constexpr double quit_chance = 1.0 / 300;
constexpr double vanish_chance = 1.0 / 300;
// A place stays empty this long after its player went, and after a failed sign-in.
constexpr double least_pause_seconds = 3;
constexpr double most_pause_seconds = 15;
// A vanished player's socket stays open, silent, until the server has surely let him go.
constexpr double ghost_seconds = 30;
// At the end, for the answers to purchases and reports still on their way.
constexpr double settle_seconds = 10;
constexpr const char* rented_weapon = "A013";

void add(ScriptedPlayer::Dealings& sum, const ScriptedPlayer::Dealings& more) {
    sum.purchases_asked += more.purchases_asked;
    sum.purchases_done += more.purchases_done;
    sum.purchases_refused += more.purchases_refused;
    sum.reports_asked += more.reports_asked;
    sum.reports_done += more.reports_done;
    sum.reports_refused += more.reports_refused;
    if (more.rent_days != 0) sum.rent_days = more.rent_days;
}

struct Place {
    std::unique_ptr<ScriptedPlayer> player;
    double join_at = 0;
    double next_roll_at = 0;
};

struct Ghost {
    std::unique_ptr<ScriptedPlayer> player;
    double until = 0;
};

class Churn {
public:
    Churn(const ChurnOptions& options, MapShelf& maps) : options_(options), maps_(maps), random_(20261229) {
        places_.resize(static_cast<size_t>(options.players));
    }

    void step(double now, bool acting) {
        // A sign-in blocks: one a step, so that those who are in go on hearing the server meanwhile.
        bool joined = false;
        for (size_t index = 0; index < places_.size(); ++index) {
            Place& place = places_[index];
            if (!place.player) {
                if (acting && !joined && now >= place.join_at) {
                    join(index, now);
                    joined = true;
                }
                continue;
            }
            place.player->update(now);
            if (place.player->phase() == Phase::gone) {
                ++totals_.dropped;
                ++drop_reasons_[place.player->error()];
                retire(place, now);
                continue;
            }
            if (acting && now >= place.next_roll_at) {
                place.next_roll_at = now + 1;
                roll(place, now);
            }
        }
        while (!ghosts_.empty() && ghosts_.front().until <= now) {
            add(totals_.dealings, ghosts_.front().player->dealings());
            ghosts_.pop_front();
        }
    }

    ChurnTotals finish() {
        for (Place& place : places_) {
            if (!place.player) continue;
            place.player->quit();
            add(totals_.dealings, place.player->dealings());
            place.player.reset();
        }
        for (Ghost& ghost : ghosts_)
            add(totals_.dealings, ghost.player->dealings());
        ghosts_.clear();
        for (const auto& [reason, count] : drop_reasons_)
            std::fprintf(stderr, "dropped %u times: %s\n", count, reason.empty() ? "(no reason)" : reason.c_str());
        return totals_;
    }

private:
    double pause() { return std::uniform_real_distribution<double>(least_pause_seconds, most_pause_seconds)(random_); }
    bool chance(double share) { return std::bernoulli_distribution(share)(random_); }

    Script script_for(size_t index) const {
        const auto group = static_cast<int>(index) / options_.per_room;
        Script script;
        script.channel = static_cast<uint8_t>(first_channel);
        script.make_room = static_cast<int>(index) % options_.per_room == 0;
        script.make_room_if_missing = true;
        script.room.title = options_.room + " " + std::to_string(group + 1);
        script.room.map = options_.map;
        script.room.mode = brn::GameMode::team_deathmatch;
        script.room.minutes = options_.minutes;
        script.room.goal = 0;
        script.start_with = 2;
        return script;
    }

    void join(size_t index, double now) {
        Place& place = places_[index];
        const std::string name = options_.name + std::to_string(index + 1);
        auto player = std::make_unique<ScriptedPlayer>(options_.plas_url, Credentials{name, "scripted-" + name, name},
                                                       script_for(index), &maps_);
        if (!player->join(options_.port, now, options_.loss)) {
            ++totals_.failed_joins;
            place.join_at = now + pause();
            return;
        }
        ++totals_.joins;
        place.player = std::move(player);
        place.next_roll_at = now + 1;
    }

    void retire(Place& place, double now) {
        add(totals_.dealings, place.player->dealings());
        place.player.reset();
        place.join_at = now + pause();
    }

    void roll(Place& place, double now) {
        ScriptedPlayer& player = *place.player;
        if (player.phase() != Phase::room && player.phase() != Phase::playing) return;
        if (chance(rent_chance)) player.rent_weapon(rented_weapon);
        if (chance(report_chance)) report_someone(player);
        if (chance(quit_chance)) {
            ++totals_.quits;
            player.quit();
            retire(place, now);
        } else if (chance(vanish_chance)) {
            ++totals_.vanished;
            player.vanish();
            ghosts_.push_back({std::move(place.player), now + ghost_seconds});
            place.join_at = now + pause();
        }
    }

    void report_someone(ScriptedPlayer& player) {
        std::vector<const std::string*> others;
        for (const proto::RoomMember& member : player.room().members) {
            if (member.code_name != player.code_name()) others.push_back(&member.code_name);
        }
        if (others.empty()) return;
        const std::string& target = *others[std::uniform_int_distribution<size_t>(0, others.size() - 1)(random_)];
        player.report(target, ReportReason::cheating, "Scripted report of " + target);
    }

    const ChurnOptions& options_;
    MapShelf& maps_;
    std::mt19937 random_;
    std::vector<Place> places_;
    std::deque<Ghost> ghosts_;
    ChurnTotals totals_;
    std::map<std::string, uint32_t> drop_reasons_;
};

}  // namespace

ChurnTotals run_churn(const ChurnOptions& options, MapShelf& maps, const std::atomic<bool>& interrupted) {
    Churn churn(options, maps);
    const double end = eng::now_seconds() + options.seconds;
    while (!interrupted && eng::now_seconds() < end) {
        churn.step(eng::now_seconds(), true);
        eng::sleep_precise(frame_seconds);
    }
    const double settled = eng::now_seconds() + settle_seconds;
    while (!interrupted && eng::now_seconds() < settled) {
        churn.step(eng::now_seconds(), false);
        eng::sleep_precise(frame_seconds);
    }
    return churn.finish();
}

std::string summary_line(const ChurnTotals& totals) {
    const ScriptedPlayer::Dealings& deals = totals.dealings;
    return eng::stringf(
        "summary: joins %u, failed joins %u, quits %u, vanished %u, dropped %u, purchases asked %u done %u refused %u, "
        "reports asked %u done %u refused %u, rentals of %u days",
        totals.joins, totals.failed_joins, totals.quits, totals.vanished, totals.dropped, deals.purchases_asked,
        deals.purchases_done, deals.purchases_refused, deals.reports_asked, deals.reports_done, deals.reports_refused,
        static_cast<unsigned>(deals.rent_days));
}

}  // namespace brn::scripted
