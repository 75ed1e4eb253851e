// A soldier on small built geometry: the figures that play depends on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Data/Collision/SurfaceKind.h"
#include "Data/Movement/Movement.h"

namespace {

using brn::MoveInput;
using brn::MoveParams;
using brn::MoveState;
using eng::Vec3;

constexpr float tick = 1.0f / 64;

// Geometry wound so that each face's normal points out of its solid.
struct Geometry {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint8_t> surfaces;

    // The corners go round counter-clockwise seen from the side the face looks at.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, qv::SurfaceKind kind = qv::SurfaceKind::plain) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        for (uint32_t i : {0U, 1U, 2U, 0U, 2U, 3U}) {
            indices.push_back(first + i);
        }
        surfaces.insert(surfaces.end(), 2, static_cast<uint8_t>(kind));
    }
    void box(Vec3 lo, Vec3 hi) {
        quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});  // top
        quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});  // bottom
        quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});  // -z
        quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});  // +z
        quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});  // -x
        quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});  // +x
    }
    void floor(float y = 0) { quad({-2000, y, -2000}, {-2000, y, 2000}, {2000, y, 2000}, {2000, y, -2000}); }
    eng::CollisionWorld world() const {
        eng::CollisionWorld world;
        world.build(vertices, indices, surfaces);
        return world;
    }
};

struct Soldier {
    const eng::CollisionWorld& world;
    MoveParams params;
    MoveState state;

    Soldier(const eng::CollisionWorld& w, Vec3 feet) : world(w) {
        state.position = brn::drop_to_ground(params, world, feet);
        step({});
    }
    brn::MoveResult step(const MoveInput& input) { return brn::move_soldier(state, input, tick, params, world); }
    // Runs for a time, and returns the highest the feet got.
    float run(const MoveInput& input, float seconds) {
        float top = state.position.y;
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            step(input);
            top = std::max(top, state.position.y);
        }
        return top;
    }
};

MoveInput forward(float yaw = 0, uint16_t buttons = 0) {
    MoveInput input;
    input.yaw = yaw;
    input.forward = 1;
    input.buttons = buttons;
    return input;
}

float flat_speed(const Vec3& v) {
    return std::hypot(v.x, v.z);
}

TEST(Movement, SpeedsOnFlatGround) {
    Geometry g;
    g.floor();
    const auto world = g.world();
    struct Case {
        const char* name;
        MoveInput input;
        float top;
    };
    MoveInput back;
    back.forward = -1;
    MoveInput diagonal = forward(30);
    diagonal.right = 1;
    const Case cases[] = {
        {"run", forward(), 708},
        {"diagonal", diagonal, 708},
        {"back", back, 0.82f * 708},
        {"walk", forward(0, brn::MoveButtons::walk), 0.55f * 708},
        {"crouched", forward(0, brn::MoveButtons::crouch), 0.45f * 708},
    };
    for (const Case& c : cases) {
        Soldier s(world, {0, 5, 0});
        ASSERT_TRUE(s.state.on_ground) << c.name;
        EXPECT_NEAR(s.state.position.y, eng::sweep_skin, 0.01f);
        s.step(c.input);
        EXPECT_LE(flat_speed(s.state.velocity), 708 * 14 / 64.0f + 0.5f) << c.name;
        s.run(c.input, 1);
        EXPECT_NEAR(flat_speed(s.state.velocity), c.top, 1) << c.name;
        EXPECT_TRUE(s.state.on_ground) << c.name;
        // Let go: friction brings him to a stop.
        s.run({}, 1);
        EXPECT_EQ(flat_speed(s.state.velocity), 0) << c.name;
    }
}

TEST(Movement, Jumps) {
    Geometry g;
    g.floor();
    const auto world = g.world();
    Soldier s(world, {0, 5, 0});
    const float ground = s.state.position.y;
    MoveInput jump;
    jump.buttons = brn::MoveButtons::jump;
    EXPECT_TRUE(s.step(jump).jumped);
    EXPECT_FALSE(s.state.on_ground);
    // Holding the button jumps once.
    const float top = s.run(jump, 1.5f) - ground;
    EXPECT_NEAR(top, 688.0f * 688 / (2 * 2000), 6);
    EXPECT_TRUE(s.state.on_ground);
    EXPECT_FALSE(s.step(jump).jumped);
    s.step({});
    EXPECT_TRUE(s.step(jump).jumped) << "released and pressed again";
    s.run({}, 1.5f);

    // A crouched jump starts faster, so that his head rises as high as a standing soldier's.
    MoveInput crouch;
    crouch.buttons = brn::MoveButtons::crouch;
    s.run(crouch, 0.5f);
    ASSERT_TRUE(s.state.crouched);
    crouch.buttons |= brn::MoveButtons::jump;
    EXPECT_TRUE(s.step(crouch).jumped);
    EXPECT_GT(s.state.position.y, ground) << "left the ground";
    // The step that jumps already falls for one tick.
    EXPECT_NEAR(s.state.velocity.y, std::sqrt(688.0f * 688 + 2 * 2000 * (178 - 141)) - 2000 * tick, 0.5f);
}

