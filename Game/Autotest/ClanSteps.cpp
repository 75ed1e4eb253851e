/*
 * Takes the account through founding a clan and then fills in the form for the main walk's room. A
 * successful founding goes on to the emblem steps, which come back to the leaving step if they
 * fail. An account that already had a clan leaves it and skips the emblem. Each step waits for its
 * own time, and for the server's answer where it needs one.
 */
#include "Game/Autotest/ClanSteps.h"

#include "Common/Rules/MapCaps.h"
#include "Game/App/App.h"

namespace brn {
namespace {

constexpr const char* clan_name = "Night Owls";
constexpr const char* clan_text = "Scrims on Fridays.";
constexpr int founding_tab = 4;
constexpr int symbol_layer = 2;

ClanMark clan_mark() {
    ClanMark mark;
    mark.background = 7;
    mark.frame = 4;
    mark.symbol = 20;
    return mark;
}

}  // namespace

bool ClanSteps::run_step() {
    switch (run_.step) {
        case Step::clan_open: open_clan(); break;
        case Step::clan_found: found_clan(); break;
        case Step::clan_check: check_clan(); break;
        case Step::clan_leave: leave_clan(); break;
        case Step::make_room_form: fill_room_form(); break;
        default: return false;
    }
    return true;
}

// Also false before any clan state has arrived, so a caller that must tell the two apart tests the
// optional first.
bool ClanSteps::in_clan() const {
    const std::optional<proto::ClanState>& clan = run_.app.session.clans.clan;
    return clan && clan->member;
}

void ClanSteps::open_clan() {
    if (run_.t <= 0.5) return;
    SocialState& window = run_.app.state.social;
    window.clan_open = true;
    window.clan_tab = founding_tab;
    window.found_layer = symbol_layer;
    window.found_name = clan_name;
    window.found_notice = clan_text;
    window.found_mark = clan_mark();
    run_.app.session.clans.request_clan();
    run_.autotest_next_step(Step::clan_found);
}

void ClanSteps::found_clan() {
    // Without the clan state it is unknown whether to found or leave. This wait has no limit of
    // its own; the run's stuck check ends it.
    if (run_.t <= 1.2 || !run_.app.session.clans.clan) return;
    run_.shot("06f_clan_found");
    if (in_clan()) {
        run_.app.session.clans.leave_clan();
    } else {
        founding_asked_ = true;
        const SocialState& form = run_.app.state.social;
        run_.app.session.clans.found_clan(form.found_name, form.found_notice, form.found_mark);
    }
    run_.autotest_next_step(Step::clan_check);
}

void ClanSteps::check_clan() {
    if (run_.t > 1 && run_.app.session.clans.clan && in_clan()) {
        run_.shot("06g_clan");
        run_.autotest_next_step(Step::emblem_open);
    } else if (run_.t > 4) {
        // After leaving an old clan, having none is the expected result, so only a founding that
        // was asked for counts as failed.
        if (founding_asked_) run_.check(false, Severity::error, "the clan was not founded");
        run_.autotest_next_step(Step::clan_leave);
    }
}

void ClanSteps::leave_clan() {
    if (run_.t <= 0.3) return;
    if (in_clan()) run_.app.session.clans.leave_clan();
    run_.app.state.social.clan_open = false;
    run_.autotest_next_step(Step::make_room_form);
}

void ClanSteps::fill_room_form() {
    if (run_.t <= 0.5) return;
    LobbyScreensState& lobby = run_.app.state.lobby;
    const std::string& daytime = run_.options.daytime;
    lobby.new_room.title = "Autotest room";
    lobby.new_room.map = run_.options.map.empty() ? "crossroad" : run_.options.map;
    // An explicit "day" or "night" wins; with anything else the map decides. With no option given,
    // a horror map gets night, and time_chosen stays false.
    const bool night = daytime == "night" || (daytime != "day" && is_horror_map(lobby.new_room.map));
    lobby.new_room.time_of_day = night ? TimeOfDay::night : TimeOfDay::day;
    lobby.time_chosen = !daytime.empty();
    lobby.make_room_open = true;
    run_.autotest_next_step(Step::make_room);
}

}  // namespace brn
