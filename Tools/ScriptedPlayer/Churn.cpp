#include "Tools/ScriptedPlayer/Churn.h"

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"

namespace brn::scripted {
namespace {

constexpr double frame_seconds = 0.004;
constexpr int first_channel = 10;
// Chances a second, for a player who is in a room or a match.
constexpr double rent_chance = 1.0 / 40;
constexpr double report_chance = 1.0 / 40;
constexpr double pack_deal_chance = 1.0 / 40;
constexpr double gift_chance = 1.0 / 60;
constexpr double turn_chance = 1.0 / 30;
constexpr uint8_t turn_coins = 1;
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
    sum.pack_buys_asked += more.pack_buys_asked;
    sum.pack_buys_done += more.pack_buys_done;
    sum.pack_buys_refused += more.pack_buys_refused;
    sum.sales_asked += more.sales_asked;
    sum.sales_done += more.sales_done;
    sum.sales_refused += more.sales_refused;
    sum.gifts_asked += more.gifts_asked;
    sum.gifts_done += more.gifts_done;
    sum.gifts_refused += more.gifts_refused;
    sum.turns_asked += more.turns_asked;
    sum.turns_done += more.turns_done;
    sum.turns_refused += more.turns_refused;
    if (more.rent_days != 0) sum.rent_days = more.rent_days;
}

struct Place {
    std::unique_ptr<ScriptedPlayer> player;
    double join_at = 0;
    double next_roll_at = 0;
    // His pack dealings as last looked at, to see the answers that came since.
    uint32_t pack_buys_done = 0;
    uint32_t sales_done = 0;
    bool pack_asked = false;  // a purchase or sell-back of the pack weapon is unanswered
    // A purchase was told done since his last sell-back was asked: bought while a sell-back waited, the weapon is a
    // grant of its own, which that sell-back's payment, told later, leaves him.
    bool bought_since_sale = false;
};

struct Ghost {
    std::unique_ptr<ScriptedPlayer> player;
    double until = 0;
};

class Churn {
public:
    Churn(const ChurnOptions& options, MapShelf& maps) : options_(options), maps_(maps), random_(20261229) {
        places_.resize(static_cast<size_t>(options.players));
        if (!options.pack_weapon.empty()) {
            pack_offers_ = rental_offers(options.pack_price);
            pack_offers_.push_back({for_good, options.pack_price});
            // Each run starts on new accounts, which hold nothing.
            for (int index = 0; index < options.players; ++index)
                totals_.pack_holders[name_of(static_cast<size_t>(index))] = false;
        }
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
            note_pack_answers(index);
            if (place.player->phase() == Phase::gone) {
                ++totals_.dropped;
                ++drop_reasons_[place.player->error()];
                retire(index, now);
                continue;
            }
            if (acting && now >= place.next_roll_at) {
                place.next_roll_at = now + 1;
                roll(index, now);
            }
        }
        while (!ghosts_.empty() && ghosts_.front().until <= now) {
            add(totals_.dealings, ghosts_.front().player->dealings());
            ghosts_.pop_front();
        }
    }

