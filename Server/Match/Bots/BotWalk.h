// The walking half of a bot's step: it decides which keys he holds, and moves him as a player's client would.
#pragma once

#include "Server/Match/Bots/BotContext.h"

namespace brns {

void bot_walk(const BotContext& context, Soldier& bot, const Engagement& fight, float dt);

}  // namespace brns
