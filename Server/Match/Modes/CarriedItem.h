// The thing that is fetched and brought home to win a round: Team Battle's item, and the sample of Occupy.
#pragma once

#include "Server/Match/Modes/ModeRules.h"

namespace brns {

class CarriedItem : ModeContext {
public:
    explicit CarriedItem(const ModeContext& context) : ModeContext(context) {}

    // Adds nothing on a map that has nothing to carry off.
    void place_item(const ServerMap& map);
    void tick();
    void on_death(const Soldier& victim);

    // Null when the round has none.
    const MatchObject* object() const { return match.first_object(ObjectKind::item); }
    // Where a bot finds it while nobody carries it.
    static eng::Vec3 fetch_point(const MatchObject& item);
    // Whether bringing it to this object wins the round for the side.
    static bool is_home_of(const MatchObject& object, brn::Side side);

private:
    void tick_carried(MatchObject& item);
    void tick_lying(MatchObject& item);
    void take(MatchObject& item, const Soldier& taker);
    void bring_back(MatchObject& item, const Soldier& returner);
    void drop(MatchObject& item, const eng::Vec3& at);
    void return_home(MatchObject& item, const Soldier* returner);
    void announce(brn::ModeEventType type, const Soldier* soldier, const eng::Vec3& at);
};

}  // namespace brns
