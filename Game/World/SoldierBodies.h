// The soldiers' bodies in a match: one model a distinct look (force and worn parts), its motions, and the posing of
// each soldier from what he does, with the legs and the upper body moved by motions of their own.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Models/Model.h"
#include "Data/Models/ModelCatalog.h"
#include "Engine/Math/Mat4.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

struct MoveParams;
struct WorldSoldier;

// The body's key: the force's model folder, and the worn pieces that change it.
std::string soldier_model_key(uint8_t force, std::span<const uint16_t> parts);

// Every motion that the posing can ask for, by its name for a soldier's body.
const std::vector<std::string>& soldier_motion_names();
// The undead body's motion for a soldier's motion name; empty when the undead have none.
std::string undead_motion_name(std::string_view name);

// Where his model stands: turned by his yaw, at his feet. The models face along x.
eng::Mat4 soldier_world_matrix(const WorldSoldier& soldier);

// His vertices as drawn, in the world; empty without a posed body.
std::vector<eng::Vec3> soldier_points(const WorldSoldier& soldier);

struct LoadedBodies {
    std::map<std::string, std::shared_ptr<const qv::Model>> models;            // by model key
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

class SoldierBodies {
public:
    LoadedBodies loaded;

    // Poses him for this moment: legs by his speed and stance, the upper body by his weapon, or his death.
    void animate_soldier(WorldSoldier& soldier, const MoveParams& params, float dt, double now) const;

private:
    const qv::ModelAnimation* find_motion(const WorldSoldier& soldier, const std::string& name) const;
};

}  // namespace brn
