// The OpenGL ES 3 back end: through ANGLE on Windows, and the system's driver on Linux.
#include <algorithm>

#include "Engine/Core/Image.h"
#include "Engine/Core/Log.h"
#include "Engine/Gfx/BackEnds.h"
#include "Engine/Gfx/Gles/BufferGL.h"
#include "Engine/Gfx/Gles/Context.h"
#include "Engine/Gfx/Gles/EglContext.h"
#include "Engine/Gfx/Gles/TextureGL.h"
#include "Engine/Gfx/Gles/UiRenderer.h"

namespace eng {
namespace {

// Drives an OpenGL ES context for the engine's device interface. init() loads the functions,
// creates the EGL context, attaches the window and only then builds the GlesContext that resources
// and draws share. State setters mostly record into bound_; prepare_draw() turns the record into
// GL calls just before each draw. Window and texture targets have opposite row orders, so
// viewport, winding and the program's flip all depend on whether the framebuffer is off screen.
// Whatever changes GL state outside AppliedState must end in forget_applied_state().
GLenum gl_mode(Topology topology) {
    if (topology == Topology::triangle_strip) return GL_TRIANGLE_STRIP;
    return topology == Topology::lines ? GL_LINES : GL_TRIANGLES;
}

bool is_window(const RenderTarget& target) {
    return target.texture && static_cast<const TextureGL*>(target.texture)->is_window();
}

// Layers count from 0, so a texture with 6 accepts 0 to 5. A null texture has none, which lets the
// clears ignore an empty target.
bool has_layer(const RenderTarget& target) {
    return target.texture && target.layer >= 0 && target.layer < target.texture->desc.layers;
}

class DeviceGLES final : public RecordingDevice {
public:
    DeviceGLES() : RecordingDevice({.textures = 16, .samplers = 16, .constant_buffers = 16}) {}
    // The class is final and its members are still alive here, so the virtual call reaches the
    // shutdown() below. It may follow an explicit shutdown(), when both pointers are already null.
    ~DeviceGLES() override { shutdown(); }

    DeviceKind kind() const override { return DeviceKind::gles; }

    bool init(NativeWindow window, int window_width, int window_height, const DeviceOptions& options) override {
        store_options(window_width, window_height, options);
        // The pointers come first: every later step calls through them, and they are null until
        // loaded.
        if (!load_gles_api()) return false;
        egl_ = std::make_unique<EglContext>();
        if (!egl_->create(options.angle_backend) || !egl_->attach(window, vsync)) return false;
        follow_surface_size();

        const GlesCapabilities capabilities = GlesCapabilities::query();
        adapter_name = capabilities.renderer;
        vendor_id = capabilities.vendor_id;
        log_capabilities(capabilities);
        // Built only after attach(), since its members make GL calls as they are constructed:
        // AppliedState generates its vertex array at once.
        context_ = std::make_shared<GlesContext>(capabilities);
        return true;
    }

    // The order matters. Bindings, targets and states let go of their resources while the context
    // is alive, because a resource whose weak pointer has expired no longer deletes its GL name.
    // The GlesContext goes next, as its destructors still call GL, and the EGL context last.
    void shutdown() override {
        bound_ = {};
        store_targets({}, {});
        release_states();
        context_.reset();
        egl_.reset();
    }

    // The surface follows its window by itself.
    bool resize(int new_width, int new_height) override {
        // Refuses an empty size and keeps the old one.
        if (new_width < 1 || new_height < 1) return false;
        width = new_width;
        height = new_height;
        describe_window_textures();
        return true;
    }

    bool attach_window(NativeWindow window) override {
        if (!window || !context_ || !egl_->attach(window, vsync)) return false;
        follow_surface_size();
        // Nothing recorded for the old surface is relied on: the next draw sends its state afresh.
        forget_applied_state();
        return true;
    }

    void detach_window() override {
        if (egl_) egl_->detach();
    }

    // The size is read first, because the window's viewport and its flipped y are worked out from
    // it.
    void begin_frame(const float rgba[4]) override {
        follow_surface_size();
        set_render_target(back_buffer());
        clear_color({back_buffer()}, rgba);
        set_viewport(window_viewport());
    }

    void present() override {
        // With no window surface, or after a failed swap, the frame is dropped and the ring stays
        // where it is.
        if (!context_ || !egl_->has_surface() || lost) return;
        context_->ring.next_third();
        lost = !egl_->swap(vsync);
    }

    bool read_back_buffer(Image& image) override {
        Image bottom_up = Image::blank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        glGetError();  // an older error is not this read's
        context_->framebuffers.read_window(width, height, bottom_up.pixels.data());
        const size_t row_size = bottom_up.width * Image::bytes_per_pixel;
        // GL delivers the bottom row first. Reading starts at the last row and steps backwards:
        // with 600 rows, from row 599 down to row 0, which puts the top row first in the result.
        image = opaque_image(bottom_up.at(0, bottom_up.height - 1), -static_cast<ptrdiff_t>(row_size));
        return glGetError() == GL_NO_ERROR;
    }