TEST(Movement, CrouchingInTheAirDrawsTheLegsUp) {
    Geometry g;
    g.floor();
    const auto world = g.world();
    Soldier s(world, {0, 5, 0});
    MoveInput jump;
    jump.buttons = brn::MoveButtons::jump;
    s.step(jump);
    s.run({}, 0.1f);
    const float before = s.state.position.y;
    const Vec3 eye = brn::eye_position(s.params, s.state);
    MoveInput crouch;
    crouch.buttons = brn::MoveButtons::crouch;
    s.step(crouch);
    EXPECT_TRUE(s.state.crouched);
    EXPECT_TRUE(s.state.tucked);
    // The feet come up by the legs' length and the eye stays about where it was.
    EXPECT_GT(s.state.position.y - before, 178 - 118 - 15);
    EXPECT_NEAR(brn::eye_position(s.params, s.state).y, eye.y, 15);
    // He lands crouched, no longer tucked, and stands when he lets go.
    s.run(crouch, 2);
    EXPECT_TRUE(s.state.on_ground);
    EXPECT_TRUE(s.state.crouched);
    EXPECT_FALSE(s.state.tucked);
    s.run({}, 0.5f);
    EXPECT_FALSE(s.state.crouched);
}

TEST(Movement, StepsAndLedges) {
    struct Case {
        float height;
        bool walked_up;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{44, true}, Case{60, false}, Case{100, false}}) {
        Geometry g;
        g.floor();
        g.box({-300, 0, 100}, {300, c.height, 400});
        const auto world = g.world();
        Soldier s(world, {0, 5, 0});
        s.run(forward(), 0.5f);
        EXPECT_EQ(s.state.position.z > 150, c.walked_up) << c.height;
        if (c.walked_up) {
            EXPECT_NEAR(s.state.position.y, c.height + eng::sweep_skin, 0.5f) << c.height;
        }

        // Walking off the far edge: a low ledge keeps him on the ground, a high one lets him fall.
        Soldier top(world, {0, c.height + 5, 350});
        top.step(forward());
        bool ever_airborne = false;
        for (int i = 0; i < 20; ++i) {
            top.step(forward());
            ever_airborne |= !top.state.on_ground;
        }
        EXPECT_GT(top.state.position.z, 400) << c.height;
        EXPECT_EQ(ever_airborne, c.height > 45) << c.height;
    }
}

TEST(Movement, Slopes) {
    struct Case {
        float normal_y;
        bool climbed;
    };
    for (const Case c : {Case{0.9f, true}, Case{0.7f, true}, Case{0.6f, false}, Case{0.4f, false}}) {
        // A ramp rising towards +z from z 100, 600 cm high.
        const float run = 600 * c.normal_y / std::sqrt(1 - c.normal_y * c.normal_y);
        Geometry g;
        g.floor();
        g.quad({-300, 0, 100}, {-300, 600, 100 + run}, {300, 600, 100 + run}, {300, 0, 100});
        const auto world = g.world();
        ASSERT_NEAR(world.triangles()[2].normal.y, c.normal_y, 1e-3);
        Soldier s(world, {0, 5, 0});
        const float top = s.run(forward(), 1.5f);
        EXPECT_EQ(top > 200, c.climbed) << c.normal_y;
        // What is too steep is not stood on, even by a soldier who lands on it.
        if (!c.climbed) {
            EXPECT_LT(top, 46) << c.normal_y;
        }
    }
}

TEST(Movement, LeavingALadderPushesTowardsWhereItWasOnlyWhenItsNormalLeansEnough) {
    Geometry g;
    g.floor();
    const auto world = g.world();
    struct Case {
        Vec3 normal;
        Vec3 push;
    };
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, 300}},
        {{-0.6f, 0.8f, 0}, {300, 0, 0}},
        {{1e-4f, 1, 0}, {0, 0, 0}},  // all but upright: no way to push
    };
    for (const Case& c : cases) {
        Soldier s(world, {0, 5, 0});
        s.state.position = {0, 400, 0};
        s.state.velocity = {0, 100, 0};
        s.state.on_ground = false;
        s.state.on_ladder = true;
        s.state.ladder_normal = c.normal;
        s.step({});
        EXPECT_FALSE(s.state.on_ladder);
        EXPECT_NEAR(s.state.velocity.x, c.push.x, 0.01f) << c.normal.x;
        EXPECT_NEAR(s.state.velocity.z, c.push.z, 0.01f) << c.normal.x;
    }
}

