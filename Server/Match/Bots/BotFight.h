// The fighting half of a bot's step: choosing an enemy, turning on him as a player would, and firing in bursts.
#pragma once

#include "Server/Match/Bots/BotContext.h"

namespace brns {

Engagement bot_fight(const BotContext& context, Soldier& bot, float dt);

}  // namespace brns
