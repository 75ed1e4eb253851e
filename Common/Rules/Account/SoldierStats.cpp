// The JSON form of a soldier's record.
#include "Common/Rules/Account/SoldierStats.h"

#include "Common/Rules/JsonFields.h"

namespace brn::proto {
namespace {

// Carries a soldier's record to and from JSON, with one field list for both ways. The same object
// also sits under "stats" in an ID card and a staff account, so a key changed here changes there
// too.
constexpr auto stats_fields = [](auto& io, auto& stats) {
    io.field("kills", stats.kills);
    io.field("deaths", stats.deaths);
    io.field("wins", stats.wins);
    io.field("losses", stats.losses);
    io.field("headshots", stats.headshots);
    io.field("matches", stats.matches);
    io.field("forfeits", stats.forfeits);
    io.field("team_kills", stats.team_kills);
    io.field("missions", stats.missions);
    io.field("attended", stats.attended);
    io.field("rounds", stats.rounds);
    io.field("survived", stats.survived);
    // Shots and hits are 64-bit counters, the others 32-bit.
    io.field("shots", stats.shots);
    io.field("hits", stats.hits);
};

}  // namespace

SoldierStats SoldierStats::from_json(const eng::json::Value& value) {
    return read_json_fields<SoldierStats>(value, stats_fields);
}

eng::json::Value SoldierStats::to_json() const {
    return write_json_fields(*this, stats_fields);
}

}  // namespace brn::proto
