/*
 * Signs in an admin, two renters and two reporters, then makes them change accounts at a steady
 * pace while the server is timed. The constructor fixes the targets and offers, join brings
 * everyone into the lobby on the caller's thread, and start hands the players to a thread that
 * updates them and lets deal send what is due. From then until stop has joined that thread, the
 * players and the step counters belong to it alone. Only running_ is atomic, so counts has to come
 * after stop.
 */
#include "Bench/Server/Dealers.h"

#include <algorithm>
#include <utility>

#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace bench {
namespace {

using brn::scripted::Credentials;
using brn::scripted::Phase;
using brn::scripted::ScriptedPlayer;

// Together some eight changes a second, each kept on disk before its answer.
constexpr double staff_every_seconds = 0.25;  // a mute or an unmute
// With two renters, each one rents once a second.
constexpr double rent_every_seconds = 0.5;    // by turns of the renters
constexpr double report_every_seconds = 0.5;  // by turns of the reporters
constexpr size_t renter_count = 2;
constexpr size_t reporter_count = 2;
// Far longer than the quarter second until the unmute, so a mute does not run out by itself in
// between.
constexpr uint32_t mute_seconds = 600;
constexpr double frame_seconds = 0.004;
constexpr double http_timeout_seconds = 15;

// The password follows from the name, so that make_admin and the ScriptedPlayer made later sign in
// to the same account.
Credentials credentials_of(const std::string& name) {
    return {name, "password-" + name, name};
}

// They stay in the channel, in no room, and neither move nor fire.
brn::scripted::Script lobby_script() {
    brn::scripted::Script script;
    // The crowd uses channel 10 too: at most 256 of its players and these five make 261, below the
    // 300 it holds.
    script.channel = 10;
    script.move = false;
    script.fire = false;
    return script;
}

// The account is made first, then made an admin everywhere, which his sign-in after that brings along.
bool make_admin(const std::string& plas_url, const std::string& name, std::string& error) {
    // This session serves only to create the account and is dropped; the role request goes by the
    // name.
    brn::scripted::Session session;
    if (!brn::scripted::sign_in(plas_url, credentials_of(name), session, error)) return false;
    eng::net::HttpRequest request;
    request.method = "POST";
    request.url = eng::join_url(plas_url, "/v1/dev/role");
    request.body = eng::json::object({{"username", name}, {"role", static_cast<int>(brn::GlobalRole::admin)}}).dump();
    request.timeout = http_timeout_seconds;
    const eng::net::HttpResponse response = eng::net::perform_request(request);
    if (response.status == 200) return true;
    // With no transport error, the body of the refusal is the only explanation there is.
    error = "the staff member was not made an admin: " + (response.error.empty() ? response.body : response.error);
    return false;
}

}  // namespace

// The price and names are written out in the JSON, so they must be changed together with
// pack_gun_price and pack_gun_code.
eng::Bytes bench_pack() {
    return brn::pack::write_pack(
        {"bench",
         1,
         R"({"weapons": [{"name": "gun", "class": 0, "price": 1000, "model": "base:m4a1", "like": "m4a1"}]})",
         {}});
}

Dealers::Dealers(std::string plas_url, uint16_t port, std::vector<std::string> targets)
    : plas_url_(std::move(plas_url)), port_(port), targets_(std::move(targets)) {
    offers_ = brn::rental_offers(pack_gun_price);
    // Added last, so that index 0, which deal buys, stays a rental.
    offers_.push_back({brn::for_good, pack_gun_price});
}

// To be called once, before start, as it appends to the renters and reporters.
bool Dealers::join(double limit_seconds, std::string& error) {
    if (!make_admin(plas_url_, "dealstaff", error)) return false;
    // The role must be in place before this player signs in. He gets no map shelf, unlike the
    // crowd's players, since he enters no room.
    staff_ = std::make_unique<ScriptedPlayer>(plas_url_, credentials_of("dealstaff"), lobby_script(), nullptr);
    for (size_t i = 0; i < renter_count; ++i) {
        const std::string name = "dealrent" + std::to_string(i + 1);
        renters_.push_back(std::make_unique<ScriptedPlayer>(plas_url_, credentials_of(name), lobby_script(), nullptr));
    }
    for (size_t i = 0; i < reporter_count; ++i) {
        const std::string name = "dealreport" + std::to_string(i + 1);
        reporters_.push_back(
            std::make_unique<ScriptedPlayer>(plas_url_, credentials_of(name), lobby_script(), nullptr));
    }
    std::vector<ScriptedPlayer*> all{staff_.get()};
    for (auto& player : renters_)
        all.push_back(player.get());
    for (auto& player : reporters_)
        all.push_back(player.get());
    for (ScriptedPlayer* player : all) {
        if (!player->join(port_, eng::now_seconds())) {
            error = player->code_name() + " could not join: " + player->error();
            return false;
        }
    }
    const double until = eng::now_seconds() + limit_seconds;
    while (!std::ranges::all_of(all, [](const ScriptedPlayer* player) { return player->phase() >= Phase::channel; })) {
        if (eng::now_seconds() > until) {
            error = "the dealers did not all reach the lobby";
            return false;
        }
        // No other thread updates the players yet, so their sign-in moves on only through these
        // calls.
        for (ScriptedPlayer* player : all)
            player->update(eng::now_seconds());
        eng::sleep_precise(frame_seconds);
    }
    return true;
}

