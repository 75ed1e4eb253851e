// The soldiers' bodies in a match: one model a distinct look (force and worn parts), its motions, and the posing of
// each soldier from what he does, with the legs and the upper body moved by motions of their own.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Horror.h"
#include "Data/Models/Model.h"
#include "Data/Models/ModelCatalog.h"
#include "Engine/Math/Mat4.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

struct MoveParams;
struct WorldSoldier;

// The body's key: the force's id, then a comma and the id of each worn part of that force, in ascending order.
// Soldiers with the same key share one body.
std::string soldier_model_key(uint8_t force, std::span<const uint16_t> parts);
// The lower-case model names of the parts of that force that he wears, in his order, for the soldier builder.
std::vector<std::string> worn_part_names(uint8_t force, std::span<const uint16_t> parts);
// Whether a human body's key is one of that force.
bool model_key_of_force(std::string_view key, uint8_t force);

// Every motion that the posing can ask for, by its name for a soldier's body.
const std::vector<std::string>& soldier_motion_names();
// The undead body's motion for a soldier's motion name; empty when the undead have none.
std::string undead_motion_name(std::string_view name);

// Where his model stands: turned by his yaw, at his feet. The models face along x.
eng::Mat4 soldier_world_matrix(const WorldSoldier& soldier);

// His vertices as drawn, in the world; empty without a posed body.
std::vector<eng::Vec3> soldier_points(const WorldSoldier& soldier);

struct LoadedBodies {
    std::map<std::string, std::shared_ptr<const qv::Model>> soldier_models;    // by model key
    std::map<std::string, std::shared_ptr<const qv::ModelAnimation>> motions;  // by "clip|model key"
};

// A soldier's body for his force (the first built-in one for an unknown force) and the parts of it he wears, built
// from the first of the force's character folders that builds; none when none does.
std::shared_ptr<const qv::Model> force_model(const qv1::data::AssetManager& assets,
                                             const std::vector<qv::CharacterFiles>& characters, uint8_t force,
                                             std::span<const uint16_t> parts);

// On the loader thread: each distinct look once.
LoadedBodies load_bodies(const qv1::data::AssetManager& assets, const std::vector<const WorldSoldier*>& soldiers);
// Then, for each soldier's body, the motions that the posing asks for.
void load_motions(const qv1::data::AssetManager& assets, LoadedBodies& bodies);

// Turns one bone of a pose about its own place: yaw about the model's upright axis, then pitch about its sideways
// one. `scratch` holds the composed pose. A bone outside the pose is left alone.
void rotate_bone(const qv::Model& model, std::vector<eng::Mat4>& pose, std::vector<eng::Mat4>& scratch, int bone,
                 float yaw_degrees, float pitch_degrees);

constexpr const char* undead_key_prefix = "undead:";

// Gives a soldier the body of his look: his undead kind's when the mode made him one (`kind`), else his force's and
// parts'. A human look that was not loaded takes a loaded human body, of his force when there is one, so that a soldier
// who joined late is seen; an undead body that was not loaded leaves the one he has. A new look starts his motions
// afresh.
void dress_body(WorldSoldier& soldier, Undead kind,
                const std::map<std::string, std::shared_ptr<const qv::Model>>& models);

class SoldierBodies {
public:
    LoadedBodies loaded;

    // Poses him for this moment: legs by his speed and stance, the upper body by his weapon, or his death.
    void animate_soldier(WorldSoldier& soldier, const MoveParams& params, float dt, double now) const;

    const qv::ModelAnimation* find_motion(std::string_view name, const std::string& model_key) const;
    // The first base + suffix that his body has a motion of; empty when none.
    std::string first_motion(std::string_view base, std::initializer_list<std::string_view> suffixes,
                             const std::string& model_key) const;
    // base + name when his body has that motion; empty otherwise.
    std::string motion_if_present(std::string_view base, std::string_view name, const std::string& model_key) const;

private:
    struct Stance {
        bool crouched = false;
        bool on_ladder = false;
        bool airborne = false;
        bool backwards = false;
        float speed = 0;  // over the ground
    };
    struct LegMotion {
        std::string name;
        float rate = 1;
        std::optional<float> at;  // shown at this moment of the motion, not looped
    };
    struct UpperMotion {
        std::string name;
        float pace = 1;
        bool loops = true;
    };

    float motion_seconds(std::string_view name, const std::string& model_key) const;
    static void remember(WorldSoldier& soldier, bool crouched, bool airborne, double now);
    static bool turn_legs(WorldSoldier& soldier, bool moving, float dt);
    void pose_death(WorldSoldier& soldier, bool crouched, double now) const;
    LegMotion choose_legs(const WorldSoldier& soldier, const Stance& stance, double now) const;
    UpperMotion choose_upper(const WorldSoldier& soldier, double now) const;
    void aim(WorldSoldier& soldier) const;
};

}  // namespace brn
