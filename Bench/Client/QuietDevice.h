// A device that hands every call to a real one, or, while quiet, drops the calls that reach the graphics driver:
// drawing, clearing, uploads and presenting. The game's own work for a frame is then what remains on its thread.
// Resources are still made while quiet, since the game keeps them.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Gfx/Device.h"

namespace bench {

// What a device has made of one kind: how many since it started, and how many of those are still alive.
struct MadeCount {
    size_t made = 0;
    size_t alive = 0;
};

// The objects a device has made, by kind.
struct DeviceObjects {
    MadeCount programs, textures, buffers, states;
};

class QuietDevice final : public eng::Device {
public:
    explicit QuietDevice(std::unique_ptr<eng::Device> real) : real_(std::move(real)) {}
    ~QuietDevice() override { shutdown(); }

    bool quiet = false;

    eng::DeviceKind kind() const override { return real_->kind(); }
    bool init(eng::NativeWindow window, int width, int height, const eng::DeviceOptions& options) override;
    void shutdown() override;
    bool resize(int new_width, int new_height) override;
    bool attach_window(eng::NativeWindow window) override;
    void detach_window() override { real_->detach_window(); }

    void begin_frame(const float rgba[4]) override;
    void present() override;
    bool read_back_buffer(eng::Image& image) override { return real_->read_back_buffer(image); }
    eng::Texture* back_buffer() override { return real_->back_buffer(); }
    eng::Texture* depth_buffer() override { return real_->depth_buffer(); }

    std::shared_ptr<eng::Texture> create_texture(const eng::TextureDesc& desc,
                                                 std::span<const eng::SubresourceData> initial) override;
    void update_texture(eng::Texture* texture, const void* pixels, uint32_t row_pitch) override;
    std::shared_ptr<eng::Buffer> create_buffer(eng::BufferKind buffer_kind, const void* data, size_t bytes,
                                               bool dynamic) override;
    void update_buffer(eng::Buffer* buffer, const void* data, size_t bytes) override;
    std::shared_ptr<eng::Program> create_program(const eng::ShaderSet& set, const char* vertex_entry,
                                                 const char* pixel_entry, std::span<const eng::VertexElement> layout,
                                                 std::string* error) override;
    int supported_samples(eng::TextureFormat format, int wanted) override {
        return real_->supported_samples(format, wanted);
    }

    void set_render_targets(std::span<const eng::RenderTarget> colour, const eng::RenderTarget& depth) override;
    void set_viewport(const eng::Viewport& area) override;
    void clear_color(const eng::RenderTarget& target, const float rgba[4]) override;
    void clear_depth(const eng::RenderTarget& target, float depth) override;

    void set_program(eng::Program* program) override;
    void set_blend(eng::BlendState* state) override;
    void set_raster(eng::RasterState* state) override;
    void set_depth(eng::DepthState* state) override;
    void set_constant_buffer(int slot, eng::Buffer* buffer) override;
    void set_texture(int slot, eng::Texture* texture) override;
    void set_sampler(int slot, eng::Sampler* sampler) override;
    void set_vertex_buffer(eng::Buffer* buffer, int stride) override;
    void set_index_buffer(eng::Buffer* buffer) override;
    void draw(eng::Topology topology, uint32_t vertex_count, uint32_t first_vertex) override;
    void draw_indexed(eng::Topology topology, uint32_t index_count, uint32_t first_index) override;
    void resolve(eng::Texture* destination, eng::Texture* source) override;
    void prepare_sampling(eng::Texture* texture) override;

    bool ui_init() override { return real_->ui_init(); }
    void ui_shutdown() override { real_->ui_shutdown(); }
    void ui_new_frame() override;
    void ui_render() override;

    // Blend, raster and depth states and samplers are made once for each description and live as long as the device.
    DeviceObjects objects() const;

protected:
    std::unique_ptr<eng::BlendState> make_blend(const eng::BlendDesc& desc) override;
    std::unique_ptr<eng::RasterState> make_raster(const eng::RasterDesc& desc) override;
    std::unique_ptr<eng::DepthState> make_depth(const eng::DepthDesc& desc) override;
    std::unique_ptr<eng::Sampler> make_sampler(const eng::SamplerDesc& desc) override;

private:
    // What the game reads of a device, taken from the real one after it has been told something.
    void take_fields();

    std::unique_ptr<eng::Device> real_;
    std::vector<std::weak_ptr<eng::Program>> programs_;
    std::vector<std::weak_ptr<eng::Texture>> textures_;
    std::vector<std::weak_ptr<eng::Buffer>> buffers_;
    DeviceObjects made_;  // of which only `made` is kept up to date
};

}  // namespace bench
