// Turns the tags of a world script into its record.
#include "Data/Maps/Files/WorldScript.h"

#include <algorithm>

#include "Data/Maps/Files/ScriptTags.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Checks that a text is a world script, then feeds its tags one by one to a reader that sorts them
// into the record's lists. Most tags stand for themselves, but "SpawnData" and the ppl objects
// depend on a group tag before them, so the reader remembers the current group of each kind. Tags
// must therefore arrive in the order of the text. Unknown tags add nothing, and absent attributes
// read as 0 or empty.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view root_marker = "<QVWorldScript";
constexpr size_t shortest_refused = 13;  // bytes; a text this long or shorter is refused whatever it holds

using SpawnList = std::vector<ScriptSpawn> WorldScript::*;

// A tag that says what the "SpawnData" tags after it are. Tag names here and below are in lower case.
struct SpawnGroup {
    std::string_view tag;
    SpawnList spawns = nullptr;  // null when they are dropped or are target boxes
    bool target_boxes = false;
};

// Names are matched whole. The last three have no list, yet they must be here: they replace the
// group before them, so their "SpawnData" tags do not land in its list.
constexpr SpawnGroup spawn_groups[] = {
    {"spawnpersonal", &WorldScript::personal_spawns},
    {"spawnteam_red", &WorldScript::red_spawns},
    {"spawnteam_blue", &WorldScript::blue_spawns},
    {"npcspawn", &WorldScript::npc_spawns},
    {"ammoboxspawn", &WorldScript::ammobox_spawns},
    {"spawnzm2_zombie", &WorldScript::zombie_spawns},
    {"spawnzm2_human", &WorldScript::human_spawns},
    {"spawntarget", nullptr, true},
    {"clanmark_red"},
    {"clanmark_blue"},
    {"watermark"},
};

// A prefix, since a group number may follow it, as in "pplobjectinfo_3".
constexpr std::string_view ppl_group_tag = "pplobjectinfo";

// Values are given in the order of the fields of `ScriptSpawn`, so reordering those fields would
// swap coordinates without an error.
ScriptSpawn spawn_of(const ScriptTag& tag) {
    return {tag.text("SectorName"), tag.decimal("X"), tag.decimal("Y"), tag.decimal("Z"), tag.decimal("Angle")};
}

ScriptTargetBox target_box_of(const ScriptTag& tag) {
    return {tag.decimal("X1"), tag.decimal("Y1"), tag.decimal("Z1"),   tag.decimal("X2"),
            tag.decimal("Y2"), tag.decimal("Z2"), tag.decimal("Angle")};
}

// An evacuation's centre is "PosX" and so on, a water mark's "X".
ScriptZone zone_of(const ScriptTag& tag, const char* name, const std::string& before) {
    return {tag.text(name), tag.decimal(before + "X"), tag.decimal(before + "Y"), tag.decimal(before + "Z"),
            tag.decimal("Radius")};
}

ScriptSectorPoint sector_point_of(const ScriptTag& tag) {
    return {tag.text("SectorName"), tag.decimal("X"), tag.decimal("Y"), tag.decimal("Z")};
}

// What mission objects and scripted objects have in common.
template <class Object>
Object object_of(const ScriptTag& tag) {
    Object object;
    object.file = tag.text("FileName");
    object.sector = tag.text("SectorName");
    object.x = tag.decimal("PosX");
    object.y = tag.decimal("PosY");
    object.z = tag.decimal("PosZ");
    object.angle_x = tag.decimal("AngleX");
    object.angle_y = tag.decimal("AngleY");
    object.angle_z = tag.decimal("AngleZ");
    return object;
}

ScriptSound sound_of(const ScriptTag& tag) {
    // Designated initialisers must follow the order in which `ScriptSound` declares its fields.
    return {.file = tag.text("FileName"),
            .sector = tag.text("SectorName"),
            .x = tag.decimal("PosX"),
            .y = tag.decimal("PosY"),
            .z = tag.decimal("PosZ"),
            .volume = tag.decimal("Volume"),
            .effect_volume = tag.decimal("EffectVolume"),
            .min_dist = tag.decimal("MinDist"),
            .max_dist = tag.decimal("MaxDist"),
            .loop_type = tag.integer("LoopType"),
            .delay_time = tag.integer("DelayTime"),
            .third = tag.integer("Third")};
}

// Holds what must be remembered between tags: the spawn group and the ppl group that are open. It
// writes straight into the script it was given, which must outlive it.
class ScriptReader {
public:
    explicit ScriptReader(WorldScript& script) : script_(script) {}

    void read(const ScriptTag& tag) {
        const std::string name = eng::lower_ascii(tag.name);
        // A closing tag can end a group but adds no record, so its attributes are not read.
        if (tag.closing) {
            close(name);
            return;
        }
        // No name belongs to two of these.
        open_group(name, tag);
        read_text(name, tag);
        read_place(name, tag);
        read_thing(name, tag);
    }

private:
    // A closing "SpawnData" tag ends its group too, so real scripts write those tags self-closing.
    void close(std::string_view name) {
        if (name.starts_with("spawn") || name.starts_with("clanmark") || name == "watermark" || name == "npcspawn" ||
            name == "ammoboxspawn") {
            // The prefix "spawn" covers the spawn groups that start with it; the other group names
            // are listed one by one. An empty group makes later "SpawnData" tags drop out.
            group_ = {};
        }
        if (name.starts_with(ppl_group_tag)) ppl_group_ = 0;
    }