TEST(Movement, Ladders) {
    // A wall from z 100, and a ladder on its face that looks at -z, where he comes from.
    Geometry g;
    g.floor();
    g.box({-300, 0, 100}, {300, 600, 2000});
    g.quad({-40, 0, 99}, {-40, 600, 99}, {40, 600, 99}, {40, 0, 99}, qv::SurfaceKind::ladder);
    const auto world = g.world();
    ASSERT_LT(world.triangles().back().normal.z, -0.99f);
    Soldier s(world, {0, 5, 40});

    bool grabbed = false;
    float fastest = 0;
    for (int i = 0; i < 64; ++i) {
        const auto result = s.step(forward());
        grabbed |= result.grabbed_ladder;
        fastest = std::max(fastest, s.state.velocity.y);
    }
    ASSERT_TRUE(grabbed);
    EXPECT_TRUE(s.state.on_ladder);
    EXPECT_GT(s.state.position.y, 150);
    EXPECT_LE(fastest, 300.5f);

    // Jumping off pushes him away from it and up, and he cannot catch it again at once.
    MoveInput jump;
    jump.buttons = brn::MoveButtons::jump;
    EXPECT_TRUE(s.step(jump).jumped);
    EXPECT_FALSE(s.state.on_ladder);
    EXPECT_NEAR(s.state.velocity.z, -220, 1);
    EXPECT_NEAR(s.state.velocity.y, 344, 40);
    EXPECT_NEAR(s.state.ladder_timer, 0.35f, 0.02f);
    for (int i = 0; i < 20; ++i) {
        s.step(forward());
        EXPECT_FALSE(s.state.on_ladder) << "within the delay, step " << i;
    }

    // Climbing to the top carries him onto the roof.
    Soldier climber(world, {0, 5, 40});
    climber.run(forward(0), 4);
    EXPECT_GT(climber.state.position.y, 599);
    EXPECT_GT(climber.state.position.z, 100);
    EXPECT_TRUE(climber.state.on_ground);
}

TEST(Movement, FallDamage) {
    struct Case {
        float height;
        int32_t adjust;
        int32_t damage;
    };
    for (const Case c : {Case{0, 0, 0}, Case{420, 0, 0}, Case{1000, 0, 128}, Case{1000, -50, 64}, Case{1000, 30, 128},
                         Case{1000, -200, 0}, Case{10000, 0, 2108}, Case{1e9f, 0, 2108}, Case{NAN, 0, 0}}) {
        EXPECT_EQ(brn::fall_damage(c.height, c.adjust), c.damage) << c.height << " " << c.adjust;
    }

    // A real fall reports the speed he landed with.
    Geometry g;
    g.floor();
    const auto world = g.world();
    Soldier s(world, {0, 5, 0});
    s.state.position.y = 1000;
    s.state.on_ground = false;
    brn::MoveResult landing;
    for (int i = 0; i < 200 && !landing.landed; ++i) {
        landing = s.step({});
    }
    ASSERT_TRUE(landing.landed);
    EXPECT_NEAR(landing.landing_speed, std::sqrt(2 * 2000 * 1000.0f), 60);
}

TEST(Movement, FreesASoldierFoundInsideTheFloor) {
    Geometry g;
    g.floor();
    const auto world = g.world();
    struct Case {
        float feet;
        bool freed;
    };
    // Within the floor's skin the box is free, yet every sweep down starts solid: he must not hang there.
    for (const Case c : {Case{0.1f, true}, Case{0.24f, true}, Case{-10, true}, Case{-31, true}, Case{-40, false}}) {
        MoveParams params;
        MoveState state;
        state.position = {0, c.feet, 0};
        MoveInput jump;
        jump.buttons = brn::MoveButtons::jump;
        for (int i = 0; i < 32; ++i) {
            brn::move_soldier(state, {}, tick, params, world);
        }
        EXPECT_EQ(state.on_ground, c.freed) << c.feet;
        if (!c.freed) continue;
        EXPECT_NEAR(state.position.y, eng::sweep_skin, 0.5f) << c.feet;
        EXPECT_TRUE(brn::move_soldier(state, jump, tick, params, world).jumped) << c.feet;
        for (int i = 0; i < 10; ++i) {
            brn::move_soldier(state, forward(), tick, params, world);
        }
        EXPECT_GT(state.position.z, 10) << c.feet;
    }
}

}  // namespace
