// The ".xml" world script: a map's objective, spawns, zones and sounds, in the script's own units and spelling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Data/Archives/Error.h"

namespace qv {

struct ScriptSpawn {
    std::string sector;
    float x = 0, y = 0, z = 0;
    float angle = 0;
};

struct ScriptZone {
    std::string name;  // an evacuation's team, or a water mark's location
    float x = 0, y = 0, z = 0;
    float radius = 0;
};

struct ScriptTargetBox {
    float x1 = 0, y1 = 0, z1 = 0;
    float x2 = 0, y2 = 0, z2 = 0;
    float angle = 0;
};

struct ScriptMissionObject {
    std::string type, file, sector;
    float x = 0, y = 0, z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
};

struct ScriptPplObject {
    int32_t group = 0;
    std::string file, sector;
    float x = 0, y = 0, z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
};

struct ScriptSound {
    std::string file, sector;
    float x = 0, y = 0, z = 0;
    float volume = 0, effect_volume = 0, min_dist = 0, max_dist = 0;
    int32_t loop_type = 0, delay_time = 0, third = 0;
};

struct ScriptSoundEffect {
    std::string sector;
    float code = 0, volume = 0;
};

struct ScriptSectorInfo {
    std::string sector, eng_info, localize_info;
};

struct ScriptSectorPoint {
    std::string sector;
    float x = 0, y = 0, z = 0;
};

struct ScriptCctv {
    float x = 0, y = 0, z = 0;
    float angle_y = 0, angle_z = 0;
    bool top_view = false;
};

// Every list is in the order of the text.
struct WorldScript {
    std::string objective_type, world_file_name, load_image;
    std::vector<ScriptSpawn> personal_spawns, red_spawns, blue_spawns;
    std::vector<ScriptSpawn> npc_spawns, ammobox_spawns, zombie_spawns, human_spawns;
    std::vector<ScriptZone> evacuations, watermark_zones;
    std::vector<ScriptTargetBox> target_boxes;
    std::vector<ScriptMissionObject> mission_objects;
    std::vector<ScriptPplObject> ppl_objects;
    std::vector<ScriptSound> sounds;
    std::vector<ScriptSoundEffect> sound_effects;
    std::vector<ScriptSectorInfo> sectors;
    std::vector<ScriptSectorPoint> clanmarks_red, clanmarks_blue, watermarks;
    std::vector<ScriptCctv> cctv_views;
    uint64_t text_size = 0;
};

// The record, or bad_magic for a text without "<QVWorldScript". Whatever else is wrong is skipped, or reads as 0 or
// empty.
std::variant<WorldScript, qv1::Error> parse_world_script(std::string_view text);

}  // namespace qv
