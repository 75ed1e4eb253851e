// The sample pack "range": a gold-plated rifle, a range officer in safety orange with a cap of his own, and two maps.
// Every code, "x:range:<name>", stays within the 24 bytes that a staff grant carries.
#include "Tools/SampleData/Pack/SamplePack.h"

#include "Common/Packs/Limits.h"
#include "Common/Packs/Manifest.h"
#include "Common/Packs/PackRules.h"
#include "Common/Rules/Parts.h"
#include "Data/Archives/Paths.h"
#include "Engine/Core/Files.h"
#include "Tools/PackWriter/Format/WritePack.h"
#include "Tools/SampleData/Maps/Maps.h"
#include "Tools/SampleData/Maps/Places/Places.h"
#include "Tools/SampleData/Models/Export.h"
#include "Tools/SampleData/Models/Rig.h"
#include "Tools/SampleData/Models/Soldiers/Outfits.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Soldiers/SoldierFiles.h"
#include "Tools/SampleData/Models/Soldiers/WornParts.h"
#include "Tools/SampleData/Models/Weapons/WeaponFiles.h"

namespace sample {
namespace {

namespace pack = brn::pack;
using eng::json::Value;

constexpr const char* pack_id = "range";
constexpr const char* gun = "marksman";
constexpr const char* like = "ak74";
constexpr const char* officer = "ranger";
constexpr const char* looks_like = "delta";

// The pack's maps are base maps under other names, which keeps the pack small enough to build in a second and large
// enough that a player is asked before it is downloaded. The first is the one that a test run with packs plays, so it
// is the open square that the run's walk through a match is made for: in the yard's narrow lanes a grenade thrown to
// the side may land behind a wall.
constexpr struct {
    maps::Plan plan;
    const char* name;
    const char* title;
} pack_maps[] = {{maps::crossroad, "depot", "Range Depot"}, {maps::killhouse, "yard", "Range Yard"}};

const models::Plating gold{rgb(0x6B4E16), rgb(0xE8C25A)};

std::string prefixed(std::string_view name) {
    return pack::folder_of_pack(pack_id) + std::string(name);
}

std::string officer_folder() {
    return "qv_c_" + std::string(officer);
}

std::string map_stem(std::string_view name) {
    return "qv_m_" + std::string(name);
}

// The first base part of the force that is an object worn on top, so that it suits any outfit.
const brn::PartDef* cap_design(float girth, std::string& design) {
    const brn::ForceDef* force = brn::force_by_code(looks_like);
    for (const brn::PartDef& part : brn::base_parts()) {
        if (part.kind != brn::PartKind::worn || !force || part.force != force->id) continue;
        design = part.model.substr(part.model.find('_', std::string_view("qv_c_").size()) + 1);
        if (models::worn_object(design, girth)) return &part;
    }
    return nullptr;
}

// The officer's folder, with the cap beside his pieces. Answers the cap's model name.
std::string add_officer(Collector& files) {
    models::Character character;
    for (const models::Character& force : models::force_characters()) {
        if (force.key == looks_like) character = force;
    }
    character.key = officer;
    character.word = officer;
    character.outfit.shirt = rgb(0xE8742A);
    character.outfit.trousers = rgb(0x5B5A4A);
    character.outfit.hat = {};
    models::add_character_folder(files, character);

    std::string design;
    const brn::PartDef* base = cap_design(character.outfit.girth, design);
    if (!base) {
        files.fail("the force " + std::string(looks_like) + " wears nothing that a pack part could copy");
        return {};
    }
    std::string model = officer_folder() + "_" + design;
    models::Palette palette(model + "_colours");
    files.add(LibraryKind::force, officer_folder() + "/" + model + ".lma",
              models::export_piece(*models::worn_object(design, character.outfit.girth), model, models::soldier_rig(),
                                   palette, models::match_framing()));
    palette.add_picture(files, LibraryKind::force, officer_folder() + "/" + palette.name() + ".png");
    return model;
}

// A map's files stand together in its folder; the rest keeps its place under the pack's folder.
std::string place_of(LibraryKind library, const std::string& name) {
    const std::string leaf = qv1::data::leaf_name(name);
    for (const auto& map : pack_maps) {
        const std::string stem = map_stem(map.name);
        const bool is_its = leaf.starts_with(stem + ".") || leaf.starts_with(stem + "_");
        if (library == LibraryKind::area && is_its) return prefixed("ground/" + stem + "/" + leaf);
    }
    return prefixed(name);
}

bool collect(Collector& files, pack::PackSource& source, std::string& error) {
    for (const std::string& reason : files.failures()) {
        error = reason;
    }
    if (!error.empty()) return false;
    for (const pack::Library library : pack::all_libraries) {
        for (auto& [name, bytes] : files.take(pack::data_kind_of(library))) {
            source.files.push_back({library, place_of(pack::data_kind_of(library), name), std::move(bytes)});
        }
    }
    return true;
}

Value weapon_definition() {
    Value weapon;
    weapon["name"] = gun;
    weapon["title"] = "Range Marksman";
    weapon["class"] = static_cast<int>(brn::WeaponClass::rifle);
    weapon["price"] = 4200;
    weapon["model"] = prefixed("bhw/qv_a_" + std::string(gun));
    weapon["like"] = like;
    weapon["damage"] = 38;
    weapon["rpm"] = 520;
    weapon["magazine"] = 25;
    weapon["reserve"] = 100;
    return weapon;
}

Value officer_definition() {
    Value character;
    character["name"] = officer;
    character["title"] = "Range Officer";
    character["nation"] = "Range";
    character["model"] = prefixed(officer_folder());
    character["art"] = looks_like;
    character["price"] = 5000;
    character["speed"] = 1.0;
    character["bones"] = static_cast<int64_t>(models::soldier_rig().size());
    character["height"] = 180;
    character["width"] = 60;
    Value& clips = character["clips"].make_array();
    for (const std::string_view clip : pack::required_clips) {
        clips.push_back(Value(clip));
    }
    return character;
}

Value cap_definition(const std::string& model) {
    Value part;
    part["name"] = "ranger_cap";
    part["title"] = "Range Cap";
    part["info"] = "What the range officer wears on the line.";
    part["tab"] = "Hat";
    part["force"] = pack::pack_item_code(pack_id, officer);
    part["price"] = 800;
    part["model"] = model;
    return part;
}

Value map_definition(const char* name, const char* title) {
    Value map;
    map["name"] = name;
    map["title"] = title;
    map["folder"] = prefixed("ground/" + map_stem(name));
    return map;
}

}  // namespace

bool write_sample_pack(const std::filesystem::path& file, std::string& error) {
    Collector files;
    const brn::WeaponDef* base_gun = brn::weapon_by_name(like);
    if (!base_gun) return pack::fail(&error, "there is no base weapon " + std::string(like));
    models::add_weapon_folder(files, *base_gun, gun, gold);
    const std::string cap = add_officer(files);
    for (const auto& map : pack_maps) {
        // The lobby and the loading screen look a map's pictures up by its name in the game.
        maps::make_map_named(map.plan, {.name = map.name, .title = map.title}, pack::pack_map_id(pack_id, map.name),
                             files);
    }

    pack::PackSource source{pack_id};
    if (!collect(files, source, error)) return false;
    Value definitions;
    definitions["weapons"].make_array().push_back(weapon_definition());
    definitions["forces"].make_array().push_back(officer_definition());
    definitions["parts"].make_array().push_back(cap_definition(cap));
    Value& map_list = definitions["maps"].make_array();
    for (const auto& map : pack_maps) {
        map_list.push_back(map_definition(map.name, map.title));
    }
    source.definitions = definitions.dump();

    // The rules that need the base data are the loading server's to check.
    pack::Pack loaded;
    if (!pack::load_pack(pack::write_pack(source), loaded, &error)) return false;
    if (!pack::check_pack_set({&loaded, 1}, {}, &error)) return false;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!eng::write_file_atomic(file, loaded.bytes.data(), loaded.bytes.size()))
        return pack::fail(&error, eng::path_to_utf8(file) + " cannot be written");
    std::printf("%s: %zu files, %zu bytes, SHA-256 %.12s\n", loaded.id.c_str(), loaded.files.size(),
                loaded.bytes.size(), loaded.sha256.c_str());
    return true;
}

}  // namespace sample
