// Weapon wear and what trades on it: three rifles granted at set conditions, one mended and one sold through the
// sell and repair dialog, a third mended from the room; the ID card's line and tabs; horror items; the buy dialog
// as a gift; the gift discount and (on the official server) a duffle bag added to the makers' shop, bought and opened;
// and the shop put back as it was.
#pragma once

#include <optional>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

struct WeaponDef;

class WearSteps {
public:
    explicit WearSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void grant();
    void repair();
    void mended();
    void sell();
    void sold();
    void knives();
    void room();
    void room_mended();
    void id_card();
    void horror();
    void crates();
    void gift();
    void gift_discount();
    void staff_capsules();
    void staff_bags();
    void bag_shop();
    void gift_tab();
    void bag_opened();

    bool rifles_exist() const { return g36c_ && k2_ && mp5_; }
    uint32_t sp() const;
    void carry_in_slot_0(const WeaponDef& weapon);

    TestRun& run_;
    const WeaponDef* g36c_ = nullptr;
    const WeaponDef* k2_ = nullptr;
    const WeaponDef* mp5_ = nullptr;
    bool kit_set_ = false;
    uint32_t expected_sp_ = 0;
    int card_stage_ = 0;
    int horror_phase_ = 1;
    std::optional<ShopConfig> saved_shop_;
};

}  // namespace brn
