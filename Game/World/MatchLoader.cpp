/*
 * Brings a match in by two stages. A thread started by start reads the map, models, motions and
 * sounds into a LoadedMatch of its own; then finish_loading, called again and again by the owner
 * until it returns true, moves that result into the world and puts it on the card in slices. The
 * stages meet in `loaded_`, handed over under load_mutex, and in loader_done, which is set after
 * it. The thread works on copies taken from the world at the start, and the world is written in
 * finish_loading alone.
 */
#include "Game/World/MatchLoader.h"

#include <algorithm>
#include <set>

#include "Common/Rules/Cannons.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/MapCaps.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/LightmapBrightness.h"
#include "Data/Maps/Map.h"
#include "Data/Models/CarriedModel.h"
#include "Data/Models/Motions.h"
#include "Data/Models/SoldierModel.h"
#include "Engine/Core/Log.h"
#include "Game/Client/MapList.h"
#include "Game/Render/LevelDraw.h"
#include "Game/Render/WorldRenderer.h"
#include "Game/Ui/ImageStore.h"
#include "Game/World/MatchEffects.h"
#include "Game/World/MatchSounds.h"
#include "Game/World/Radar.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float level_upload_budget_ms = 12;
// The weapons take the bar from 0.65 to 0.85, just under the 0.86 of the next step, so it does not
// run backwards.
constexpr float weapons_step_start = 0.65f;
constexpr float weapons_step_share = 0.2f;

// The undead kinds that a horror mode can show.
std::vector<Undead> undead_of_mode(GameMode mode) {
    // The empty list for the other modes also tells load to leave out the step that raises the
    // dead.
    if (mode == GameMode::horror) return {Undead::zombie, Undead::zombie_woman};
    if (mode == GameMode::horror2) return {Undead::boss, Undead::driller, Undead::heavy, Undead::hunter};
    return {};
}

// Each undead body of the mode, with the undead counterparts of the soldiers' motions.
void raise_the_dead(const qv1::data::AssetManager& assets, GameMode mode, LoadedBodies& bodies) {
    for (const Undead kind : undead_of_mode(mode)) {
        const UndeadKind& row = undead_kind(kind);
        const std::string key = std::string("undead:") + row.model;
        // Two kinds may share a model, which is then built once.
        if (bodies.soldier_models.contains(key)) continue;
        std::string error;
        std::optional<qv::Model> model = qv::build_character(assets, row.model, &error);
        if (!model) {
            // A body that cannot be built is logged and passed over; the other kinds still come.
            eng::log_print(eng::LogLevel::warn, "Undead %s: %s", row.model, error.c_str());
            continue;
        }
        auto shared = std::make_shared<const qv::Model>(std::move(*model));
        for (const std::string& name : soldier_motion_names()) {
            const std::string undead = undead_motion_name(name);
            if (undead.empty()) continue;
            // The clip is filed under the living soldier's motion name joined to the undead body's
            // key, so the same motion name leads to the undead clip for this body. A motion
            // without a counterpart gets no entry.
            if (auto clip = qv::load_character_motion(assets, *shared, row.second_model, undead))
                bodies.motions[name + "|" + key] = std::make_shared<const qv::ModelAnimation>(std::move(*clip));
        }
        bodies.soldier_models[key] = std::move(shared);
    }
}

// Returns null when the piece cannot be read, after a warning, and the loading goes on without it.
std::shared_ptr<const qv::Model> load_piece(const qv1::data::AssetManager& assets, const char* path,
                                            const char* skeleton, const char* what) {
    std::string error;
    if (auto model = qv::load_weapon_model(assets, path, skeleton, &error))
        return std::make_shared<const qv::Model>(std::move(*model));
    eng::log_print(eng::LogLevel::warn, "%s: %s", what, error.c_str());
    return nullptr;
}

}  // namespace

// The thread works on this object's members, and destroying a std::thread that is still joinable
// ends the program, so it is joined first.
MatchLoader::~MatchLoader() {
    wait();
}

void MatchLoader::wait() {
    // False before start and after an earlier join, so wait can be called at any time and more
    // than once.
    if (thread_.joinable()) thread_.join();
}

