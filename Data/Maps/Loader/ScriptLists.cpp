// Copies a world script's lists into the map.
#include "Data/Maps/Loader/ScriptLists.h"

#include "Data/Maps/Loader/MapSource.h"
#include "Engine/Core/Text.h"
#include "Engine/Math/Angles.h"

namespace qv {
namespace {

// Appends each list of a world script to its counterpart in the map. Positions, radii and sound
// distances are scaled to centimetres on the way, and the angles of spawns and target boxes become
// yaws. Nothing is cleared first, so copying twice into one map would double its entries.
template <class Length>
Length in_cm(const Length& length) {
    return length * cm_per_file_unit;
}

// Where a script's spawn, zone, object or sound stands.
template <class Placed>
eng::Vec3 position_of(const Placed& placed) {
    return {placed.x, placed.y, placed.z};
}

// Serves both kinds of spawn, which works only while their fields stand in the same order: side,
// position, yaw, sector.
template <class Spawn, class Team>
void add_spawns(std::vector<Spawn>& spawns, const std::vector<ScriptSpawn>& listed, Team team) {
    for (const ScriptSpawn& spawn : listed) {
        spawns.push_back({team, in_cm(position_of(spawn)), angle_to_yaw(spawn.angle), spawn.sector});
    }
}

void add_spots(std::vector<eng::Vec3>& spots, const std::vector<ScriptSpawn>& listed) {
    for (const ScriptSpawn& spawn : listed) {
        spots.push_back(in_cm(position_of(spawn)));
    }
}

void copy_objectives(const WorldScript& script, Map& map) {
    for (const ScriptMissionObject& object : script.mission_objects) {
        // The three angles stay as the script gives them; unlike a spawn's, they do not pass
        // through angle_to_yaw.
        map.mission_objects.push_back({object.type, object.file, in_cm(position_of(object)), object.angle_x,
                                       object.angle_y, object.angle_z, object.sector});
    }
    for (const ScriptZone& zone : script.evacuations) {
        // Any name other than "blue", in whatever case, counts as not blue.
        map.evacuations.push_back({eng::equal_nocase(zone.name, "blue"), in_cm(position_of(zone)), in_cm(zone.radius)});
    }
    for (const ScriptZone& zone : script.watermark_zones) {
        map.watermark_zones.push_back({eng::lower_ascii(zone.name), in_cm(position_of(zone)), in_cm(zone.radius)});
    }
    for (const ScriptTargetBox& box : script.target_boxes) {
        // The corners are not sorted, so corner_a need not be the smaller one on any axis.
        map.target_boxes.push_back({in_cm(eng::Vec3{box.x1, box.y1, box.z1}), in_cm(eng::Vec3{box.x2, box.y2, box.z2}),
                                    angle_to_yaw(box.angle)});
    }
}

}  // namespace

float angle_to_yaw(float angle) {
    const float radians = eng::radians(angle);
    // Swapping sine and cosine adds the quarter turn, and atan2 brings the sum into range: 0
    // becomes 90, 45 becomes 135, and 180 becomes -90 instead of 270.
    return eng::degrees(std::atan2(std::cos(radians), -std::sin(radians)));
}

void copy_script_lists(const WorldScript& script, Map& map) {
    // All three go into one list, so the order of these calls is the order the map promises.
    add_spawns(map.spawns, script.red_spawns, SpawnTeam::red);
    add_spawns(map.spawns, script.blue_spawns, SpawnTeam::blue);
    add_spawns(map.spawns, script.personal_spawns, SpawnTeam::personal);
    add_spawns(map.zombie_spawns, script.zombie_spawns, ZombieSide::zombie);
    add_spawns(map.human_spawns, script.human_spawns, ZombieSide::human);
    add_spots(map.npc_spawns, script.npc_spawns);
    add_spots(map.ammobox_spawns, script.ammobox_spawns);
    copy_objectives(script, map);
    for (const ScriptSound& sound : script.sounds) {
        map.sounds.push_back({sound.file, in_cm(position_of(sound)), sound.volume, in_cm(sound.min_dist),
                              in_cm(sound.max_dist), sound.loop_type != 0});
    }
    for (const ScriptSectorInfo& sector : script.sectors) {
        map.sectors.emplace_back(sector.sector, sector.eng_info);
    }
}

}  // namespace qv
