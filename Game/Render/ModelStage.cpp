// Keeping the built soldiers, and framing, lighting and drawing one.
#include "Game/Render/ModelStage.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Game/Render/SoldierLoader.h"
#include "Game/Render/WorldRenderer.h"

namespace brn {
namespace {

// Turns a request for a soldier into a texture that the menus can show. A request is looked up by
// key in entries_, given to the loader's worker if it is new, and collected and uploaded by a
// later call once it is built; it is then drawn into a target kept for the force. find_ready comes
// before get_target, because starting the renderer also settles samples_, which the targets are
// made with. Once out_of_service_ is set, by stop() or by a renderer that would not start, it
// stays set and requests return an empty picture.
constexpr int view_width = 512;
constexpr int view_height = 768;
constexpr int portrait_width = 256;
constexpr int portrait_height = 384;
// The most that is asked for; ensure_renderer settles on what the device supports for both
// formats.
constexpr int wanted_samples = 4;

// Portraits are posed at this fixed moment, so a still does not depend on when it was first asked
// for.
constexpr double portrait_time = 0.6;
constexpr double framing_time = 1;  // the moment of the motion that the camera is fitted to
constexpr float stage_fov = 30;
constexpr float framing_margin = 1.08f;
// Added to the caller's angle, so an angle of 0 shows him turned by 208 degrees.
constexpr float resting_turn_degrees = 208;
constexpr float transparent_ground[] = {0, 0, 0, 0};
constexpr SceneLight stage_light{
    .sun_dir = {0.45f, -0.5f, -0.75f}, .sun_colour = {0.85f, 0.83f, 0.8f}, .ambient = {0.62f, 0.62f, 0.64f}};

// Starts from the bind pose, which is what remains without a motion. The test on the duration also
// keeps fmod from dividing by zero. With a duration of 2, a time of 7.5 samples the motion at 1.5.
std::vector<eng::Mat4> pose(const SoldierLoader::Soldier& soldier, double time) {
    std::vector<eng::Mat4> local, world, skin;
    soldier.model->bind_pose(local);
    if (soldier.motion && soldier.motion->duration > 0) {
        // Wrapped while still a double: a float loses the frames of a clock that has run for hours.
        const auto looped = static_cast<float>(std::fmod(time, soldier.motion->duration));
        soldier.model->sample_animation(*soldier.motion, looped, true, local);
    }
    soldier.model->compose_pose(local, world);
    soldier.model->skin_matrices(world, skin);
    return skin;
}

// Measures the skinned vertices at one fixed moment, so that the camera holds still while the
// motion plays.
eng::Box posed_bounds(const SoldierLoader::Soldier& soldier) {
    const std::vector<eng::Mat4> skin = pose(soldier, framing_time);
    eng::Box bounds;
    for (const qv::Model::Mesh& mesh : soldier.model->meshes) {
        for (const qv::Vertex& vertex : mesh.vertices) {
            bounds.add(qv::skinned_position(vertex, skin));
        }
    }
    return bounds;
}

// Far enough back that the box fits however it is turned.
Camera framing_camera(const eng::Box& bounds, float aspect) {
    Camera camera{.yaw = 180, .fov = stage_fov};
    const eng::Vec3 half = bounds.size() / 2;
    // Half the height the view must cover. Dividing the width by the aspect turns it into the
    // height that goes with it: at 512 x 768, a half width of 75 needs 112.5, which wins over a
    // half.y of 90 and becomes 121.5 with the margin.
    const float half_height = std::max(std::max(half.x, half.z) / aspect, half.y) * framing_margin;
    // The height has to fit at the front of the box, not at its centre, hence the added half
    // depth.
    const float distance = half.z + half_height / camera.vertical_tangent();
    camera.eye = bounds.centre() + eng::Vec3{0, 0, distance};
    // Both planes scale with the distance: at 400 they lie at 20 and 1600. Closer than 20, the
    // near plane stays at 1.
    camera.near_plane = std::max(1.0f, 0.05f * distance);
    camera.far_plane = 4 * distance;
    camera.update(aspect);
    return camera;
}

}  // namespace

// A soldier taken from the loader. One that could not be built is kept as well, so that he is not
// requested again at each call.
struct ModelStage::Entry {
    SoldierLoader::Soldier soldier;
    std::unique_ptr<GpuModel> gpu_model;
    eng::Box bounds;
    // Asked for with parts; evict drops no others.
    bool dressed = false;
    double last_use = 0;

