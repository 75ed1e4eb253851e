// A soldier who runs, jumps and crouches at random for a long while on a sample map.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Data/Maps/MapCatalog.h"
#include "Data/Movement/Movement.h"

namespace {

using eng::Vec3;

TEST(RandomWalk, NeverLeavesTheMapOrSticks) {
    qv1::data::AssetManager assets;
    ASSERT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
    for (const char* name : {"missile", "crossroad", "nervegas", "train", "satellite", "killhouse", "basecamp", "silo",
                             "nervegashorror", "villagehorror", "pirateship", "nuclear", "snowcamp"}) {
        SCOPED_TRACE(name);
        const std::optional<qv::Map> map = qv::load_map(assets, name, qv::MapParts::server);
        ASSERT_TRUE(map);
        eng::CollisionWorld world;
        world.build(map->collision_vertices, map->collision_indices, map->collision_surfaces);
        eng::Box inside = world.bounds();
        inside.max.y += 1000;  // a jump off the highest roof

        const brn::MoveParams params;
        brn::MoveState state;
        state.position = brn::drop_to_ground(params, world, map->spawns.front().position);
        std::mt19937 random(3);
        brn::MoveInput input;
        int still_steps = 0, longest_still = 0, steps_on_ground = 0;
        constexpr int steps = 64 * 600;  // ten minutes of play
        for (int step = 0; step < steps; ++step) {
            // A new wish every half second: any heading, mostly forward, sometimes jumping or crouching.
            if (step % 32 == 0) {
                input.yaw = std::uniform_real_distribution<float>(0, 360)(random);
                input.forward = std::uniform_int_distribution<int>(-1, 3)(random) > 0 ? 1.0f : -1.0f;
                input.right = static_cast<float>(std::uniform_int_distribution<int>(-1, 1)(random));
                const int action = std::uniform_int_distribution<int>(0, 9)(random);
                input.buttons = action == 0 ? brn::MoveButtons::jump : action == 1 ? brn::MoveButtons::crouch : 0;
            }
            const Vec3 before = state.position;
            brn::move_soldier(state, input, 1.0f / 64, params, world);
            ASSERT_TRUE(is_finite(state.position)) << "step " << step;
            ASSERT_TRUE(inside.contains(state.position))
                << "step " << step << " at " << state.position.x << " " << state.position.y << " " << state.position.z;
            steps_on_ground += state.on_ground;
            // Hanging in the air without falling, or caught on a corner, for several seconds running is sticking.
            still_steps = distance(before, state.position) < 0.01f ? still_steps + 1 : 0;
            longest_still = std::max(longest_still, still_steps);
        }
        EXPECT_LT(longest_still, 64 * 3);
        EXPECT_GT(steps_on_ground, steps / 2);
        EXPECT_GT(distance(state.position, map->spawns.front().position), 1) << "he went somewhere";
    }
}

}  // namespace
