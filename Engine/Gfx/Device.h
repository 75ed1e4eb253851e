// The one drawing interface of the program, over Direct3D 12, Direct3D 11 or OpenGL ES.
//
// It is immediate: choose targets and a viewport, bind a program, states, buffers and textures, then draw. Every back
// end follows Direct3D's conventions: the origin is the top left corner, and depth runs from 0 to 1.
//
// A device is used from one thread, and what it makes belongs to it alone. A texture, buffer or program stays alive
// while it is bound, and may outlive the device, though it is then of no use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Gfx/DeviceKind.h"
#include "Engine/Gfx/ShaderSet.h"
#include "Engine/Gfx/States.h"
#include "Engine/Gfx/Texture.h"

namespace eng {

struct Image;

// The HWND on Windows; on Linux the X11 window id, cast to a pointer.
using NativeWindow = void*;

// The slots that every back end has. Direct3D 11 also takes any other slot it has, and OpenGL ES 16 of each kind.
constexpr int max_colour_targets = 4;
constexpr int texture_slots = 16;
constexpr int sampler_slots = 8;
constexpr int constant_buffer_slots = 4;

struct DeviceOptions {
    bool vsync = true;
    bool debug = false;                   // the API's debug layer, whose messages go to the log
    bool warp = false;                    // Direct3D's software rasteriser
    const char* angle_backend = nullptr;  // "d3d11" or "vulkan"; anything else is ANGLE's OpenGL renderer
};

enum class BufferKind : uint8_t { vertex, index, constant };  // indices have 32 bits

class Buffer : public std::enable_shared_from_this<Buffer> {
public:
    Buffer(BufferKind buffer_kind, size_t bytes) : kind(buffer_kind), size(bytes) {}
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    virtual ~Buffer() = default;

    const BufferKind kind;
    const size_t size;
};

enum class VertexSemantic : uint8_t { position, normal, texcoord, color, blend_indices, blend_weight };
enum class VertexFormat : uint8_t { float2, float3, float4, unorm8x4, uint8x4 };

// "POSITION", "NORMAL" and so on, as HLSL spells them.
const char* semantic_name(VertexSemantic semantic);

struct VertexElement {
    VertexSemantic semantic;
    VertexFormat format;
    uint32_t offset;
    uint8_t index = 0;  // the 1 of TEXCOORD1

    bool operator==(const VertexElement&) const = default;
};

// A vertex shader, a pixel shader and a vertex layout.
class Program : public std::enable_shared_from_this<Program> {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    virtual ~Program() = default;
};

struct RenderTarget {
    Texture* texture = nullptr;
    int layer = 0;  // of an array, or the face of a cube

    bool operator==(const RenderTarget&) const = default;
};

struct Viewport {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Viewport&) const = default;
};

// The viewport that covers all of a texture.
Viewport viewport_of(const Texture& texture);

enum class Topology : uint8_t { triangles, triangle_strip, lines };

// Timestamps taken on the card within one frame.
class TimerFrame {
public:
    virtual ~TimerFrame() = default;
    virtual void begin() = 0;
    virtual void mark(int index) = 0;
    virtual void end() = 0;
    // The milliseconds from mark 0 to each mark. Never waits: false until the card has delivered them.
    virtual bool read(double* ms, int count, bool* reliable) = 0;
};

class Device {
public:
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    virtual ~Device() = default;

    virtual DeviceKind kind() const = 0;

    // Life and the window.

    // False, with the reason in the log, when this back end cannot start; the device is then only good to destroy.
    virtual bool init(NativeWindow window, int width, int height, const DeviceOptions& options) = 0;
    // Also run by the destructor; harmless at any time.
    virtual void shutdown() = 0;
    // False, with the device as it was, for an empty size or when the back buffers cannot be made.
    virtual bool resize(int width, int height) = 0;
    // Only OpenGL ES can move to another window, or go without one.
    virtual bool attach_window(NativeWindow window) { return window != nullptr; }
    virtual void detach_window() {}

    // Frames.

    // Targets the whole window and clears it. On OpenGL ES the window has no depth buffer.
    virtual void begin_frame(const float rgba[4]) = 0;
    virtual void present() = 0;
    // What has been drawn so far this frame, top row first and opaque.
    virtual bool read_back_buffer(Image& image) = 0;
    virtual Texture* back_buffer() = 0;
    virtual Texture* depth_buffer() = 0;

    // Resources; the pointer is empty on failure.

    // `initial` is empty, or holds every mip of the first layer, then of the second, and so on.
    virtual std::shared_ptr<Texture> create_texture(const TextureDesc& desc,
                                                    std::span<const SubresourceData> initial = {}) = 0;
    virtual void update_texture(Texture* texture, const void* pixels, uint32_t row_pitch) = 0;
    // Only a dynamic buffer can be updated on every back end.
    virtual std::shared_ptr<Buffer> create_buffer(BufferKind kind, const void* data, size_t bytes, bool dynamic) = 0;
    // Draws already issued keep the old contents. What lies past `bytes` is undefined afterwards.
    virtual void update_buffer(Buffer* buffer, const void* data, size_t bytes) = 0;
    virtual std::shared_ptr<Program> create_program(const ShaderSet& set, const char* vertex_entry,
                                                    const char* pixel_entry, std::span<const VertexElement> layout,
                                                    std::string* error = nullptr) = 0;
    // The largest sample count that works, found by halving `wanted`.
    virtual int supported_samples(TextureFormat format, int wanted) = 0;