// Copies the soldiers, the own soldier and the start record, so that the thread does not read a
// world that may change meanwhile. A thread from an earlier start must have been joined first,
// because assigning over a joinable std::thread ends the program.
void MatchLoader::start(const proto::MatchStart& start, const WorldState& world) {
    std::vector<WorldSoldier> soldiers;
    for (const auto& [id, soldier] : world.soldiers)
        soldiers.push_back(soldier);
    thread_ = std::thread(
        [this, record = start, soldiers = std::move(soldiers), own = world.own] { load(record, soldiers, own); });
}

// The first loader_share of the bar belongs to the thread and the rest to the upload. Were the
// share 0.8, a half-done load would show 0.4 and a half-done upload 0.9. After a failure the bar
// does not enter the upload's part.
float MatchLoader::shown_progress(bool ready) const {
    if (ready) return 1;
    if (!loader_done || load_failed) return loader_share * load_progress_;
    return loader_share + (1 - loader_share) * upload_progress_;
}

std::string MatchLoader::load_step() const {
    // The text is copied out under the lock, since the loader thread may replace it at any moment.
    std::lock_guard lock(load_mutex);
    return load_step_;
}

std::string MatchLoader::loading_picture() const {
    std::lock_guard lock(load_mutex);
    return load_image_;
}

void MatchLoader::set_step(float progress, std::string text) {
    {
        std::lock_guard lock(load_mutex);
        load_step_ = std::move(text);
    }
    load_progress_ = progress;
}

void MatchLoader::fail(std::string text) {
    set_step(1, std::move(text));
    // Set before loader_done: finish_loading goes on when it sees done without failed, and would
    // then reach for a result that was never handed over.
    load_failed = true;
    loader_done = true;
}

