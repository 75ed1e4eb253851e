/*
 * Runs a round in which red takes consoles by standing inside them, while blue stalls that by
 * being there too or undoes it when red is gone. Each tick moves the progress of the consoles
 * still open, and the round goes to red once none is left. The carried item is placed and ticked
 * beside them. Bots choose between that item, the consoles and no objective at all.
 */
#include "Server/Match/Modes/Occupy.h"

#include <algorithm>

#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/Objectives.h"
#include "Server/Match/Rounds.h"

namespace brns {
namespace {

using brn::Side;

constexpr float capture_seconds = 10;
constexpr size_t capture_score = 0;  // among the mode scores

// A console that red has taken is not ticked again, so its progress can no longer drain.
bool is_open(const MatchObject& console) {
    return console.team != Side::red;
}

}  // namespace

void Occupy::make_objects(const ServerMap& map) {
    for (const qv::MapEvacuation& place : map.evacuations) {
        add_object(match, ObjectKind::console, place.position, place.radius);
    }
    item_.place_item(map);
}

void Occupy::tick_mode(float dt) {
    item_.tick();
    // The item ticks even when no round is being played, the consoles only while one is.
    if (!match.is_playing()) return;

    auto consoles = match.objects_of(ObjectKind::console);
    for (MatchObject& console : consoles) {
        if (is_open(console)) tick_console(console, dt);
    }
    // none_of is true for an empty list, so without the first test a map with no consoles would
    // give red the round on its first tick.
    if (!consoles.empty() && std::ranges::none_of(consoles, is_open)) {
        rounds.end_round(Side::red, brn::RoundEndReason::mission_done);
    }
}

// While both sides are in it the progress holds.
void Occupy::tick_console(MatchObject& console, float dt) {
    const Occupants inside = occupants_of(match, console);
    // This also covers an empty console: progress drains as fast as it grows. At a dt of 0.05 a
    // tick moves it by 0.005, so a full capture takes 10 seconds.
    if (inside.red == 0) {
        set_progress(match, console, console.progress - dt / capture_seconds);
    } else if (inside.blue == 0) {
        console.acting_side = Side::red;
        console.holder = inside.first_red;
        set_progress(match, console, console.progress + dt / capture_seconds);
    }
    if (console.progress < 1) return;

    // From here is_open is false for this console, which makes the reward and the event below
    // happen once.
    console.team = Side::red;
    for (Soldier& soldier : match.living()) {
        // Each living red inside at this moment scores, not just the holder that the event names.
        if (soldier.side == Side::red && console.contains(soldier.position)) add_to(soldier.mode_scores[capture_score]);
    }
    announcer.send_mode_event({.type = brn::ModeEventType::point_captured,
                               .soldier = console.holder,
                               .side = Side::red,
                               .index = console.index,
                               .position = console.position});
}

// Half of red goes for the sample and half of blue goes hunting; the rest meet at the consoles.
std::optional<BotObjective> Occupy::bot_objective(const Soldier& bot) const {
    const MatchObject* item = item_.object();
    const bool carried = item && item->state == ObjectState::item_carried;
    const bool lying = item && !carried && item->state != ObjectState::item_delivered;
    // Red in seat 3 fetches the item while it lies, red in seat 4 heads for a console. Once the
    // item is carried or delivered, seat 3 falls through to the consoles as well.
    if (bot.side == Side::red && bot.seat % 2 == 1 && lying) return BotObjective{CarriedItem::fetch_point(*item)};
    if (bot.side == Side::blue && bot.id % 2 == 1) return std::nullopt;

    const bool carries_it = carried && item->holder == bot.id;
    // The carrier may also head for a console that red already owns; everybody else needs an open
    // one.
    const auto will_do = [&](const MatchObject& console) { return carries_it || is_open(console); };
    const MatchObject* console = nearest_object(match, ObjectKind::console, bot.position, will_do);
    if (!console) return std::nullopt;
    return BotObjective{console->nav_point};
}

}  // namespace brns