    // A program of a static shader set, made on first use and kept until the shutdown, as the states are, so that a
    // match that begins links nothing again, and the driver compiles nothing again for it. A program that failed is
    // not tried again: it is empty, with the same reason in `error`.
    std::shared_ptr<Program> get_program(const ShaderSet& set, const char* vertex_entry, const char* pixel_entry,
                                         std::span<const VertexElement> layout, std::string* error = nullptr);

    // States, made on first use and valid until the shutdown.

    BlendState* get_blend(const BlendDesc& desc);
    RasterState* get_raster(const RasterDesc& desc);
    DepthState* get_depth(const DepthDesc& desc);
    Sampler* get_sampler(const SamplerDesc& desc);

    // Drawing. A draw needs a program and all three of the blend, raster and depth states.

    // Textures that become targets stop being bound for sampling. The viewport stays as it was.
    virtual void set_render_targets(std::span<const RenderTarget> colour, const RenderTarget& depth = {}) = 0;
    void set_render_target(Texture* colour, Texture* depth = nullptr);
    virtual void set_viewport(const Viewport& area) = 0;
    // The whole of that layer, whether or not it is a current target.
    virtual void clear_color(const RenderTarget& target, const float rgba[4]) = 0;
    virtual void clear_depth(const RenderTarget& target, float depth) = 0;

    virtual void set_program(Program* program) = 0;
    virtual void set_blend(BlendState* state) = 0;
    virtual void set_raster(RasterState* state) = 0;
    virtual void set_depth(DepthState* state) = 0;
    virtual void set_constant_buffer(int slot, Buffer* buffer) = 0;  // both stages
    virtual void set_texture(int slot, Texture* texture) = 0;        // pixel stage; a current target binds nothing
    virtual void set_sampler(int slot, Sampler* sampler) = 0;
    virtual void set_vertex_buffer(Buffer* buffer, int stride) = 0;
    virtual void set_index_buffer(Buffer* buffer) = 0;
    virtual void draw(Topology topology, uint32_t vertex_count, uint32_t first_vertex = 0) = 0;
    virtual void draw_indexed(Topology topology, uint32_t index_count, uint32_t first_index = 0) = 0;

    // Averages a multisampled texture into a plain one of its format and size. Choose targets again afterwards.
    virtual void resolve(Texture* destination, Texture* source) = 0;
    // Call between rendering into a texture and showing it in the UI.
    virtual void prepare_sampling(Texture*) {}

    // Dear ImGui's renderer. Its context must exist from ui_init until after ui_shutdown.

    virtual bool ui_init() = 0;
    virtual void ui_shutdown() = 0;
    virtual void ui_new_frame() = 0;
    // Draws ImGui::GetDrawData() into the window. Choose targets and bind everything again afterwards.
    virtual void ui_render() = 0;

    // Measuring; OpenGL ES has neither.

    virtual std::unique_ptr<TimerFrame> create_timer(int /*marks*/) { return nullptr; }
    virtual bool video_memory(uint64_t* /*usage*/, uint64_t* /*budget*/) { return false; }

    bool is_current_target(const Texture* texture) const;

    // Written by the back end, but for vsync, which the owner may change between frames.
    int width = 0;
    int height = 0;
    bool vsync = true;
    bool lost = false;  // the card or its driver is gone, for good
    uint32_t vendor_id = 0;
    std::string adapter_name;
    uint64_t dedicated_memory = 0;
    std::array<RenderTarget, max_colour_targets> colour_targets{};
    int colour_count = 0;
    RenderTarget depth_target;
    Viewport viewport;
    uint64_t draw_calls = 0;  // since init, without the UI's

protected:
    virtual std::unique_ptr<BlendState> make_blend(const BlendDesc& desc) = 0;
    virtual std::unique_ptr<RasterState> make_raster(const RasterDesc& desc) = 0;
    virtual std::unique_ptr<DepthState> make_depth(const DepthDesc& desc) = 0;
    virtual std::unique_ptr<Sampler> make_sampler(const SamplerDesc& desc) = 0;

    void store_options(int window_width, int window_height, const DeviceOptions& options);
    void store_targets(std::span<const RenderTarget> colour, const RenderTarget& depth);
    void release_states();
    TextureDesc window_texture_desc(TextureFormat format) const;
    Viewport window_viewport() const;
    // A picture of the window's size from rows of RGBA pixels, with every alpha made 255.
    Image opaque_image(const uint8_t* top_row, ptrdiff_t row_pitch) const;

private:
    struct KeptProgram {
        const ShaderSet* set;
        std::string vertex_entry, pixel_entry;
        std::vector<VertexElement> layout;
        std::shared_ptr<Program> program;
        std::string error;  // why there is none
    };

    std::vector<KeptProgram> program_cache_;
    std::vector<std::unique_ptr<BlendState>> blend_cache;
    std::vector<std::unique_ptr<RasterState>> raster_cache;
    std::vector<std::unique_ptr<DepthState>> depth_cache;
    std::vector<std::unique_ptr<Sampler>> sampler_cache;
    std::array<std::shared_ptr<Texture>, max_colour_targets + 1> held_targets_;
};

// A device's targets and viewport, to be put back after drawing somewhere else.
class SavedTargets {
public:
    SavedTargets() = default;
    explicit SavedTargets(const Device& device);
    void restore(Device& device) const;

private:
    std::array<RenderTarget, max_colour_targets> colour_{};
    size_t count_ = 0;
    RenderTarget depth_;
    Viewport viewport_;
};

// A device that is not yet initialised. Automatic is Direct3D 12 where the card has it, else Direct3D 11.
// Linux has only OpenGL ES, and gives that for every kind.
std::unique_ptr<Device> create_device(DeviceKind kind);

// Whether this build has that back end at all.
bool has_back_end(DeviceKind kind);

}  // namespace eng
