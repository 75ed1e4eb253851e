// A match's computer soldiers. They live among the players and move by the same code, but have no connection.
#pragma once

#include <cstdint>

#include "Server/Match/Bots/BotContext.h"

namespace brns {

struct Soldier;

class Bots : BotContext {
public:
    explicit Bots(const BotContext& context) : BotContext(context) {}

    // As many as the room wants and has seats for. Call once the players are in.
    void add_bots();
    // They think at most 30 times a second, and not at all without a map; the match still brings them back to life.
    void tick_bots();

    void place_bots_ahead(const Soldier& player, float distance);
    void set_bot_mode(uint8_t mode);

    // One bot's step: what he sees and does, then how he moves.
    void bot_think(Soldier& bot, float dt);

private:
    void add_bot();
    void log_status(const Soldier& bot) const;

    double bots_stepped_at = 0;
    double bots_logged_at = 0;
    uint32_t bots_made = 0;
};

}  // namespace brns
