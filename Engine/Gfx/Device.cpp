// What all back ends share: the state caches and the record of the current targets.
#include "Engine/Gfx/Device.h"

#include <algorithm>

#include "Engine/Core/Image.h"

namespace eng {
namespace {

// A game has a handful of states, so a walk beats a hash.
template <class Desc, class Make>
StateObject<Desc>* find_or_make(std::vector<std::unique_ptr<StateObject<Desc>>>& cache, const Desc& desc, Make make) {
    for (const auto& state : cache) {
        if (state->desc == desc) return state.get();
    }
    // The cache owns the state. When the vector grows it moves only the unique_ptrs, so pointers
    // handed out earlier stay good until release_states.
    return cache.emplace_back(make()).get();
}

// The texture must already belong to a shared_ptr, or shared_from_this throws.
std::shared_ptr<Texture> hold(const RenderTarget& target) {
    return target.texture ? target.texture->shared_from_this() : nullptr;
}

}  // namespace

const char* semantic_name(VertexSemantic semantic) {
    switch (semantic) {
        case VertexSemantic::normal: return "NORMAL";
        case VertexSemantic::texcoord: return "TEXCOORD";
        case VertexSemantic::color: return "COLOR";
        case VertexSemantic::blend_indices: return "BLENDINDICES";
        case VertexSemantic::blend_weight: return "BLENDWEIGHT";
        // Covers the position as well as any value without a case of its own.
        default: return "POSITION";
    }
}

Viewport viewport_of(const Texture& texture) {
    return {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}

std::shared_ptr<Program> Device::get_program(const ShaderSet& set, const char* vertex_entry, const char* pixel_entry,
                                             std::span<const VertexElement> layout, std::string* error) {
    for (const KeptProgram& kept : program_cache_) {
        // The set is matched by its address, so an equal set elsewhere counts as another program.
        // Layouts are compared element by element, and their order matters.
        if (kept.set == &set && kept.vertex_entry == vertex_entry && kept.pixel_entry == pixel_entry &&
            std::ranges::equal(kept.layout, layout)) {
            // Failures are kept too: asking again for a program that could not be made returns
            // null and the same message, without another attempt.
            if (error && !kept.program) *error = kept.error;
            return kept.program;
        }
    }
    KeptProgram& kept = program_cache_.emplace_back(
        KeptProgram{&set, vertex_entry, pixel_entry, {layout.begin(), layout.end()}, nullptr, {}});
    // The entry is already in the cache, so the error is written straight into it for later
    // callers.
    kept.program = create_program(set, vertex_entry, pixel_entry, layout, &kept.error);
    if (error && !kept.program) *error = kept.error;
    return kept.program;
}

BlendState* Device::get_blend(const BlendDesc& desc) {
    return find_or_make(blend_cache, desc, [&] { return make_blend(desc); });
}

RasterState* Device::get_raster(const RasterDesc& desc) {
    return find_or_make(raster_cache, desc, [&] { return make_raster(desc); });
}

DepthState* Device::get_depth(const DepthDesc& desc) {
    return find_or_make(depth_cache, desc, [&] { return make_depth(desc); });
}

Sampler* Device::get_sampler(const SamplerDesc& desc) {
    return find_or_make(sampler_cache, desc, [&] { return make_sampler(desc); });
}

void Device::set_render_target(Texture* colour, Texture* depth) {
    const RenderTarget target{colour};
    // Without a colour texture the span is empty, giving a count of 0 rather than one target with
    // a null texture.
    set_render_targets({&target, colour ? 1u : 0u}, {depth});
}

bool Device::is_current_target(const Texture* texture) const {
    // Unused slots of held_targets_ are null, so without the first test a null texture would count
    // as current.
    return texture && std::ranges::any_of(held_targets_, [&](const auto& held) { return held.get() == texture; });
}

void Device::store_options(int window_width, int window_height, const DeviceOptions& options) {
    vsync = options.vsync;
    // A window of 0 by 0 becomes 1 by 1, since textures made to its size cannot be empty.
    width = std::max(1, window_width);
    height = std::max(1, window_height);
}

void Device::store_targets(std::span<const RenderTarget> colour, const RenderTarget& depth) {
    // Built aside: the arguments may be the very fields that are written, and may hang on the old references.
    decltype(colour_targets) targets{};
    decltype(held_targets_) held;
    // Targets beyond max_colour_targets are dropped.
    colour_count = std::min(static_cast<int>(colour.size()), max_colour_targets);
    for (int i = 0; i < colour_count; ++i) {
        targets[i] = colour[i];
        held[i] = hold(colour[i]);
    }
    // The last slot is kept for the depth target; colours fill the array from the front, and the
    // slots between stay null.
    held.back() = hold(depth);
    colour_targets = targets;
    depth_target = depth;
    // The old references move into the local and are let go on return, when the fields already
    // name the new targets.
    held_targets_.swap(held);
}

// Ends every state pointer that the get functions have handed out. Programs are shared, so one
// that a caller still holds lives on.
void Device::release_states() {
    program_cache_.clear();
    blend_cache.clear();
    raster_cache.clear();
    depth_cache.clear();
    sampler_cache.clear();
}

TextureDesc Device::window_texture_desc(TextureFormat format) const {
    return {.format = format, .width = width, .height = height, .render_target = true};
}

Viewport Device::window_viewport() const {
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// Each row must hold at least the window's width in pixels. The pitch is signed, so a picture
// stored bottom row first can be read with top_row at its last row and a negative pitch.
Image Device::opaque_image(const uint8_t* top_row, ptrdiff_t row_pitch) const {
    constexpr size_t alpha_channel = 3;
    Image image = Image::blank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    for (uint32_t y = 0; y < image.height; ++y) {
        std::copy_n(top_row + y * row_pitch, image.width * Image::bytes_per_pixel, image.at(0, y));
    }
    // Starts at the first pixel's alpha and steps a whole pixel at a time, leaving the colours as
    // copied.
    for (size_t i = alpha_channel; i < image.pixels.size(); i += Image::bytes_per_pixel) {
        image.pixels[i] = 255;
    }
    return image;
}

// Copies the targets without taking references, so their textures must live until restore.
SavedTargets::SavedTargets(const Device& device)
    : colour_(device.colour_targets),
      count_(static_cast<size_t>(device.colour_count)),
      depth_(device.depth_target),
      viewport_(device.viewport) {}

void SavedTargets::restore(Device& device) const {
    device.set_render_targets({colour_.data(), count_}, depth_);
    // Comes last, so that the saved viewport stands whatever setting the targets does to it.
    device.set_viewport(viewport_);
}

}  // namespace eng