    Texture* back_buffer() override { return back_buffer_.get(); }
    Texture* depth_buffer() override { return depth_buffer_.get(); }

    std::shared_ptr<Texture> create_texture(const TextureDesc& desc,
                                            std::span<const SubresourceData> initial) override {
        return TextureGL::create(context_, desc, initial);
    }

    void update_texture(Texture* texture, const void* pixels, uint32_t row_pitch) override {
        if (texture) static_cast<TextureGL*>(texture)->update({pixels, row_pitch});
    }

    std::shared_ptr<Buffer> create_buffer(BufferKind buffer_kind, const void* data, size_t bytes,
                                          bool dynamic) override {
        return std::make_shared<BufferGL>(context_, buffer_kind, data, bytes, dynamic);
    }

    void update_buffer(Buffer* buffer, const void* data, size_t bytes) override {
        if (buffer) static_cast<BufferGL*>(buffer)->update(data, bytes);
    }

    std::shared_ptr<Program> create_program(const ShaderSet& set, const char* vertex_entry, const char* pixel_entry,
                                            std::span<const VertexElement> layout, std::string* error) override {
        // Takes the message when the caller passes no string, so that create() can write to a
        // reference in either case.
        std::string unread;
        return ProgramGL::create(context_, set, vertex_entry, pixel_entry, layout, error ? *error : unread);
    }

    int supported_samples(TextureFormat, int wanted) override {
        if (!context_->capabilities.multisample_storage) return 1;
        // Halving keeps a power of two a power of two: 8 wanted with 4 at most gives 4, and with 1
        // at most gives 1. Zero is raised to 1 below.
        while (wanted > context_->capabilities.max_samples) {
            wanted /= 2;
        }
        return std::max(1, wanted);
    }

    void set_render_targets(std::span<const RenderTarget> colour, const RenderTarget& depth) override {
        record_targets(colour, depth);
        // With neither colour nor depth there is nothing to bind, so this only notes that drawing
        // has left the window; the viewport is not sent again.
        if (colour_count == 0 && !depth_target.texture) {
            context_->framebuffers.mark_offscreen();
            return;
        }
        // For a depth-only pass the first colour target has no texture, so it does not count as
        // the window and the depth target is bound below.
        if (is_window(colour_targets[0])) {
            context_->framebuffers.bind_window();
        } else {
            context_->framebuffers.bind({colour_targets.data(), static_cast<size_t>(colour_count)}, depth_target);
        }
        // The y sent to GL depends on whether the window is bound, so the same viewport must be
        // worked out again after each change of target.
        set_viewport(viewport);
    }

    // GL counts the window's rows from the bottom; a texture is drawn upside down, which undoes that.
    void set_viewport(const Viewport& area) override {
        viewport = area;
        // In a window 720 high, an area at y 100 with height 200 starts 720 - 100 - 200 = 420 rows
        // from the bottom. Off screen, y stays 100.
        const float y = context_->framebuffers.offscreen() ? area.y : static_cast<float>(height) - area.y - area.height;
        glViewport(static_cast<GLint>(area.x), static_cast<GLint>(y), static_cast<GLsizei>(area.width),
                   static_cast<GLsizei>(area.height));
    }

    void clear_color(const RenderTarget& target, const float rgba[4]) override {
        if (!has_layer(target) || is_depth_format(target.texture->desc.format)) return;
        context_->framebuffers.clear_color(target, rgba);
    }

    void clear_depth(const RenderTarget& target, float depth) override {
        if (!has_layer(target) || !is_depth_format(target.texture->desc.format)) return;
        // Must precede the clear: if the last draw had depth writes off, the clear would otherwise
        // leave the old depths.
        context_->applied.open_depth_mask();
        context_->framebuffers.clear_depth(target, depth);
    }

    void draw(Topology topology, uint32_t vertex_count, uint32_t first_vertex) override {
        if (!prepare_draw()) return;
        glDrawArrays(gl_mode(topology), static_cast<GLint>(first_vertex), static_cast<GLsizei>(vertex_count));
    }

    void draw_indexed(Topology topology, uint32_t index_count, uint32_t first_index) override {
        // The index buffer is tested first, so that a draw without one neither sends state nor
        // adds to draw_calls.
        if (!bound_.bound_index_buffer || !prepare_draw()) return;
        context_->applied.bind_index_buffer(*bound_.bound_index_buffer);
        // GL takes the start as a byte offset into the index buffer, passed as a pointer: index 6
        // becomes 24. Indices are always 32 bits wide.
        glDrawElements(gl_mode(topology), static_cast<GLsizei>(index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first_index * sizeof(uint32_t)));
    }