// Runs on the loader thread and gathers everything in `result`, which nobody else sees until the
// end. An unreadable map ends the loading; a missing cartridge, cannon or undead body is just
// logged.
void MatchLoader::load(const proto::MatchStart& start, const std::vector<WorldSoldier>& soldiers,
                       const OwnSoldier& own) {
    auto result = std::make_unique<LoadedMatch>();
    const std::string& map_name = start.settings.map;
    set_step(0.02f, "Reading " + maps_.map_title(map_name));
    std::string error;
    std::optional<qv::Map> map = qv::load_map(assets_, map_name, qv::MapParts{7}, &error);
    if (!map) {
        eng::log_print(eng::LogLevel::error, "Map %s: %s", map_name.c_str(), error.c_str());
        fail("The map could not be read: " + error);
        return;
    }
    result->level = std::make_unique<qv::Map>(std::move(*map));
    const qv::Map& level = *result->level;
    {
        // Published ahead of the rest, so that loading_picture can name the map's picture while
        // the loading goes on.
        std::lock_guard lock(load_mutex);
        load_image_ = level.load_image;
    }

    set_step(0.35f, "Building the collision");
    result->collision = std::make_unique<eng::CollisionWorld>();
    result->collision->build(level.collision_vertices, level.collision_indices, level.collision_surfaces);
    result->radar = build_radar_floorplan(level);
    result->sun_dir = level.sun_dir;
    result->sun_colour = level.sun_colour;
    result->ambient = level.ambient_colour;

    const bool night_room = start.settings.time_of_day == TimeOfDay::night;
    // The brightness is measured when exactly one of the two holds: a horror map by day or another
    // map at night. A horror map at night and another map by day skip it.
    if (is_horror_map(map_name) != night_room) {
        set_step(0.4f, "Setting the hour");
        result->baked_brightness = qv::lightmap_brightness(assets_, level);
    }

    set_step(0.5f, "Dressing the soldiers");
    std::vector<const WorldSoldier*> dressed;
    for (const WorldSoldier& soldier : soldiers)
        dressed.push_back(&soldier);
    result->bodies = load_bodies(assets_, dressed);

    set_step(weapons_step_start, "Checking the weapons");
    // The own loadout as it stands, then whatever else the soldiers hold first and second.
    std::vector<uint16_t> armed(own.loadout.begin(), own.loadout.end());
    // Adds a weapon unless it is listed already, so none is loaded twice and the own loadout stays
    // in front.
    const auto arm = [&armed](uint16_t weapon) {
        if (std::find(armed.begin(), armed.end(), weapon) == armed.end()) armed.push_back(weapon);
    };
    for (const proto::MatchSoldier& soldier : start.soldiers) {
        arm(soldier.loadout[0]);
        arm(soldier.loadout[1]);
    }
    // Sniper Mode hands a rifle to whoever brought none, and he must see it in his hands.
    if (start.settings.mode == GameMode::sniper) {
        if (const WeaponDef* rifle = weapon_by_name("psg1")) arm(rifle->id);
    }
    // Called back as the guns are read: the third of 12 puts the bar at 0.65 + 0.2 * 0.25 = 0.70.
    // The weapon may be null, and the text then names none.
    result->weapon_models = load_guns(assets_, armed, [this](size_t index, size_t count, const WeaponDef* weapon) {
        const float done = static_cast<float>(index) / static_cast<float>(count);
        set_step(weapons_step_start + weapons_step_share * done,
                 weapon ? "Checking the " + weapon->display_name : "Checking the weapons");
    });

    set_step(0.86f, "Arming the soldiers");
    std::vector<uint16_t> carried_weapons;
    for (const proto::MatchSoldier& soldier : start.soldiers)
        carried_weapons.insert(carried_weapons.end(), soldier.loadout.begin(), soldier.loadout.end());
    result->carried = load_carried(assets_, carried_weapons);
    // Slot 0 is the rifle case and slot 1 the shotgun shell, the order by which spawn_case
    // chooses. The loop runs over the slots, so each one needs a name here.
    const char* case_names[] = {"cartridge", "cartridge_sg"};
    for (size_t i = 0; i < result->cases.size(); ++i) {
        std::string case_error;
        if (auto model = qv::load_cartridge(assets_, case_names[i], &case_error)) {
            result->cases[i] = std::make_shared<const qv::Model>(std::move(*model));
        } else {
            eng::log_print(eng::LogLevel::warn, "Cartridge: %s", case_error.c_str());
        }
    }
    // The cannon models are read just for pirate mode on a map that has cannons; otherwise both
    // stay null.
    if (start.settings.mode == GameMode::pirate && !map_cannons(map_name).empty()) {
        result->cannon_model = load_piece(assets_, "weapon/qv_c_cannon_body", "weapon/qv_c_cannon_bone", "Cannon");
        result->cannon_ball = load_piece(assets_, "weapon/qv_a_cannon_bullet", "", "Cannon ball");
    }

    set_step(0.9f, "Teaching the soldiers to move");
    load_motions(assets_, result->bodies);
    if (!undead_of_mode(start.settings.mode).empty()) {
        set_step(0.92f, "Raising the dead");
        raise_the_dead(assets_, start.settings.mode, result->bodies);
    }

    set_step(0.95f, "Tuning the sounds");
    // A set keeps each weapon once, however many soldiers carry it; no_weapon marks an empty place
    // and is taken out before the sounds are prepared.
    std::set<uint16_t> weapons(own.loadout.begin(), own.loadout.end());
    for (const proto::MatchSoldier& soldier : start.soldiers)
        weapons.insert(soldier.loadout.begin(), soldier.loadout.end());
    weapons.erase(no_weapon);
    const std::vector<uint16_t> weapon_list(weapons.begin(), weapons.end());
    sounds_.prepare(level, weapon_list);

    {
        // The result must be in `loaded_` before loader_done is set below, because finish_loading
        // takes it as soon as it sees that flag.
        std::lock_guard lock(load_mutex);
        loaded_ = std::move(result);
        load_step_ = "Putting the textures on the card";
    }
    load_progress_ = 1;
    loader_done = true;
}