    ChurnTotals finish() {
        for (size_t index = 0; index < places_.size(); ++index) {
            Place& place = places_[index];
            if (!place.player) continue;
            note_pack_answers(index);
            if (place.pack_asked) totals_.pack_holders.erase(name_of(index));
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

    std::string name_of(size_t index) const { return options_.name + std::to_string(index + 1); }

    // A purchase told done gives him the weapon and a sell-back told done takes it away, but for one bought after
    // that sell-back was asked; a refusal changes nothing.
    void note_pack_answers(size_t index) {
        Place& place = places_[index];
        const ScriptedPlayer::Dealings& deals = place.player->dealings();
        if (deals.pack_buys_done != place.pack_buys_done) {
            totals_.pack_holders[name_of(index)] = true;
            place.bought_since_sale = true;
        }
        if (deals.sales_done != place.sales_done && !place.bought_since_sale)
            totals_.pack_holders[name_of(index)] = false;
        place.pack_buys_done = deals.pack_buys_done;
        place.sales_done = deals.sales_done;
        if (place.pack_asked && !place.player->dealing()) place.pack_asked = false;
    }

    // Buys the pack weapon for good when he has none, sells it back when he has it, and tries either when his last
    // dealing went unanswered.
    void deal_in_pack_weapon(size_t index) {
        Place& place = places_[index];
        ScriptedPlayer& player = *place.player;
        if (player.dealing()) return;
        const auto known = totals_.pack_holders.find(name_of(index));
        const bool holds = known != totals_.pack_holders.end() ? known->second : chance(0.5);
        if (holds) {
            player.sell_back(first_pack_weapon);
            place.pack_asked = true;
            place.bought_since_sale = false;
        } else {
            const auto offer = static_cast<uint8_t>(pack_offers_.size() - 1);
            place.pack_asked =
                player.buy_pack_weapon(first_pack_weapon, options_.pack_weapon, offer, pack_offers_.back());
        }
    }

    void join(size_t index, double now) {
        Place& place = places_[index];
        const std::string name = name_of(index);
        auto player = std::make_unique<ScriptedPlayer>(options_.plas_url, Credentials{name, "scripted-" + name, name},
                                                       script_for(index), &maps_);
        if (!player->join(options_.port, now, options_.loss)) {
            ++totals_.failed_joins;
            place.join_at = now + pause();
            return;
        }
        ++totals_.joins;
        signed_up_.insert(index);
        place.player = std::move(player);
        place.next_roll_at = now + 1;
        place.pack_buys_done = 0;
        place.sales_done = 0;
        place.pack_asked = false;
        place.bought_since_sale = false;
    }

    void retire(size_t index, double now) {
        Place& place = places_[index];
        forget_unanswered(index);
        add(totals_.dealings, place.player->dealings());
        place.player.reset();
        place.join_at = now + pause();
    }

    // Whatever his unanswered pack dealing did is not known once he is gone.
    void forget_unanswered(size_t index) {
        if (places_[index].pack_asked) totals_.pack_holders.erase(name_of(index));
    }

    void roll(size_t index, double now) {
        Place& place = places_[index];
        ScriptedPlayer& player = *place.player;
        if (player.phase() != Phase::room && player.phase() != Phase::playing) return;
        // One purchase or sell-back unanswered at a time, so that each answer is known to be of its own.
        if (!player.dealing() && chance(rent_chance)) player.rent_weapon(rented_weapon);
        if (!pack_offers_.empty() && chance(pack_deal_chance)) deal_in_pack_weapon(index);
        if (!options_.pack_gift.empty() && !player.dealing() && chance(gift_chance)) give_gift(index);
        if (options_.capsule != 0 && !player.dealing() && chance(turn_chance))
            player.turn_capsule(options_.capsule, turn_coins);
        if (chance(report_chance)) report_someone(player);
        if (chance(quit_chance)) {
            ++totals_.quits;
            player.quit();
            retire(index, now);
        } else if (chance(vanish_chance)) {
            ++totals_.vanished;
            forget_unanswered(index);
            player.vanish();
            ghosts_.push_back({std::move(place.player), now + ghost_seconds});
            place.join_at = now + pause();
        }
    }

    // To another place's account, which the service has once it has signed in.
    void give_gift(size_t index) {
        if (places_.size() < 2) return;
        size_t other = std::uniform_int_distribution<size_t>(0, places_.size() - 2)(random_);
        if (other >= index) ++other;
        if (!signed_up_.contains(other)) return;
        const auto offer = static_cast<uint8_t>(pack_offers_.size() - 1);
        places_[index].player->send_pack_gift(first_pack_weapon + 1, options_.pack_gift, offer, pack_offers_.back(),
                                              options_.pack_price, name_of(other));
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
    std::vector<Offer> pack_offers_;  // of the pack weapon, the last for good; empty without one
    std::set<size_t> signed_up_;      // places whose account the service has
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
        "reports asked %u done %u refused %u, rentals of %u days, pack buys asked %u done %u refused %u, sell-backs "
        "asked %u done %u refused %u, pack gifts asked %u done %u refused %u, capsule turns asked %u done %u refused "
        "%u",
        totals.joins, totals.failed_joins, totals.quits, totals.vanished, totals.dropped, deals.purchases_asked,
        deals.purchases_done, deals.purchases_refused, deals.reports_asked, deals.reports_done, deals.reports_refused,
        static_cast<unsigned>(deals.rent_days), deals.pack_buys_asked, deals.pack_buys_done, deals.pack_buys_refused,
        deals.sales_asked, deals.sales_done, deals.sales_refused, deals.gifts_asked, deals.gifts_done,
        deals.gifts_refused, deals.turns_asked, deals.turns_done, deals.turns_refused);
}

std::string holder_lines(const ChurnTotals& totals) {
    std::string lines;
    for (const auto& [name, holds] : totals.pack_holders)
        lines += "holds " + name + (holds ? " yes\n" : " no\n");
    return lines;
}

}  // namespace brn::scripted
