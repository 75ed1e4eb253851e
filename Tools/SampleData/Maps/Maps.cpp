// Runs the maps through building, painting, baking and writing.
#include "Tools/SampleData/Maps/Maps.h"

#include <set>

#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Parallel.h"
#include "Tools/SampleData/Maps/Export.h"
#include "Tools/SampleData/Maps/Light/Baker.h"
#include "Tools/SampleData/Maps/Light/Photograph.h"
#include "Tools/SampleData/Maps/Places/Places.h"
#include "Tools/SampleData/Maps/Scene/Objectives.h"

namespace sample {
namespace maps {
namespace {

// Turns plans into finished maps: scenes are built first, then the textures of the whole set are
// painted together, and what maps have in common is exported once. After that each map is baked,
// photographed and written on its own, and leaves its names and card in a MadeMap. The lobby's
// list comes last because it needs those names and cards. Parallel jobs add to the same Collector,
// so its methods must stand being called at once.
constexpr int loading_width = 960;
constexpr int loading_height = 540;
// The card is as high as half the loading picture, 540 / 2 = 270, so card_of has to cut the sides
// only. Change the two sizes together.
constexpr int card_width = 360;
constexpr int card_height = 270;

// The middle of the loading picture, for the lobby.
eng::Image card_of(const eng::Image& loading) {
    const eng::Image half = halved(loading);
    // Half the picture is 480 wide, so 60 hang over on each side; the negative inset widens the
    // target to match, and the canvas crops it without scaling.
    const float overhang = (half.width - card_width) / 2.0f;
    Canvas canvas(card_width, card_height);
    canvas.draw(half, canvas.bounds().inset(-overhang, 0));
    return canvas.image();
}

// Bakes before it photographs, as the picture is lit by the lightmap. The card goes back through
// `card` because random_card needs it later.
void light_and_export(const Scene& scene, const Swatches& swatches, Collector& files, eng::Image& card) {
    const SceneRays rays(scene, swatches);
    const Lightmap lightmap = bake(scene, rays);
    export_map(scene, lightmap, files);

    const eng::Image loading = photograph(scene, rays, lightmap, scene.viewpoint, loading_width, loading_height);
    card = card_of(loading);
    files.add(LibraryKind::menu, "load/" + loading_picture_name(scene), encode_jpeg(loading));
    files.add(LibraryKind::lobby, lobby_picture_name(scene), encode_jpeg(card));
}

// Tells weathers and models apart by address, so one that several maps point to is exported once.
void export_shared(const std::vector<Scene>& scenes, const Swatches& swatches, Collector& files) {
    std::set<const Weather*> weathers;
    std::set<const ObjectModel*> models;
    for (const Scene& scene : scenes) {
        weathers.insert(scene.weather);
        for (const Placement& object : scene.objects) {
            if (models.insert(object.model).second) export_object(*object.model, files);
        }
    }
    std::vector<std::function<void()>> jobs;
    for (const Weather* weather : weathers) {
        // Captures the pointer by value, since the loop variable is gone when the job runs.
        jobs.push_back([&files, weather] { export_sky(*weather, files); });
    }
    for (const auto& entry : swatches) {
        // Here a reference will do: `entry` names an element of `swatches`, which outlives the
        // jobs.
        jobs.push_back([&] { export_texture(*entry.first, entry.second, files); });
    }
    parallel_for_each(jobs, [](const auto& job) { job(); });
}

// Four maps behind a caption, for the choices that leave the map to chance.
eng::Image random_card(const std::vector<MadeMap>& made, size_t first, std::string_view caption, Colour accent) {
    Canvas canvas(card_width, card_height);
    const Point middle = canvas.bounds().centre();
    for (int index = 0; index < 4; ++index) {
        const Rect quarter = Rect{0, 0, middle.x, middle.y}.moved({middle.x * (index % 2), middle.y * (index / 2)});
        // Wraps round when there are too few maps: with six, a `first` of 4 shows 4, 5, 0 and 1.
        // `made` must not be empty, or the remainder divides by zero.
        canvas.draw(halved(made[(first + index) % made.size()].card), quarter);
    }
    canvas.fill(canvas.bounds(), black.with_alpha(0.3f));
    const Rect band{0, middle.y - 32, card_width, middle.y + 32};
    canvas.fill(band, black.with_alpha(0.75f));
    // Pushes the frame's upright sides off the canvas, which leaves a line above and one below the
    // band.
    canvas.fill(Shape::frame(band.inset(-4, 0), 3), accent);
    canvas.fill(lettering(caption, middle, {.height = 28, .face = Typeface::display, .tracking = 3}), accent);
    return canvas.image();
}

void list_in_lobby(const std::vector<MadeMap>& made, Collector& files) {
    constexpr LibraryKind lobby = LibraryKind::lobby;
    std::vector<qv::MapName> rows;
    for (const MadeMap& map : made) {
        rows.push_back(map.names);
    }
    // The choices that leave the map to chance have rows of their own, so that the lobby shows them by a title.
    rows.push_back({.name = "allrandom",
                    .title = "All Random",
                    .mission = "Any map, drawn when the match starts.",
                    .attack = "The drawn map's mission, told when the match starts.",
                    .defend = "The drawn map's mission, told when the match starts."});
    rows.push_back({.name = "hotrandom",
                    .title = "Hot Random",
                    .mission = "One of the busiest maps, drawn when the match starts.",
                    .attack = "The drawn map's mission, told when the match starts.",
                    .defend = "The drawn map's mission, told when the match starts."});
    // Ids count from 1 in the order of the rows, so ten maps would put All Random at 11 and Hot
    // Random at 12.
    for (size_t index = 0; index < rows.size(); ++index) {
        rows[index].id = static_cast<int>(index + 1);
    }
    files.add_text(lobby, qv::map_names_file, qv::write_map_names(rows));
    files.add(lobby, "qv_m_hotrandom.jpg", encode_jpeg(random_card(made, 0, "HOT RANDOM", rgb(0xFFA040))));
    files.add(lobby, "qv_m_allrandom.jpg", encode_jpeg(random_card(made, 4, "ALL RANDOM", white)));
}

}  // namespace

Scene build_scene(Plan plan) {
    Scene scene;
    plan(scene);
    scene.finish();
    settle_spawns(scene);
    return scene;
}

std::vector<MadeMap> make_maps(std::span<const Plan> plans, Collector& files) {
    // Has its full size before the threads start, so that each writes a slot of its own and the
    // order of the plans is kept.
    std::vector<Scene> scenes(plans.size());
    parallel_for(plans.size(), [&](size_t index) { scenes[index] = build_scene(plans[index]); });

    std::vector<const Texture*> textures;
    for (const Scene& scene : scenes) {
        std::ranges::copy(scene.textures(), std::back_inserter(textures));
    }
    const Swatches swatches = paint_textures(textures);
    export_shared(scenes, swatches, files);

    std::vector<MadeMap> made(scenes.size());
    parallel_for(scenes.size(), [&](size_t index) {
        made[index].names = scenes[index].names;
        light_and_export(scenes[index], swatches, files, made[index].card);
    });
    return made;
}

// Renames the scene after building, since a plan may set names of its own, and before the export,
// which takes the pictures' names from the scene.
MadeMap make_map_named(Plan plan, const qv::MapName& names, std::string_view picture_name, Collector& files) {
    Scene scene = build_scene(plan);
    scene.names = names;
    scene.picture_name = picture_name;
    const std::vector<const Texture*> textures = scene.textures();
    MadeMap made{.names = names};
    // The temporary swatches live until this call returns, which is as long as the rays inside it
    // need them.
    light_and_export(scene, paint_textures({textures.begin(), textures.end()}), files, made.card);
    return made;
}

}  // namespace maps

void generate_maps(Collector& files) {
    maps::list_in_lobby(maps::make_maps(maps::all_places, files), files);
}

}  // namespace sample
