// Finding mounted things, and keeping them alive while the registry is replaced.
#include <atomic>
#include <thread>

#include "Common/Rules/MapCaps.h"
#include "Tests/Common/Rules/Fixtures.h"

namespace brn {
namespace {

using PackRegistry = WithPack;

// The fixture has mounted small_pack() as "abc" before the body runs. Pointers are compared where
// the general catalog and the pack lookup must reach the very same object.
TEST_F(PackRegistry, TheCatalogsFindMountedThingsUntilTheyAreUnmounted) {
    EXPECT_EQ(weapon_def(first_pack_weapon)->code, "x:abc:gun");
    EXPECT_EQ(force_def(first_pack_force)->art_key(), "sas");
    EXPECT_EQ(part_def(first_pack_part), pack::find_part_by_name("x:abc:hat"));
    // Weapon codes must match in case, while the map on the next line is found from capitals.
    EXPECT_EQ(pack::find_weapon_by_name("X:ABC:GUN"), nullptr);
    EXPECT_TRUE(is_horror_map("X-ABC-CAVE"));
    EXPECT_EQ(pack::all_weapons().back(), weapon_def(first_pack_weapon));

    pack::unmount_all();
    EXPECT_TRUE(pack::nothing_mounted());
    // With nothing mounted, mounted() still gives a snapshot that can be read, with an empty
    // manifest.
    EXPECT_EQ(pack::mounted()->manifest, "");
    EXPECT_EQ(weapon_def(first_pack_weapon), nullptr);
    EXPECT_EQ(pack::all_characters().size(), base_forces().size());
}

TEST_F(PackRegistry, FindsAWeaponWhoseIdIsNotItsPlace) {
    pack::Mounted content = small_pack();
    // This weapon stands second but has the id 0x8005, so a lookup that trusted the position
    // without comparing ids would wrongly answer to 0x8001.
    content.weapons.push_back({.id = 0x8005});
    pack::mount(content);
    EXPECT_NE(pack::find_weapon(0x8005), nullptr);
    EXPECT_EQ(pack::find_weapon(0x8001), nullptr);
}

TEST_F(PackRegistry, AHoldKeepsItsSnapshotAndHoldsNest) {
    {
        const pack::Hold outer;
        const WeaponDef* gun = weapon_def(first_pack_weapon);
        // The outer hold pins the old pack for this thread, so mounting another changes none of
        // its lookups. The inner hold switches them to the given snapshot, and its end brings back
        // the outer one, down to the same weapon object.
        const pack::Snapshot other = pack::mount(small_pack("other"));
        {
            const pack::Hold inner(other);
            EXPECT_EQ(weapon_def(first_pack_weapon)->code, "x:other:gun");
        }
        EXPECT_EQ(weapon_def(first_pack_weapon), gun);
        EXPECT_EQ(gun->code, "x:abc:gun");
    }
    EXPECT_EQ(pack::mounted()->manifest, "other");
}

TEST_F(PackRegistry, AThreadSeesOneWholeSnapshotWhileAnotherReplacesIt) {
    std::atomic<bool> done = false;
    std::thread server([&done] {
        for (int tick = 0; tick < 5000; ++tick) {
            // Both lookups must fall within one hold. Without it a mount could come between them,
            // and the gun and the part would name different packs.
            const pack::Hold hold;
            const WeaponDef* gun = weapon_def(first_pack_weapon);
            EXPECT_EQ(gun->code, "x:" + pack::find_part(first_pack_part)->pack + ":gun");
        }
        done = true;
    });
    for (int round = 0; !done; ++round)
        pack::mount(small_pack("pack" + std::to_string(round)));
    server.join();
}

}  // namespace
}  // namespace brn
