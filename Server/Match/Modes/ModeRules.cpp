/*
 * Chooses the rules for a match by its game mode and gives the caller sole ownership of them.
 */
#include "Server/Match/Modes/ModeRules.h"

#include "Server/Match/Modes/CaptainModes.h"
#include "Server/Match/Modes/Deathmatches.h"
#include "Server/Match/Modes/HorrorMode.h"
#include "Server/Match/Modes/HorrorMode2.h"
#include "Server/Match/Modes/Occupy.h"
#include "Server/Match/Modes/PirateMode.h"
#include "Server/Match/Modes/TeamBattle.h"

namespace brns {

// The rules keep a copy of the context, but that holds only references, so the match, host and the
// rest must outlive the returned object.
std::unique_ptr<ModeRules> make_mode_rules(const ModeContext& context) {
    using brn::GameMode;
    switch (context.match.mode()) {
        case GameMode::team_battle: return std::make_unique<TeamBattle>(context);
        case GameMode::team_deathmatch: return std::make_unique<TeamDeathmatch>(context);
        case GameMode::sniper: return std::make_unique<SniperMode>(context);
        case GameMode::capture_the_captain: return std::make_unique<CaptureTheCaptain>(context);
        case GameMode::captain: return std::make_unique<CaptainMode>(context);
        case GameMode::horror: return std::make_unique<HorrorMode>(context);
        case GameMode::team_slayer: return std::make_unique<TeamSlayer>(context);
        case GameMode::occupy: return std::make_unique<Occupy>(context);
        case GameMode::horror2: return std::make_unique<HorrorMode2>(context);
        case GameMode::pirate: return std::make_unique<PirateMode>(context);
        // Both fall through to the base class, whose hooks do next to nothing. With no default
        // label, a compiler can warn of a mode without a case; at run time it would get the base
        // rules too.
        case GameMode::single_battle:
        case GameMode::training: break;
    }
    return std::make_unique<ModeRules>(context);
}

}  // namespace brns
