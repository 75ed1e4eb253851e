// Writes the text files of a map: its texture table, its world script and its objects' descriptions.
#include "Data/Maps/Files/ObjectDescription.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Maps/Writers/MapWriters.h"

namespace sample {
namespace {

// Builds a map's text files by joining strings. The texture table and the object descriptions are
// made of "[key] : value" lines ending in CR LF, followed by bare texture lines. The world script
// is XML, built from the inside out: attributes are joined into items, items into groups, and
// write_world_script puts the groups between its opening and closing tags. Values are inserted as
// they are given.
std::string key_line(std::string_view key, const std::string& value) {
    return "[" + std::string(key) + "] : " + value + "\r\n";
}

std::string flag_line(std::string_view key, bool value) {
    return key_line(key, value ? "1" : "0");
}

std::string attribute(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + value + "\"";
}

std::string attribute(const std::string& name, float value) {
    // %g keeps six significant digits and drops trailing zeros: 1234.5678 becomes 1234.57, and 90
    // stays 90.
    return attribute(name, eng::stringf("%g", value));
}

// The prefix picks the spelling: "Pos" gives PosX, PosY and PosZ, while an empty one gives plain
// X, Y and Z.
std::string point_attributes(const std::string& prefix, const eng::Vec3& point) {
    return attribute(prefix + "X", point.x) + attribute(prefix + "Y", point.y) + attribute(prefix + "Z", point.z);
}

// Always self-closing: the game takes a closing "SpawnData" tag for the end of its group.
std::string item(const std::string& tag, const std::string& attributes) {
    return "    <" + tag + attributes + "/>\n";
}

std::string group(const std::string& tag, const std::string& items) {
    // Without items the whole group is left out, so a map that has no spawns of some kind has no
    // empty element for it.
    return items.empty() ? "" : "  <" + tag + ">\n" + items + "  </" + tag + ">\n";
}

std::string text_element(const std::string& tag, const std::string& text) {
    return "  <" + tag + ">" + text + "</" + tag + ">\n";
}

// Returns items without a group around them, so that an empty list gives an empty string and
// `group` drops the element. Callers pass a tag where the items are not called SpawnData.
std::string spawn_items(const std::vector<qv::ScriptSpawn>& spawns, const std::string& tag = "SpawnData") {
    std::string items;
    for (const qv::ScriptSpawn& spawn : spawns) {
        items += item(tag, attribute("SectorName", spawn.sector) + point_attributes("", {spawn.x, spawn.y, spawn.z}) +
                               attribute("Angle", spawn.angle));
    }
    return items;
}

// Three lists share one group, told apart by their tags. The group disappears only when all three
// are empty.
std::string objective_items(const qv::WorldScript& script) {
    std::string items;
    for (const qv::ScriptMissionObject& object : script.mission_objects) {
        items += item("MissionObjectData", attribute("Type", object.type) + attribute("FileName", object.file) +
                                               point_attributes("Pos", {object.x, object.y, object.z}));
    }
    for (const qv::ScriptZone& zone : script.evacuations) {
        items +=
            item("EvacuationData", attribute("Team", zone.name) + point_attributes("Pos", {zone.x, zone.y, zone.z}) +
                                       attribute("Radius", zone.radius));
    }
    // These positions use bare X, Y and Z and call the zone's name Location, unlike the
    // evacuations above.
    for (const qv::ScriptZone& zone : script.watermark_zones) {
        items +=
            item("WaterMarkPos", attribute("Location", zone.name) + point_attributes("", {zone.x, zone.y, zone.z}) +
                                     attribute("Radius", zone.radius));
    }
    return items;
}

}  // namespace

std::string write_texture_table(const qv::TextureTable& table) {
    // The count must equal the number of lines that follow, so both come from the same vector.
    std::string text = key_line(qv::oqv_key::textures, std::to_string(table.entries.size()));
    for (const qv::TextureEntry& entry : table.entries) {
        // The code follows the name after a space, but only where has_code is set, so that an
        // entry without a code differs from one whose code is 0.
        text += entry.name + (entry.has_code ? " " + std::to_string(entry.code) : "") + "\r\n";
    }
    return text;
}

std::string write_world_script(const qv::WorldScript& script) {
    std::string text = "<?xml version=\"1.0\"?>\n<QVWorldScript>\n";
    text += text_element("ObjectiveType", script.objective_type);
    text += text_element("WorldFileName", script.world_file_name);
    text += text_element("LoadImage", script.load_image);
    text += group("SpawnTeam_Red", spawn_items(script.red_spawns));
    text += group("SpawnTeam_Blue", spawn_items(script.blue_spawns));
    text += group("SpawnPersonal", spawn_items(script.personal_spawns));
    text += group("SpawnZM2_Zombie", spawn_items(script.zombie_spawns));
    text += group("SpawnZM2_Human", spawn_items(script.human_spawns));
    text += group("NpcSpawn", spawn_items(script.npc_spawns, "NpcSpawnPos"));
    text += group("AmmoboxSpawn", spawn_items(script.ammobox_spawns, "AmmoboxSpawnPos"));
    text += group("Objectives", objective_items(script));
    return text + "</QVWorldScript>\n";
}

std::string write_oqv(const ObjectDescription& description) {
    namespace key = qv::oqv_key;
    std::string text = key_line(key::data_name, description.mesh_file);
    text += key_line(key::type, description.type);
    text += flag_line(key::collides, description.collides);
    // One field drives two opposite flags: a blended object writes transparent 1 and depth writing
    // 0, a solid one 0 and 1.
    text += flag_line(key::transparent, description.blended);
    text += flag_line(key::writes_depth, !description.blended);
    text += flag_line(key::lit, description.lit);
    // Written even when there are no textures, as a count of 0 with no lines after it.
    text += key_line(key::textures, std::to_string(description.textures.size()));
    for (const std::string& texture : description.textures) {
        text += texture + "\r\n";
    }
    return text;
}

}  // namespace sample
