// The built-in test run: one step machine that drives the client as a player would, photographs each state into the
// run's folder and writes a line for each measurement and check into its game.log. It starts with --autotest FOLDER.
#pragma once

#include <memory>

#include "Game/Autotest/CannonSteps.h"
#include "Game/Autotest/ClanSteps.h"
#include "Game/Autotest/EmblemSteps.h"
#include "Game/Autotest/GameTypeSteps.h"
#include "Game/Autotest/HitRegSteps.h"
#include "Game/Autotest/KillMarkSteps.h"
#include "Game/Autotest/KnifeSteps.h"
#include "Game/Autotest/MatchWalk.h"
#include "Game/Autotest/ModesSteps.h"
#include "Game/Autotest/MovementSteps.h"
#include "Game/Autotest/PadMatchSteps.h"
#include "Game/Autotest/RewardsSteps.h"
#include "Game/Autotest/RoomSteps.h"
#include "Game/Autotest/ShopSteps.h"
#include "Game/Autotest/SocialSteps.h"
#include "Game/Autotest/StartSteps.h"
#include "Game/Autotest/TestRun.h"
#include "Game/Autotest/ThrowSteps.h"
#include "Game/Autotest/TrainingSteps.h"
#include "Game/Autotest/WearSteps.h"

namespace brn {

class Autotest {
public:
    explicit Autotest(App& app) : run_(app) {}

    // Once a frame, after the screens are drawn: the current step, then the stuck check.
    void step();

    const TestRun& run() const { return run_; }

private:
    void stuck_check(double t);

    TestRun run_;
    StartSteps start_{run_};
    ClanSteps clan_{run_};
    EmblemSteps emblem_{run_};
    RewardsSteps rewards_{run_};
    RoomSteps room_{run_};
    MatchWalk walk_{run_};
    PadMatchSteps pad_{run_};
    ModesSteps modes_{run_};
    MovementSteps movement_{run_};
    KillMarkSteps kill_marks_{run_};
    CannonSteps cannon_{run_};
    KnifeSteps knife_{run_};
    ThrowSteps throws_{run_};
    GameTypeSteps games_{run_};
    WearSteps wear_{run_};
    HitRegSteps hitreg_{run_};
    ShopSteps shop_{run_};
    SocialSteps social_{run_};
    TrainingSteps training_{run_};
};

// Gives the App its test run when it was started with one; the run lives as long as the App.
void attach_autotest(App& app, std::unique_ptr<Autotest>& holder);

}  // namespace brn