// The first call after the thread is done moves the result over and sets up the renderer. That
// call and the following ones upload a slice of the level each, and the one that completes it
// prepares the models and sets world.ready. Until then, and after a failure, it returns false.
bool MatchLoader::finish_loading(const Targets& targets) {
    WorldState& world = targets.world;
    MatchModels& models = targets.models;
    WorldRenderer& renderer = targets.renderer;
    if (world.ready) return true;
    if (!loader_done || load_failed) return false;
    if (!uploaded_) {
        // Set before the work, so that this block runs once: the result can be moved out of
        // `loaded_` a single time.
        uploaded_ = true;
        world.uploaded = true;
        // The thread sets loader_done as its last act, so this join hardly waits.
        wait();
        std::unique_ptr<LoadedMatch> loaded;
        {
            std::lock_guard lock(load_mutex);
            loaded = std::move(loaded_);
        }
        models.level = std::move(loaded->level);
        models.collision = std::move(loaded->collision);
        world.light.sun_dir = loaded->sun_dir;
        world.light.sun_colour = loaded->sun_colour;
        world.light.ambient = loaded->ambient;
        world.baked_brightness = loaded->baked_brightness;
        world.radar_image = std::move(loaded->radar.image);
        world.radar_origin = loaded->radar.origin;
        world.radar_size = loaded->radar.size;
        targets.bodies.loaded = std::move(loaded->bodies);
        // Indexing creates the gun's entry when there is none; its card side is filled in further
        // down, after the level is up.
        for (auto& [id, model] : loaded->weapon_models)
            targets.view.guns[id].model = std::move(model);
        models.carried.take(std::move(loaded->carried));
        models.case_models = std::move(loaded->cases);
        models.cannon_model = std::move(loaded->cannon_model);
        models.cannon_ball = std::move(loaded->cannon_ball);

        targets.renderer_ok = renderer.init(targets.device);
        if (!targets.renderer_ok) {
            set_step(1, renderer_failed_text);
            // Later calls now stop at the test on top, and the text set here stays as the load
            // step.
            load_failed = true;
            return false;
        }
        // The cache needs its device and assets before the flares and models further down load
        // their textures through it.
        renderer.textures.init(&targets.device, &assets_);
        renderer.begin_level_upload(*models.level, targets.level_draw);
        renderer.set_time_of_day(world.room.time_of_day, is_horror_map(world.room.map), world.baked_brightness);
        // Both may be lacking: the image store can be null, and a map can come without a radar
        // picture.
        if (targets.images && !world.radar_image.empty())
            world.radar_texture = targets.images->image_from_pixels("radar", world.radar_image);
    }
    // Works for about 12 ms and then hands control back, so a large level does not hold up one
    // frame for its whole upload.
    const bool uploaded = renderer.continue_level_upload(level_upload_budget_ms);
    upload_progress_ = renderer.level_upload_progress();
    if (!uploaded) return false;

    // Reached once, when the whole level is on the card; world.ready turns away the calls after
    // it.
    for (const char* name : flare_names) {
        models.effect_textures.push_back(
            renderer.textures.load(qv1::data::LibraryKind::weapon, std::nullopt, name, TextureCache::Variant::plain));
    }
    for (const auto& [key, model] : targets.bodies.loaded.soldier_models)
        models.gpu_models[key] = upload_model(targets.device, renderer.textures, *model);
    for (auto& [id, gun] : targets.view.guns) {
        // A gun already on the card is kept. Any other must have its model by now, since it is
        // read without a test.
        if (gun.gpu) continue;
        gun.gpu = upload_model(targets.device, renderer.textures, *gun.model);
        measure_gun(gun);
    }
    models.carried.start(assets_, targets.device, renderer.textures);
    models.carried.prepare_base_weapons();
    for (auto& [id, soldier] : world.soldiers) {
        // A key that is already set stays; an empty one is worked out from the force and the
        // parts. A soldier whose key was not among the loaded bodies, such as one who came after
        // the copies were taken, keeps the model he had.
        if (soldier.model_key.empty()) soldier.model_key = soldier_model_key(soldier.force, soldier.parts);
        if (const auto found = targets.bodies.loaded.soldier_models.find(soldier.model_key);
            found != targets.bodies.loaded.soldier_models.end())
            soldier.model = found->second;
    }
    // Set last, so that whoever sees it finds the models, textures and soldiers in place.
    world.ready = true;
    upload_progress_ = 1;
    eng::log_print(eng::LogLevel::info, "Match world ready: %s, %zu textures, %zu carried models",
                   world.room.map.c_str(), renderer.textures.size(), models.carried.prepared_count());
    return true;
}

}  // namespace brn