void Dealers::start() {
    // Assigning to a thread that is still joinable would end the program, so an earlier run is
    // joined first.
    stop();
    // Set before the thread exists, or run could find it false and return at once.
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void Dealers::stop() {
    running_ = false;
    // The check lets stop be called twice or without a start, as the destructor may do.
    if (thread_.joinable()) thread_.join();
}

void Dealers::run() {
    // All three kinds fall due on the first pass; a later start resets these times but not the
    // step counters.
    const double began = eng::now_seconds();
    next_staff_ = began;
    next_rent_ = began;
    next_report_ = began;
    while (running_) {
        const double now = eng::now_seconds();
        staff_->update(now);
        for (auto& player : renters_)
            player->update(now);
        for (auto& player : reporters_)
            player->update(now);
        deal(now);
        eng::sleep_precise(frame_seconds);
    }
}

void Dealers::deal(double now) {
    if (now >= next_staff_) {
        // Adding to the due time instead of to now keeps the average rate: after a stall, the
        // missed steps are made up one a pass. The same holds for rentals and reports.
        next_staff_ += staff_every_seconds;
        // By turns a soldier of the crowd is muted and then unmuted again, and the next one after him.
        const std::string& target = targets_[staff_steps_ / 2 % targets_.size()];
        // Steps 0 and 1 mute and unmute target 0, steps 2 and 3 target 1. The list must not be
        // empty, as its size is the divisor.
        const bool mute = staff_steps_ % 2 == 0;
        staff_->send(
            brn::proto::encode_staff_action({.code_name = target,
                                             .action = mute ? brn::proto::StaffOp::mute : brn::proto::StaffOp::unmute,
                                             .seconds = mute_seconds}));
        ++staff_steps_;
    }
    if (now >= next_rent_) {
        next_rent_ += rent_every_seconds;
        ScriptedPlayer& renter = *renters_[rents_++ % renters_.size()];
        // Offer 0 is the shortest rental; the service's approval is asked for here, on this thread.
        renter.buy_pack_weapon(brn::first_pack_weapon, pack_gun_code, 0, offers_[0]);
    }
    if (now >= next_report_) {
        next_report_ += report_every_seconds;
        // Each reporter walks the crowd, so that no report waits on an open one against the same soldier.
        const size_t index = reports_++;
        ScriptedPlayer& reporter = *reporters_[index % reporters_.size()];
        // With two reporters, reports 0 and 1 name target 0, one from each, and reports 2 and 3
        // target 1. With 512 targets a reporter comes back to the same soldier after 1,024
        // reports, some 512 seconds.
        reporter.report(targets_[index / reporters_.size() % targets_.size()], brn::ReportReason::other, "bench");
    }
}

DealCounts Dealers::counts() const {
    DealCounts counts;
    // Counted as sent, so requests still unanswered at stop leave the asked figures above done and
    // refused together.
    counts.staff_asked = static_cast<uint32_t>(staff_steps_);
    counts.staff_done = staff_->dealings().reports_done;
    counts.refused = staff_->dealings().reports_refused;
    for (const auto& player : renters_) {
        counts.rents_asked += player->dealings().pack_buys_asked;
        counts.rents_done += player->dealings().pack_buys_done;
        counts.refused += player->dealings().pack_buys_refused;
    }
    for (const auto& player : reporters_) {
        counts.reports_asked += player->dealings().reports_asked;
        counts.reports_done += player->dealings().reports_done;
        counts.refused += player->dealings().reports_refused;
    }
    return counts;
}

}  // namespace bench
