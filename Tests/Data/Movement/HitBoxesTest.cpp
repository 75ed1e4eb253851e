// Where a shot meets a soldier: the boxes that turn and shrink with him, and the zones of a model's bones.
#include <gtest/gtest.h>

#include "Data/Movement/HitBoxes.h"
#include "Data/Movement/MoveBits.h"

namespace {

using brn::HitTable;
using brn::HitTarget;
using brn::HitZone;
using brn::StanceFlags;
using eng::Vec3;

constexpr uint16_t standing = StanceFlags::on_ground;
constexpr uint16_t crouching = StanceFlags::on_ground | StanceFlags::crouched;
constexpr uint16_t tucked_in_the_air = StanceFlags::crouched;

TEST(HitBoxes, ARayEntersTheNearestBoxOfHisStanceAndFrame) {
    struct Case {
        const char* name;
        HitTarget target;
        Vec3 origin;
        Vec3 direction;
        HitTable table;
        float distance;  // below 0: no hit
        HitZone zone;
    };
    const Case cases[] = {
        // Straight down onto a standing soldier: his head's top at 1.05 x 178, before his chest and arm.
        {"down on the head",
         {{0, 0, 0}, standing, 0},
         {0, 300, 30},
         {0, -1, 0},
         HitTable::tight,
         113.1f,
         HitZone::head},
        {"down, crouched",
         {{0, 0, 0}, crouching, 0},
         {0, 300, 30},
         {0, -1, 0},
         HitTable::tight,
         300 - 1.05f * 141,
         HitZone::head},
        // Legs drawn up in the air do not shrink his boxes.
        {"down, tucked",
         {{0, 0, 0}, tucked_in_the_air, 0},
         {0, 300, 30},
         {0, -1, 0},
         HitTable::tight,
         113.1f,
         HitZone::head},
        // Turned to face +x, his head lies ahead of him along x, and a ray down at z 30 misses it.
        {"turned away", {{0, 0, 0}, standing, 90}, {0, 300, 30}, {0, -1, 0}, HitTable::tight, -1, HitZone::none},
        {"turned", {{0, 0, 0}, standing, 90}, {30, 300, 0}, {0, -1, 0}, HitTable::tight, 113.1f, HitZone::head},
        {"moved", {{500, 0, -200}, standing, 0}, {500, 300, -170}, {0, -1, 0}, HitTable::tight, 113.1f, HitZone::head},
        // From inside the chest box, at once; the head box above does not come first.
        {"from inside", {{0, 0, 0}, standing, 0}, {0, 140, 0}, {0, 0, 1}, HitTable::tight, 0, HitZone::chest},
        // A level shot at the height of his knees, from in front.
        {"knees", {{0, 0, 0}, standing, 0}, {0, 50, 500}, {0, 0, -1}, HitTable::tight, 500 - 39, HitZone::leg},
        {"knees, wide", {{0, 0, 0}, standing, 0}, {0, 50, 500}, {0, 0, -1}, HitTable::wide, 500 - 80, HitZone::leg},
        {"past him", {{0, 0, 0}, standing, 0}, {100, 50, 500}, {0, 0, -1}, HitTable::wide, -1, HitZone::none},
        {"too far", {{0, 0, 0}, standing, 0}, {0, 50, 5000}, {0, 0, -1}, HitTable::wide, -1, HitZone::none},
        {"not a number", {{0, 0, 0}, standing, 0}, {NAN, 50, 500}, {0, 0, -1}, HitTable::wide, -1, HitZone::none},
    };
    const brn::MoveParams params;
    for (const Case& c : cases) {
        const auto hit = brn::ray_hits_soldier(c.origin, c.direction, c.target, params, 4000, 0, c.table);
        ASSERT_EQ(hit.has_value(), c.distance >= 0) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 0.01f) << c.name;
        EXPECT_EQ(hit->zone, c.zone) << c.name;
    }
    // A margin grows every box: the ray that passed beside his legs now meets them.
    const HitTarget target{{0, 0, 0}, standing, 0};
    EXPECT_FALSE(brn::ray_hits_soldier({60, 50, 500}, {0, 0, -1}, target, params, 4000, 0, HitTable::wide));
    EXPECT_TRUE(brn::ray_hits_soldier({60, 50, 500}, {0, 0, -1}, target, params, 4000, 7, HitTable::wide));
}

TEST(HitBoxes, AClaimedZoneIsBelievedWhereItsBoxHoldsThePoint) {
    const brn::MoveParams params;
    const HitTarget target{{0, 0, 0}, standing, 0};
    const Vec3 head_and_chest{0, 0.9f * 178, 10};
    const Vec3 only_head{0, 1.0f * 178, 40};
    struct Case {
        Vec3 point;
        HitZone claimed;
        HitZone zone;
    };
    const Case cases[] = {
        {head_and_chest, HitZone::head, HitZone::head},  {head_and_chest, HitZone::leg, HitZone::chest},
        {head_and_chest, HitZone::none, HitZone::chest}, {only_head, HitZone::leg, HitZone::head},
        {{0, 300, 0}, HitZone::head, HitZone::none},     {{0, 20, 0}, HitZone::head, HitZone::leg},
        {{0, 20, 0}, HitZone::stomach, HitZone::leg},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brn::hit_zone_at(c.point, target, params, 0, c.claimed), c.zone)
            << c.point.y << " " << c.point.z << " claimed " << static_cast<int>(c.claimed);
    }
}

TEST(HitBoxes, ABoneTakesTheZoneOfTheFirstWordInItsName) {
    const std::pair<const char*, HitZone> cases[] = {
        {"Bip01 Spine", HitZone::stomach},       {"Bip01 Spine1", HitZone::chest},   {"Bip01 Spine2", HitZone::chest},
        {"Bip01 L Hand", HitZone::arm},          {"Bip01 Head", HitZone::head},      {"Bip01", HitZone::chest},
        {"Bip01 R Toe0", HitZone::leg},          {"Bip01 Pelvis", HitZone::stomach}, {"Ponytail01", HitZone::head},
        {"Bip01 L ForeArm", HitZone::arm},       {"Bip01 Neck", HitZone::chest},     {"bip01 head", HitZone::chest},
        {"Bip01 HeadNub Finger", HitZone::head}, {"qv_c_sas_legs", HitZone::chest},
    };
    for (const auto& [name, zone] : cases) {
        EXPECT_EQ(brn::hit_zone_of_bone(name), zone) << name;
    }
}

}  // namespace