    void resolve(Texture* destination, Texture* source) override {
        if (destination && source) context_->framebuffers.resolve(*destination, *source);
    }

    bool ui_init() override {
        ui_started_ = ImGui_ImplOpenGL3_Init("#version 300 es");
        return ui_started_;
    }

    void ui_shutdown() override {
        // The flag makes a shutdown without a successful ui_init(), or a second one, do nothing.
        if (ui_started_) ImGui_ImplOpenGL3_Shutdown();
        ui_started_ = false;
    }

    void ui_new_frame() override { ImGui_ImplOpenGL3_NewFrame(); }

    // Draws straight to the window over the full surface, whatever target was set before. ImGui's
    // renderer makes its own GL calls, so the records are dropped afterwards and the next draw
    // sends its state again.
    void ui_render() override {
        context_->framebuffers.bind_window();
        glViewport(0, 0, width, height);
        // An earlier draw may have left this on, and it would turn the interface's translucent
        // pixels into sample coverage.
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        forget_applied_state();
    }

private:
    std::unique_ptr<BlendState> make_blend(const BlendDesc& desc) override { return std::make_unique<BlendGL>(desc); }
    std::unique_ptr<RasterState> make_raster(const RasterDesc& desc) override {
        return std::make_unique<RasterGL>(desc);
    }
    std::unique_ptr<DepthState> make_depth(const DepthDesc& desc) override { return std::make_unique<DepthGL>(desc); }
    std::unique_ptr<Sampler> make_sampler(const SamplerDesc& desc) override {
        return std::make_unique<SamplerGL>(desc, context_->capabilities);
    }

    void log_capabilities(const GlesCapabilities& found) const {
        if (!found.float_targets) {
            log_print(LogLevel::warn,
                      "OpenGL ES: no float render targets (EXT_color_buffer_float): effects will be missing");
        }
        log_print(LogLevel::info, "GPU: %s (%s), %s; EGL %d.%d; DXT %s, float filtering %s, %d samples at most",
                  found.renderer.c_str(), found.vendor.c_str(), found.version.c_str(), egl_->major_version(),
                  egl_->minor_version(), found.s3tc ? "on the card" : "decoded", found.float_linear ? "yes" : "no",
                  found.max_samples);
        if (!egl_->backend_name().empty()) {
            log_print(LogLevel::info, "OpenGL through ANGLE's %s back end", egl_->backend_name().c_str());
        }
        if (found.software) {
            log_print(LogLevel::info, "OpenGL ES: a software rasteriser, so textures are filtered without anisotropy");
        }
    }

    // Overwrites width and height with the surface's real size; the two window textures must be
    // described again so that their descs agree.
    void follow_surface_size() {
        egl_->read_surface_size(width, height);
        describe_window_textures();
    }

    void describe_window_textures() {
        back_buffer_->describe(window_texture_desc(TextureFormat::rgba8));
        depth_buffer_->describe(window_texture_desc(TextureFormat::d24s8));
    }

    void forget_applied_state() {
        context_->applied.forget();
        context_->framebuffers.forget_binding();
    }

    // Returns false before any state is sent or counted when no framebuffer or no program is
    // bound. apply() must come first, because it makes the program current before set_flip() is
    // called on it. The write mask is handled by the framebuffers, apart from the blend state;
    // without a blend state all targets are written.
    bool prepare_draw() {
        Framebuffers& framebuffers = context_->framebuffers;
        if (!framebuffers.has_binding() || !bound_.bound_program) return false;
        context_->applied.apply(bound_, context_->ring, framebuffers.offscreen());
        static_cast<ProgramGL&>(*bound_.bound_program).set_flip(framebuffers.offscreen(), height);
        framebuffers.set_write_mask(bound_.bound_blend ? bound_.bound_blend->desc.write_mask : write_all_targets);
        ++draw_calls;
        return true;
    }

    // Declared before context_, so that it is destroyed after it: members go in reverse order.
    std::unique_ptr<EglContext> egl_;
    std::shared_ptr<GlesContext> context_;
    // The two stand for the window's own buffers and exist from construction, so back_buffer() and
    // depth_buffer() are never null. A new size changes their descs, not the objects.
    std::shared_ptr<TextureGL> back_buffer_ = std::make_shared<TextureGL>(window_texture_desc(TextureFormat::rgba8));
    std::shared_ptr<TextureGL> depth_buffer_ = std::make_shared<TextureGL>(window_texture_desc(TextureFormat::d24s8));
    bool ui_started_ = false;
};

}  // namespace

// The device has no context yet; init() must succeed before resources are created or anything is
// drawn.
std::unique_ptr<Device> create_device_gles() {
    return std::make_unique<DeviceGLES>();
}

}  // namespace eng
