// Turns a path over the navigation grid into the keys that a bot holds, one step at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "Data/Movement/MoveState.h"
#include "Data/Navigation/NavGrid.h"

namespace brns {

class PathFollower {
public:
    // The path's first node is the one he stands on.
    void set_path(std::vector<int32_t> path);

    // Sets the input's forward, right, jump and crouch, and with `set_yaw` turns it the way he is going. False, with
    // no keys held, once the path is done. `world` is the one that the grid was built from.
    bool follow(const NavGrid& grid, const eng::CollisionWorld& world, const brn::MoveParams& params,
                const brn::MoveState& state, brn::MoveInput& input, bool set_yaw);

    // For a bot who is stuck: the next 32 steps go back and to one side, with a hop.
    void start_backoff(bool left);

    const std::vector<int32_t>& path() const { return path_; }
    // The place in the path of the next node to reach.
    size_t cursor() const { return cursor_; }
    bool done() const { return cursor_ >= path_.size(); }
    // The yaw towards the node that he is steering at.
    float heading() const { return heading_; }

private:
    void pass_reached_nodes(const NavGrid& grid, const eng::Vec3& feet);
    void look_ahead(const NavGrid& grid, const eng::CollisionWorld& world, const brn::MoveParams& params,
                    const eng::Vec3& feet);
    float back_off(const brn::MoveState& state, brn::MoveInput& input);
    uint16_t buttons_for_link(const NavGrid& grid, const brn::MoveState& state) const;

    std::vector<int32_t> path_;
    float heading_ = 0;
    size_t cursor_ = 0;
    size_t lookahead = 0;  // the place in the path of the node steered at
    int32_t steps_to_refresh_ = 0;
    int32_t backoff_steps = 0;
    float backoff_dir = 1;
};

}  // namespace brns
