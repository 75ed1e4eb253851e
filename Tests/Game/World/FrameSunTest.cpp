// The sun that the match hands the frame pipe: the map's own, or the moon on a night the map was not made for.
#include <gtest/gtest.h>

#include "Common/Rules/RoomSettings.h"
#include "Game/Render/SceneLight.h"
#include "Game/World/MatchScene.h"

namespace {

using namespace brn;

TEST(FrameSun, ANightGradedOnADayMapLooksTowardTheMoonAndANightMapKeepsItsOwnLight) {
    const SceneLight light{.sun_dir = {-0.35f, -0.85f, 0.4f}};
    const eng::Vec3 toward_sun = eng::normalize(light.sun_dir * -1.0f);
    struct Case {
        TimeOfDay hour;
        bool night_map;
        bool night;
        bool toward_moon;
    };
    for (const Case& row : {Case{TimeOfDay::day, false, false, false}, Case{TimeOfDay::night, false, true, true},
                            Case{TimeOfDay::night, true, true, false}, Case{TimeOfDay::day, true, false, false}}) {
        const HourGrade grade = HourGrade::for_hour(row.hour, row.night_map, 0.67f);
        const FrameSun sun = frame_sun(grade, light, row.hour);
        SCOPED_TRACE(testing::Message() << "night " << row.night << ", night map " << row.night_map);
        EXPECT_EQ(sun.night, row.night);
        const eng::Vec3 expected = row.toward_moon ? grade.moon_direction(light.sun_dir) : toward_sun;
        EXPECT_NEAR(eng::distance(sun.toward, expected), 0, 1e-5f);
        EXPECT_NEAR(eng::length(sun.toward), 1, 1e-5f);
        EXPECT_NEAR(eng::distance(sun.direction, expected * -1.0f), 0, 1e-5f) << "the way the light goes";
    }
    // The moon stands high on the side of the map's sun, not where the sun is.
    const FrameSun moon = frame_sun(HourGrade::for_hour(TimeOfDay::night, false, 0.67f), light, TimeOfDay::night);
    EXPECT_GT(moon.toward.y, 0.7f);
    EXPECT_GT(eng::dot(eng::Vec3{moon.toward.x, 0, moon.toward.z}, eng::Vec3{toward_sun.x, 0, toward_sun.z}), 0);
}

}  // namespace
