// The pirate ship's cannons, and their balls in flight.
#pragma once

#include <vector>

#include "Server/Match/Modes/ModeRules.h"

namespace brns {

struct Cannonball {
    eng::Vec3 position;
    eng::Vec3 velocity;
    uint32_t shooter = 0;
    brn::Side side = brn::Side::none;
    double fired_at = 0;
};

class Cannons : ModeContext {
public:
    explicit Cannons(const ModeContext& context);

    void place(const ServerMap& map);
    void update_cannons(float dt);
    void on_cannon(const Soldier& soldier, const brn::proto::CannonCommand& command);

private:
    void set_gunner(MatchObject& cannon, uint32_t gunner);
    void man(MatchObject& cannon, const Soldier& soldier);
    void fire(MatchObject& cannon, const Soldier& gunner, const eng::Vec3& aim);
    bool fly(Cannonball& ball, float dt) const;
    void explode_cannonball(const Cannonball& ball);

    std::vector<Cannonball> cannonballs;
    uint16_t grenade_;  // the balls burst as this grenade does, and the kill feed shows it so
};

}  // namespace brns