    void open_group(std::string_view name, const ScriptTag& tag) {
        const auto group = std::ranges::find(spawn_groups, name, &SpawnGroup::tag);
        // A self-closing group tag has nothing inside, so it leaves no group open. A name that is
        // not in the table leaves the current group as it is.
        if (group != std::end(spawn_groups)) group_ = tag.self_closing ? SpawnGroup{} : *group;
        if (name.starts_with(ppl_group_tag)) {
            const size_t underscore = name.find('_');
            // "pplobjectinfo_3" gives 3. Without an underscore, or with no number after it, the
            // group is 0.
            ppl_group_ = underscore == name.npos ? 0 : script_integer(name.substr(underscore + 1));
        }
    }

    // The value is the text between this tag and the next one. When a tag is repeated, the last
    // one wins.
    void read_text(std::string_view name, const ScriptTag& tag) {
        if (name == "objectivetype") script_.objective_type = tag.text_after;
        if (name == "worldfilename") script_.world_file_name = tag.text_after;
        if (name == "loadimage") script_.load_image = tag.text_after;
    }

    void read_place(std::string_view name, const ScriptTag& tag) {
        // Target boxes are tested first because their group has no spawn list. With neither a box
        // group nor a list open, a "SpawnData" tag matches no branch and is dropped.
        if (name == "spawndata" && group_.target_boxes) {
            script_.target_boxes.push_back(target_box_of(tag));
        } else if (name == "spawndata" && group_.spawns) {
            (script_.*group_.spawns).push_back(spawn_of(tag));
        } else if (name == "npcspawnpos") {
            // These tags name their own list, so they work whatever group is open and add to the
            // same list as the "SpawnData" tags of an "npcspawn" group.
            script_.npc_spawns.push_back(spawn_of(tag));
        } else if (name == "ammoboxspawnpos") {
            script_.ammobox_spawns.push_back(spawn_of(tag));
        } else if (name == "evacuationdata") {
            script_.evacuations.push_back(zone_of(tag, "Team", "Pos"));
        } else if (name == "watermarkpos") {
            // The zones of the water marks, unlike the "watermarkdata" tags below, which have no
            // radius and go into another list.
            script_.watermark_zones.push_back(zone_of(tag, "Location", ""));
        } else if (name.starts_with("clanmarkdata_red")) {
            // Matched by prefix, so a numbered tag such as "clanmarkdata_red2" counts as well.
            script_.clanmarks_red.push_back(sector_point_of(tag));
        } else if (name.starts_with("clanmarkdata_blue")) {
            script_.clanmarks_blue.push_back(sector_point_of(tag));
        } else if (name.starts_with("watermarkdata")) {
            script_.watermarks.push_back(sector_point_of(tag));
        }
    }

    void read_thing(std::string_view name, const ScriptTag& tag) {
        if (name == "missionobjectdata") {
            // The type is set on the stored element, through the reference that `emplace_back`
            // returns.
            script_.mission_objects.emplace_back(object_of<ScriptMissionObject>(tag)).type = tag.text("Type");
        } else if (name.starts_with("pplobjectdata")) {
            // The group comes from the last ppl group tag and not from the object's own name; it
            // is 0 outside a group.
            script_.ppl_objects.emplace_back(object_of<ScriptPplObject>(tag)).group = ppl_group_;
        } else if (name == "sounddata") {
            script_.sounds.push_back(sound_of(tag));
        } else if (name == "soundeffectdata") {
            script_.sound_effects.push_back({tag.text("SectorName"), tag.decimal("Code"), tag.decimal("Volume")});
        } else if (name == "sectorinfodata") {
            script_.sectors.push_back({tag.text("SectorName"), tag.text("EngInfo"), tag.text("LocalizeInfo")});
        } else if (name == "cctvdata" || name == "cctvtopview") {
            // Both kinds share one list and differ in the flag at the end.
            script_.cctv_views.push_back({tag.decimal("PosX"), tag.decimal("PosY"), tag.decimal("PosZ"),
                                          tag.decimal("AngleY"), tag.decimal("AngleZ"), name == "cctvtopview"});
        }
    }

    WorldScript& script_;
    // Starts empty, so "SpawnData" tags before the first group tag are dropped.
    SpawnGroup group_;
    int32_t ppl_group_ = 0;
};

}  // namespace

std::variant<WorldScript, qv1::Error> parse_world_script(std::string_view text) {
    // Taken off before the checks, so the mark counts neither towards the shortest length nor in
    // `text_size`.
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    // The marker is 14 bytes long, so a text of 13 could not hold it anyway. It may stand anywhere
    // but must match in case, unlike the tag names later.
    if (text.size() <= shortest_refused || text.find(root_marker) == text.npos) return qv1::Error::bad_magic;

    WorldScript script;
    // Stored before the loop, which shortens `text` with every tag it takes.
    script.text_size = text.size();
    ScriptReader reader(script);
    // Ends at the first call that finds no whole tag. What was read up to there is still returned,
    // so a text cut off inside a tag loses just that tag.
    while (const std::optional<ScriptTag> tag = take_script_tag(text)) {
        reader.read(*tag);
    }
    return script;
}

}  // namespace qv
