// Buying end to end: SP for the test account, a rifle rented and then bought, a spray bought and carried, capsule
// coins and a turn of the machine; the shop edited as staff (a sale of the K2 and the lobby line); a one-minute match
// against a bot of the hosted server with a spray on the wall, a hit and its damage numbers; the match's recording
// kept on this PC and watched with the spray in it; and the shop put back as it was found.
#pragma once

#include <optional>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/Autotest/TestRun.h"
#include "Game/Screens/Context/StaffShopState.h"

namespace brn {

struct WeaponDef;

class ShopSteps {
public:
    explicit ShopSteps(TestRun& run) : run_(run) {}

    bool run_step();

    // Once the server's shop was changed, a run that must end puts it back first and ends 1.5 s later; true when it
    // has taken the ending over.
    bool end_after_putting_back();

private:
    void weapon_shop();
    void buy_rent();
    void rented();
    void bought();
    void sprays();
    void spray_carried();
    void capsule();
    void capsule_turn();
    void staff_catalog();
    void staff_page(ShopSubTab page, const char* photograph, Step then, double after);
    void staff_line();
    void saved();
    void room();
    void match();
    void spray_key(GameWorld& world);
    void spray_seen(GameWorld& world);
    void fired(GameWorld& world);
    void bot_target(GameWorld& world);
    void target_hit(GameWorld& world);
    void scoreboard(GameWorld& world);
    void in_match(GameWorld& world);
    void without_world();
    void photograph_once(const char* name, double at);
    void match_end();
    void recordings();
    void play_recording();
    void watch_recording();

    void carry_rifle_again();
    uint32_t sp() const;
    int kept_recordings();
    void call_bots();
    void report_soldiers(GameWorld& world);

    TestRun& run_;
    std::optional<ShopConfig> saved_shop_;
    bool shop_changed_ = false;
    double ending_since_ = -1;
    const WeaponDef* rifle_ = nullptr;
    int capsule_stage_ = 0;
    bool line_photographed_ = false;
    int recordings_before_ = 0;
    double bot_seen_ = -1;
    int64_t pull_mark_ = -1;
    int retries_ = 0;
    bool bots_called_ = false;
    bool turned_away_ = false;
    StateHeard turned_;
    bool photographed_ = false;
    bool scores_forced_ = false;
    double match_seconds_ = 0;
    bool result_photographed_ = false;
    uint32_t picked_match_ = 0;
    int replay_stage_ = 0;
};

}  // namespace brn
