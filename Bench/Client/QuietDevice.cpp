/*
 * Wraps a real device and, while quiet is set, holds back the frame's drawing, binding, buffer
 * writes and presenting, so that a caller can run its whole frame without that work reaching the
 * real device. Loud calls are forwarded, and the fields they may have changed are copied back,
 * since callers read them from this object. Objects are created on the real device in either mode,
 * because one made in a quiet frame may be drawn with in a loud one. State objects are wrapped in
 * stands, which must be unwrapped before the real device sees them. The quiet flag should change
 * only between frames, or a begin would go through without its end.
 */
#include "Bench/Client/QuietDevice.h"

#include <algorithm>

namespace bench {
namespace {

// Counts what was made, and keeps an eye on it; what has gone already is forgotten, so the list stays as long as
// what is alive.
template <class Object>
std::shared_ptr<Object> remember(std::vector<std::weak_ptr<Object>>& alive, size_t& made,
                                 std::shared_ptr<Object> object) {
    // A creation that failed is passed on as null and is not counted as made.
    if (!object) return object;
    ++made;
    // Sweeping only when the list is full keeps the cost of an insertion low on average. With 8
    // places and 5 expired entries, 3 stay, the capacity remains 8, and five more objects fit
    // before the next sweep. If none has expired, the push below grows the list.
    if (alive.size() == alive.capacity()) std::erase_if(alive, [](const auto& earlier) { return earlier.expired(); });
    alive.push_back(object);
    return object;
}

// Expired entries linger between sweeps, so the list's length can exceed the number alive and each
// entry has to be tested.
template <class Object>
MadeCount count(const std::vector<std::weak_ptr<Object>>& alive, size_t made) {
    return {made, static_cast<size_t>(std::ranges::count_if(alive, [](const auto& one) { return !one.expired(); }))};
}

// A state of ours stands for the real device's state of the same description.
template <class Desc>
struct Stand : eng::StateObject<Desc> {
    Stand(const Desc& desc, eng::StateObject<Desc>* real_state) : eng::StateObject<Desc>(desc), real(real_state) {}
    // Not owned: it is valid only as long as the real device keeps its state.
    eng::StateObject<Desc>* real;
};

// A stand-in for a state object that the real device keeps, counted among the states made.
template <class Desc>
std::unique_ptr<Stand<Desc>> counted_stand(size_t& made, const Desc& desc, eng::StateObject<Desc>* real_state) {
    ++made;
    return std::make_unique<Stand<Desc>>(desc, real_state);
}

// The cast is unchecked, so a state passed in must come from the make functions below, not
// straight from the real device. Null stays null.
template <class Desc>
eng::StateObject<Desc>* real_of(eng::StateObject<Desc>* state) {
    return state ? static_cast<Stand<Desc>*>(state)->real : nullptr;
}

}  // namespace

bool QuietDevice::init(eng::NativeWindow window, int window_width, int window_height,
                       const eng::DeviceOptions& options) {
    const bool started = real_->init(window, window_width, window_height, options);
    // These four are copied here and not in take_fields. For vsync that matters: afterwards the
    // value flows the other way, from this object to the real device in present.
    adapter_name = real_->adapter_name;
    vendor_id = real_->vendor_id;
    dedicated_memory = real_->dedicated_memory;
    vsync = real_->vsync;
    take_fields();
    return started;
}

void QuietDevice::shutdown() {
    // Our states stand for the real device's, which go with its shutdown.
    release_states();
    // Empties the target fields, so that they do not go on naming targets of a device that has
    // shut down.
    store_targets({}, {});
    if (real_) real_->shutdown();
}

bool QuietDevice::resize(int new_width, int new_height) {
    const bool resized = real_->resize(new_width, new_height);
    take_fields();
    return resized;
}

bool QuietDevice::attach_window(eng::NativeWindow window) {
    const bool attached = real_->attach_window(window);
    take_fields();
    return attached;
}

// Overwrites whatever quiet calls stored in these fields, so after a loud call that ends here they
// show the real device's state again.
void QuietDevice::take_fields() {
    width = real_->width;
    height = real_->height;
    lost = real_->lost;
    colour_targets = real_->colour_targets;
    colour_count = real_->colour_count;
    depth_target = real_->depth_target;
    viewport = real_->viewport;
    draw_calls = real_->draw_calls;
}

void QuietDevice::begin_frame(const float rgba[4]) {
    // The target and viewport are still set on this object, so code that reads them during a quiet
    // frame finds the back buffer, as it would after a real start. Nothing is cleared.
    if (quiet) {
        set_render_target(back_buffer());
        viewport = window_viewport();
        return;
    }
    real_->begin_frame(rgba);
    take_fields();
}

void QuietDevice::present() {
    if (quiet) return;
    // A change of vsync on this object takes effect here, at the next loud present.
    real_->vsync = vsync;
    real_->present();
    take_fields();
}

std::shared_ptr<eng::Texture> QuietDevice::create_texture(const eng::TextureDesc& desc,
                                                          std::span<const eng::SubresourceData> initial) {
    return remember(textures_, made_.textures.made, real_->create_texture(desc, initial));
}

std::shared_ptr<eng::Buffer> QuietDevice::create_buffer(eng::BufferKind buffer_kind, const void* data, size_t bytes,
                                                        bool dynamic) {
    return remember(buffers_, made_.buffers.made, real_->create_buffer(buffer_kind, data, bytes, dynamic));
}

std::shared_ptr<eng::Program> QuietDevice::create_program(const eng::ShaderSet& set, const char* vertex_entry,
                                                          const char* pixel_entry,
                                                          std::span<const eng::VertexElement> layout,
                                                          std::string* error) {
    return remember(programs_, made_.programs.made,
                    real_->create_program(set, vertex_entry, pixel_entry, layout, error));
}

// Stands are not tracked one by one, so states report the same number twice: 12 made gives 12
// alive, even after a shutdown has released them.
DeviceObjects QuietDevice::objects() const {
    return {.programs = count(programs_, made_.programs.made),
            .textures = count(textures_, made_.textures.made),
            .buffers = count(buffers_, made_.buffers.made),
            .states = {made_.states.made, made_.states.made}};
}

void QuietDevice::update_texture(eng::Texture* texture, const void* pixels, uint32_t row_pitch) {
    // A picture changes seldom and the next loud frame would not send it again.
    real_->update_texture(texture, pixels, row_pitch);
}

// Unlike a texture, a buffer written in a quiet frame keeps its earlier contents on the real
// device, so a loud frame has to write the data it draws from.
void QuietDevice::update_buffer(eng::Buffer* buffer, const void* data, size_t bytes) {
    if (!quiet) real_->update_buffer(buffer, data, bytes);
}

void QuietDevice::set_render_targets(std::span<const eng::RenderTarget> colour, const eng::RenderTarget& depth) {
    if (quiet) {
        store_targets(colour, depth);
        return;
    }
    real_->set_render_targets(colour, depth);
    take_fields();
}

void QuietDevice::set_viewport(const eng::Viewport& area) {
    if (quiet) {
        viewport = area;
        return;
    }
    real_->set_viewport(area);
    take_fields();
}

void QuietDevice::clear_color(const eng::RenderTarget& target, const float rgba[4]) {
    if (!quiet) real_->clear_color(target, rgba);
}

void QuietDevice::clear_depth(const eng::RenderTarget& target, float depth) {
    if (!quiet) real_->clear_depth(target, depth);
}

// A loud frame cannot rely on anything bound during a quiet one, as this and the bindings below
// are dropped then, not stored for later.
void QuietDevice::set_program(eng::Program* program) {
    if (!quiet) real_->set_program(program);
}

void QuietDevice::set_blend(eng::BlendState* state) {
    if (!quiet) real_->set_blend(real_of(state));
}

void QuietDevice::set_raster(eng::RasterState* state) {
    if (!quiet) real_->set_raster(real_of(state));
}

void QuietDevice::set_depth(eng::DepthState* state) {
    if (!quiet) real_->set_depth(real_of(state));
}

void QuietDevice::set_constant_buffer(int slot, eng::Buffer* buffer) {
    if (!quiet) real_->set_constant_buffer(slot, buffer);
}

void QuietDevice::set_texture(int slot, eng::Texture* texture) {
    if (!quiet) real_->set_texture(slot, texture);
}

void QuietDevice::set_sampler(int slot, eng::Sampler* sampler) {
    if (!quiet) real_->set_sampler(slot, real_of(sampler));
}

void QuietDevice::set_vertex_buffer(eng::Buffer* buffer, int stride) {
    if (!quiet) real_->set_vertex_buffer(buffer, stride);
}

void QuietDevice::set_index_buffer(eng::Buffer* buffer) {
    if (!quiet) real_->set_index_buffer(buffer);
}

// Quiet draws leave the counter alone: 40 loud draws take it from 500 to 540, and a quiet frame
// after them leaves it at 540. A caller taking the difference over a quiet frame gets 0.
void QuietDevice::draw(eng::Topology topology, uint32_t vertex_count, uint32_t first_vertex) {
    if (quiet) return;
    real_->draw(topology, vertex_count, first_vertex);
    draw_calls = real_->draw_calls;
}

void QuietDevice::draw_indexed(eng::Topology topology, uint32_t index_count, uint32_t first_index) {
    if (quiet) return;
    real_->draw_indexed(topology, index_count, first_index);
    draw_calls = real_->draw_calls;
}

void QuietDevice::resolve(eng::Texture* destination, eng::Texture* source) {
    if (quiet) return;
    real_->resolve(destination, source);
    take_fields();
}

void QuietDevice::prepare_sampling(eng::Texture* texture) {
    if (!quiet) real_->prepare_sampling(texture);
}

void QuietDevice::ui_new_frame() {
    if (!quiet) real_->ui_new_frame();
}

void QuietDevice::ui_render() {
    if (quiet) return;
    real_->ui_render();
    take_fields();
}

// The real device looks up or makes its own state first, whether quiet or not, so a state first
// asked for in a quiet frame is ready for a loud one. The caller owns just the stand.
std::unique_ptr<eng::BlendState> QuietDevice::make_blend(const eng::BlendDesc& desc) {
    return counted_stand(made_.states.made, desc, real_->get_blend(desc));
}

std::unique_ptr<eng::RasterState> QuietDevice::make_raster(const eng::RasterDesc& desc) {
    return counted_stand(made_.states.made, desc, real_->get_raster(desc));
}

std::unique_ptr<eng::DepthState> QuietDevice::make_depth(const eng::DepthDesc& desc) {
    return counted_stand(made_.states.made, desc, real_->get_depth(desc));
}

// Samplers are counted with the blend, raster and depth states, in one shared total.
std::unique_ptr<eng::Sampler> QuietDevice::make_sampler(const eng::SamplerDesc& desc) {
    return counted_stand(made_.states.made, desc, real_->get_sampler(desc));
}

}  // namespace bench