    // Without a model the box never gets a point and gpu_model stays null. render_entry
    // dereferences gpu_model, so find_ready tests this before it hands an entry out.
    bool failed() const { return !bounds.valid(); }
};

struct ModelStage::Target {
    std::shared_ptr<eng::Texture> shown;
    std::shared_ptr<eng::Texture> colour;  // what is drawn to: `shown` itself without multisampling
    std::shared_ptr<eng::Texture> depth;
    // Read for portraits only. A target that is made anew starts at false, so its portrait is
    // drawn again.
    bool drawn = false;

    StagePicture picture() const {
        return {shown->ui_handle(), static_cast<float>(shown->width()), static_cast<float>(shown->height())};
    }
};

// The loader starts its thread here, so the assets must outlive the worker.
ModelStage::ModelStage(eng::Device& device, const qv1::data::AssetManager& assets, std::function<double()> clock,
                       std::string pose)
    : device_(device),
      assets_(assets),
      clock_(std::move(clock)),
      loader_(std::make_unique<SoldierLoader>(assets, std::move(pose))) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
ModelStage::~ModelStage() = default;

// There is one target a force, so a second call for the same force draws over the first one's
// picture, even with other parts. The bare force also stands in when the dressed soldier failed.
StagePicture ModelStage::soldier_view(uint8_t force, float angle_degrees, std::span<const uint16_t> parts) {
    const Entry* entry = find_ready(force, parts);
    if (!entry && !parts.empty()) entry = find_ready(force, {});
    Target* target = entry ? get_target(views_, force, view_width, view_height) : nullptr;
    if (!target) return {};
    render_entry(*entry, *target, angle_degrees, clock_());
    return target->picture();
}

StagePicture ModelStage::soldier_portrait(uint8_t force) {
    const Entry* entry = find_ready(force, {});
    Target* target = entry ? get_target(portraits_, force, portrait_width, portrait_height) : nullptr;
    if (!target) return {};
    if (!target->drawn) render_entry(*entry, *target, 0, portrait_time);
    return target->picture();
}

// Only looks, and requests nothing. The slot is filled by find_ready, so this stays true after the
// worker has finished until a picture is next asked for.
bool ModelStage::is_loading(uint8_t force, std::span<const uint16_t> parts) const {
    const auto place = entries_.find(make_key(force, parts));
    return place == entries_.end() || !place->second;
}

void ModelStage::stop() {
    // Set first: find_ready then turns requests away, and none reaches a loader whose worker has
    // ended.
    out_of_service_ = true;
    loader_->stop();
    entries_.clear();
    views_.clear();
    portraits_.clear();
    renderer_.reset();
}

// Sorts a copy, so the caller's order is left alone. Duplicates count: 17 twice gives another key
// than 17 once.
std::string ModelStage::make_key(uint8_t force, std::span<const uint16_t> parts) {
    std::vector<uint16_t> sorted(parts.begin(), parts.end());
    std::ranges::sort(sorted);
    std::string key = std::to_string(force);
    for (const uint16_t part : sorted) {
        key += "," + std::to_string(part);
    }
    return key;
}

bool ModelStage::ensure_renderer() {
    // A renderer that failed to start is still held in renderer_, so the flag gives the answer and
    // not the pointer.
    if (renderer_ || out_of_service_) return !out_of_service_;
    renderer_ = std::make_unique<WorldRenderer>();
    if (!renderer_->init(device_)) {
        eng::log_print(eng::LogLevel::warn, "Model stage: the renderer could not start; the menus show no soldiers");
        out_of_service_ = true;
        return false;
    }
    renderer_->textures.init(&device_, &assets_);
    // Colour and depth are bound together and need the same sample count, so the smaller one
    // serves for both: 4 and 2 give 2.
    samples_ = std::min(device_.supported_samples(eng::TextureFormat::d32f, wanted_samples),
                        device_.supported_samples(eng::TextureFormat::rgba8, wanted_samples));
    return true;
}

// Asks the worker for the soldier the first time, and uploads him once he is built.
ModelStage::Entry* ModelStage::find_ready(uint8_t force, std::span<const uint16_t> parts) {
    if (!ensure_renderer()) return nullptr;
    const std::string key = make_key(force, parts);
    const auto [place, is_new] = entries_.try_emplace(key);
    // The null slot marks the request as made, so later calls do not queue it twice.
    if (is_new) loader_->request({key, force, {parts.begin(), parts.end()}});

    std::unique_ptr<Entry>& entry = place->second;
    if (!entry) {
        // The loader gives a result out once, so it is stored at once, with or without a model.
        auto soldier = loader_->take(key);
        if (!soldier) return nullptr;
        entry = std::make_unique<Entry>(Entry{.soldier = std::move(*soldier), .dressed = !parts.empty()});
        if (entry->soldier.model) {
            entry->gpu_model = upload_model(device_, renderer_->textures, *entry->soldier.model);
            entry->bounds = posed_bounds(entry->soldier);
        }
        // The new entry's last_use is still 0, which would make a dressed one the oldest; passing
        // its key keeps it.
        evict(key);
    }
    entry->last_use = clock_();
    return entry->failed() ? nullptr : entry.get();
}

// Bare forces always stay: the portraits need them, and they stand in while parts load.
void ModelStage::evict(const std::string& keep) {
    size_t built = 0;
    auto oldest = entries_.end();
    for (auto place = entries_.begin(); place != entries_.end(); ++place) {
        const Entry* entry = place->second.get();
        // A slot that the worker still has is neither counted nor dropped.
        if (!entry) continue;
        ++built;
        if (!entry->dressed || place->first == keep) continue;
        if (oldest == entries_.end() || entry->last_use < oldest->second->last_use) oldest = place;
    }
    // Entries are built one a call, so dropping one is enough. With 33 built, the dressed one
    // unused for longest goes; if there is no other dressed one, the map grows past the limit.
    if (built > max_entries && oldest != entries_.end()) entries_.erase(oldest);
}

ModelStage::Target* ModelStage::get_target(Targets& targets, uint8_t force, int width, int height) {
    std::unique_ptr<Target>& target = targets[force];
    // A target that the card refused is asked for again at the next request.
    if (!target || !target->shown || !target->colour || !target->depth) {
        const auto make = [&](eng::TextureFormat format, int samples) {
            return device_.create_texture(
                {.format = format, .width = width, .height = height, .samples = samples, .render_target = true});
        };
        target = std::make_unique<Target>();
        target->shown = make(eng::TextureFormat::rgba8, 1);
        // Sharing one texture here is what tells render_entry that there is nothing to resolve.
        target->colour = samples_ > 1 ? make(eng::TextureFormat::rgba8, samples_) : target->shown;
        target->depth = make(eng::TextureFormat::d32f, samples_);
    }
    return target->shown && target->colour && target->depth ? target.get() : nullptr;
}

void ModelStage::render_entry(const Entry& entry, Target& target, float angle_degrees, double time) {
    const eng::SavedTargets saved(device_);
    const eng::Viewport area = viewport_of(*target.colour);
    device_.set_render_target(target.colour.get(), target.depth.get());
    device_.set_viewport(area);
    device_.clear_color({target.colour.get()}, transparent_ground);
    device_.clear_depth({target.depth.get()}, 1);

    const eng::Vec3 pivot = flat(entry.bounds.centre());
    const eng::Mat4 turn = eng::Mat4::rotation_y(eng::radians(angle_degrees + resting_turn_degrees));
    renderer_->begin_scene(framing_camera(entry.bounds, area.width / area.height), stage_light, time);
    // The matrices apply from left to right: the pivot goes to the origin, he is turned, and he is
    // moved back. He so turns on the spot and stays inside the framing, even if his box is not
    // centred on the model's origin.
    renderer_->draw_model(*entry.gpu_model, eng::Mat4::translation(-pivot) * turn * eng::Mat4::translation(pivot),
                          pose(entry.soldier, time));

    // The textures must be unbound as targets before they are resolved and sampled.
    device_.set_render_targets({});
    if (target.colour != target.shown) device_.resolve(target.shown.get(), target.colour.get());
    device_.prepare_sampling(target.shown.get());
    saved.restore(device_);
    target.drawn = true;
}

}  // namespace brn
