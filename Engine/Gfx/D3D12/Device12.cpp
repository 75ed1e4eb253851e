// The Direct3D 12 back end: the window, the frame, and the calls that need no more than a command or two.
#include <imgui.h>

#include "Engine/Core/Image.h"
#include "Engine/Gfx/BackEnds.h"
#include "Engine/Gfx/D3D12/Buffer12.h"
#include "Engine/Gfx/D3D12/DrawState.h"
#include "Engine/Gfx/D3D12/Startup.h"
#include "Engine/Gfx/D3D12/States12.h"
#include "Engine/Gfx/D3D12/Texture12.h"
#include "Engine/Gfx/D3D12/Timer12.h"
#include "Engine/Gfx/D3D12/UiRenderer.h"
#include "Engine/Gfx/Dxgi/Adapter.h"
#include "Engine/Gfx/Dxgi/DebugMessages.h"
#include "Engine/Gfx/Dxgi/SwapChain.h"
#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Draws frames into a window through Direct3D 12. Clears, resolves and draws are recorded on one
// CommandStream, while targets, viewport and bindings are only noted until DrawState puts them on
// the list for a draw. A frame runs from begin_frame through the draws and ui_render to present,
// which shows it and moves on to the next buffer. One texture object stands for whichever swap
// chain buffer is current, so its resource, state and view are set anew after a present or a
// resize. Once the card is lost, clears, draws, resolves and present do nothing.
constexpr UINT swap_chain_buffers = 3;

// The user data is the plain Core pointer that ui_init passed in, so the UI renderer must be shut
// down while that Core is still alive.
Core& core_of(const UiDx12InitInfo* info) {
    return *static_cast<Core*>(info->user_data);
}

// The UI renderer's own textures take UI image slots too.
void ui_alloc_descriptor(const UiDx12InitInfo* info, CpuDescriptor* cpu, GpuDescriptor* gpu) {
    Core& core = core_of(info);
    // The slot may come back empty. Both handles are then zero, which is the one sign of it that
    // the UI renderer gets.
    const auto slot = core.allocate_ui_slot();
    *cpu = slot ? core.shader_heap.cpu(*slot) : CpuDescriptor{};
    *gpu = slot ? core.shader_heap.gpu(*slot) : GpuDescriptor{};
}

// Not reused before the card is past every frame that may still draw with it.
void ui_free_descriptor(const UiDx12InitInfo* info, CpuDescriptor cpu, GpuDescriptor) {
    Core& core = core_of(info);
    // The null resource means that a slot alone is given back. The heap works the slot out from
    // the CPU handle, so the GPU handle goes unused.
    core.release_later(nullptr, core.shader_heap.slot_of(cpu));
}

// The targets, the viewport, bound_ and lost come from the base classes; the window, the stream
// and the draw state are kept here. DrawState holds plain references to the stream, to this device
// and to bound_, so it is made after the stream and must not be used once the stream is gone.
class Device12 final : public RecordingDevice {
public:
    // As many as its root signature has.
    Device12() : RecordingDevice({}) {}
    // Called here because a base destructor could no longer reach this override. After an explicit
    // shutdown it runs a second time over emptied members, so each step there has to accept that.
    ~Device12() override { shutdown(); }

    DeviceKind kind() const override { return DeviceKind::d3d12; }

    bool init(NativeWindow window, int window_width, int window_height, const DeviceOptions& options) override {
        // Comes first because make_swap_chain and the window's textures read the stored size.
        store_options(window_width, window_height, options);
        auto api = Api12::create(options);
        if (!api) return false;
        api_ = std::move(*api);
        log_print(LogLevel::info, "GPU: %s, %s", describe_adapter(api_.adapter.Get(), *this).c_str(),
                  api_.describe_features().c_str());

        auto core = std::make_shared<Core>();
        if (!core->init(api_.device)) return false;
        stream_ = std::make_shared<CommandStream>(core, lost);
        draw_state_ = std::make_unique<DrawState>(*stream_, *this, bound_);
        // Each step needs the one before: the swap chain is made on the stream's queue, and the
        // window targets need its buffers. The first failure skips the rest, and shutdown clears
        // up whatever was made.
        return stream_->init() && draw_state_->init() && make_swap_chain(window) && make_window_targets();
    }

    void shutdown() override {
        stream_.reset();  // waits for the card
        bound_ = {};
        release_window_targets();
        // Before release_states, because the keys of the pipeline cache hold the plain addresses
        // of the blend, raster and depth states.
        draw_state_.reset();
        release_states();
        compiler_ = {};
        // Both members refer to the same chain, so both must let go. The window's buffers were
        // released above, and the device and factory go last.
        flip_chain_.Reset();
        swap_chain = {};
        api_ = {};
    }

    bool resize(int new_width, int new_height) override {
        // A minimised window may report a size of zero, for which no buffers can be made.
        if (!flip_chain_ || new_width < 1 || new_height < 1) return false;
        // Without a depth texture an earlier attempt failed half way, so the same size is then
        // tried again instead of being taken as done.
        if (new_width == width && new_height == height && depth_texture) return true;
        stream_->transition(*back_buffer_texture, D3D12_RESOURCE_STATE_PRESENT);  // as the buffers will be found again
        // The buffers may not be resized while the card still uses them, nor while a reference to
        // one is held, hence the wait and then the release.
        stream_->submit_and_wait();
        if (lost) return false;
        release_window_targets();
        const bool resized = swap_chain.resize(new_width, new_height);
        if (resized) {
            width = new_width;
            height = new_height;
        }
        // The order of the operands matters. The targets were released above and must be made
        // again even when the chain kept its old size; testing resized first would leave the
        // window without them.
        return make_window_targets() && resized;
    }

    // Nothing is bound here: targets and viewport are noted for the first draw, while the clears
    // go to the list at once through the textures' own views. Depth is cleared to 1, the far end
    // of the 0 to 1 range that bind_viewport sets.
    void begin_frame(const float rgba[4]) override {
        set_render_target(back_buffer(), depth_buffer());
        clear_color({back_buffer()}, rgba);
        clear_depth({depth_buffer()}, 1);
        set_viewport(window_viewport());
    }

    void present() override {
        if (!flip_chain_ || lost) return;
        stream_->transition(*back_buffer_texture, D3D12_RESOURCE_STATE_PRESENT);
        // Without the frame's commands there is nothing to show; the frame ends all the same, so recording starts
        // again.
        if (stream_->execute()) stream_->check(swap_chain.present(vsync), "Present");
        // After the present, so that its own messages are forwarded with the frame's.
        if (api_.info_queue) forward_debug_messages<D3D12_MESSAGE>(*api_.info_queue.Get(), "D3D12");
        stream_->next_frame();
        // Lets go of the frame's textures, so that a binding does not keep one alive into later
        // frames.
        bound_.bound_textures = {};
        // Has to follow the present, which is what changes the chain's current index.
        point_at_current_buffer();
    }

    bool read_back_buffer(Image& image) override {
        Texture12& source = *back_buffer_texture;
        if (!source.resource || lost) return false;
        // Rows in a buffer are padded to a multiple of 256 bytes. At a width of 1366 a row has
        // 1366 * 4 = 5464 bytes but takes up 5632, so the reader below is given the row pitch and
        // not the width.
        const Footprints footprints(*api_.device.Get(), *source.resource.Get(), 1);
        ComPtr<ID3D12Resource> copy;
        if (FAILED(stream_->core()->create_buffer(D3D12_HEAP_TYPE_READBACK, footprints.total_bytes, copy)))
            return false;

        stream_->transition(source, D3D12_RESOURCE_STATE_COPY_SOURCE);
        // The barrier must be on the list before the copy. The back buffer stays a copy source
        // afterwards, and bind_targets turns it into a target again for the next draw.
        stream_->flush_barriers();
        const auto to = footprints.in_buffer(copy.Get(), 0, 0);
        const auto from = Footprints::in_texture(source.resource.Get(), 0);
        stream_->list()->CopyTextureRegion(&to, 0, 0, 0, &from, nullptr);
        stream_->submit_and_wait();
        stream_->core()->release_later(copy);  // a card that did not answer may still write to it

        void* pixels = nullptr;
        // If the card was lost during the wait the copy may be unfinished, so its memory is not
        // read.
        if (lost || FAILED(copy->Map(0, nullptr, &pixels))) return false;
        image = opaque_image(static_cast<const uint8_t*>(pixels), footprints.layouts[0].Footprint.RowPitch);
        constexpr D3D12_RANGE nothing_written{};
        copy->Unmap(0, &nothing_written);
        return true;
    }

    Texture* back_buffer() override { return back_buffer_texture.get(); }
    Texture* depth_buffer() override { return depth_texture.get(); }

    std::shared_ptr<Texture> create_texture(const TextureDesc& desc,
                                            std::span<const SubresourceData> initial) override {
        return Texture12::create(*stream_, desc, initial);
    }

    // A null texture is ignored. The cast is unchecked, so the texture must have been made by this
    // back end.
    void update_texture(Texture* texture, const void* pixels, uint32_t row_pitch) override {
        if (texture) static_cast<Texture12*>(texture)->update(*stream_, {pixels, row_pitch});
    }

    std::shared_ptr<Buffer> create_buffer(BufferKind buffer_kind, const void* data, size_t bytes,
                                          bool dynamic) override {
        return Buffer12::create(*stream_, buffer_kind, data, bytes, dynamic);
    }

    void update_buffer(Buffer* buffer, const void* data, size_t bytes) override {
        if (buffer) static_cast<Buffer12*>(buffer)->update(*stream_, data, bytes);
    }

    std::shared_ptr<Program> create_program(const ShaderSet& set, const char* vertex_entry, const char* pixel_entry,
                                            std::span<const VertexElement> layout, std::string* error) override {
        auto program = Program12::create(compiler_, set, vertex_entry, pixel_entry, layout, error);
        // The pipeline cache tells programs apart by the id given here, so it must be set before
        // the program's first draw.
        if (program) draw_state_->pipelines.adopt(*program);
        return program;
    }

    int supported_samples(TextureFormat format, int wanted) override {
        // The lambda answers for a single sample count. The query can succeed and still report
        // zero quality levels, which means that the format cannot be used with that count.
        return largest_sample_count(wanted, [&](UINT count) {
            D3D12_FEATURE_DATA_MULTISAMPLE_QUALITY_LEVELS levels{dxgi_formats(format).target, count};
            return SUCCEEDED(api_.device->CheckFeatureSupport(D3D12_FEATURE_MULTISAMPLE_QUALITY_LEVELS, &levels,
                                                              sizeof levels)) &&
                   levels.NumQualityLevels > 0;
        });
    }

    void set_render_targets(std::span<const RenderTarget> colour, const RenderTarget& depth) override {
        record_targets(colour, depth);
        // The binding waits for the next draw, so several changes of target between two draws cost
        // one command.
        draw_state_->targets_changed();
    }

    // Only stored; bind_viewport compares it with what the list holds at the next draw.
    void set_viewport(const Viewport& area) override { viewport = area; }

    // Works on a target that is not bound, and clears the whole layer whatever the viewport, as no
    // rectangles are given.
    void clear_color(const RenderTarget& target, const float rgba[4]) override {
        Texture12* texture = Texture12::colour_target(target);
        if (!enter_state(texture, D3D12_RESOURCE_STATE_RENDER_TARGET)) return;
        stream_->list()->ClearRenderTargetView(texture->target_view(target.layer), rgba, 0, nullptr);
    }

    void clear_depth(const RenderTarget& target, float depth) override {
        Texture12* texture = Texture12::depth_target(target);
        if (!enter_state(texture, D3D12_RESOURCE_STATE_DEPTH_WRITE)) return;
        D3D12_CLEAR_FLAGS planes = D3D12_CLEAR_FLAG_DEPTH;
        // The stencil plane is named only for the format that has one. It is cleared to 0.
        if (texture->desc.format == TextureFormat::d24s8) planes |= D3D12_CLEAR_FLAG_STENCIL;
        stream_->list()->ClearDepthStencilView(texture->target_view(target.layer), planes, depth, 0, 0, nullptr);
    }

    void draw(Topology topology, uint32_t vertex_count, uint32_t first_vertex) override {
        // A skipped draw is not counted in draw_calls.
        if (!draw_state_->flush_draw_state(topology)) return;
        stream_->list()->DrawInstanced(vertex_count, 1, first_vertex, 0);
        ++draw_calls;
    }

    void draw_indexed(Topology topology, uint32_t index_count, uint32_t first_index) override {
        // The buffer is tested first because bind_index_buffer dereferences it. That call must
        // also come after flush_draw_state, which resets the record of the list's state when a new
        // frame has begun.
        if (!bound_.bound_index_buffer || !draw_state_->flush_draw_state(topology) || !draw_state_->bind_index_buffer())
            return;
        stream_->list()->DrawIndexedInstanced(index_count, 1, first_index, 0, 0);
        ++draw_calls;
    }

    void resolve(Texture* destination, Texture* source) override {
        auto* to = static_cast<Texture12*>(destination);
        auto* from = static_cast<Texture12*>(source);
        // Null textures stay null through the casts and are turned away here. Only subresource 0
        // is resolved, and the next draw moves either texture back if it is a bound target.
        if (!enter_state(from, D3D12_RESOURCE_STATE_RESOLVE_SOURCE) ||
            !enter_state(to, D3D12_RESOURCE_STATE_RESOLVE_DEST))
            return;
        stream_->list()->ResolveSubresource(to->resource.Get(), 0, from->resource.Get(), 0,
                                            dxgi_formats(from->desc.format).view);
    }

    void prepare_sampling(Texture* texture) override { enter_state(static_cast<Texture12*>(texture), sampled_state); }

    bool ui_init() override {
        Core& core = *stream_->core();
        ui_started = ui_dx12_init({.device = core.device.Get(),
                                   .frames_in_flight = frames_in_flight,
                                   .target_format = back_buffer_format,
                                   .descriptor_heap = core.shader_heap.get(),
                                   .user_data = &core,
                                   .alloc_descriptor = ui_alloc_descriptor,
                                   .free_descriptor = ui_free_descriptor,
                                   .queue = stream_->queue()});
        return ui_started;
    }

    void ui_shutdown() override {
        if (!ui_started) return;
        // The card may still be drawing with the UI renderer's resources, so it has to finish
        // before they are destroyed.
        stream_->submit_and_wait();
        ui_dx12_shutdown();
        ui_started = false;
    }

    void ui_new_frame() override { ui_dx12_new_frame(); }

    // Into the current colour targets. The depth target sits out, as the UI's pipeline state has no depth format; the
    // next draw binds it again, with everything else.
    void ui_render() override {
        if (lost) return;
        const RenderTarget depth = std::exchange(depth_target, {});
        // bind_targets leaves the targets alone while they are marked as bound, so without this
        // the depth target would stay on the list.
        draw_state_->targets_changed();
        draw_state_->bind_targets();
        ui_dx12_render(ImGui::GetDrawData(), stream_->list());
        depth_target = depth;
        draw_state_->forget();
    }

    std::unique_ptr<TimerFrame> create_timer(int marks) override { return Timer12::create(stream_, marks); }

    bool video_memory(uint64_t* usage, uint64_t* budget) override {
        return query_video_memory(api_.adapter.Get(), usage, budget);
    }

private:
    std::unique_ptr<BlendState> make_blend(const BlendDesc& desc) override { return std::make_unique<Blend12>(desc); }
    std::unique_ptr<RasterState> make_raster(const RasterDesc& desc) override {
        return std::make_unique<Raster12>(desc);
    }
    std::unique_ptr<DepthState> make_depth(const DepthDesc& desc) override { return std::make_unique<Depth12>(desc); }
    std::unique_ptr<Sampler> make_sampler(const SamplerDesc& desc) override {
        return std::make_unique<Sampler12>(desc);
    }

    // The resource is replaced at each resize, while the descriptor slot is kept and written over.
    struct WindowBuffer {
        ComPtr<ID3D12Resource> resource;
        CpuDescriptor back_buffer_rtv{};
    };

    // False for no texture, and when nothing may be recorded.
    bool enter_state(Texture12* texture, D3D12_RESOURCE_STATES state) {
        if (!texture || lost) return false;
        stream_->transition(*texture, state);
        stream_->flush_barriers();
        return true;
    }

    bool make_swap_chain(NativeWindow window) {
        if (!swap_chain.create(api_.factory.Get(), stream_->queue(), window, width, height, swap_chain_buffers))
            return false;
        for (WindowBuffer& buffer : back_buffers) {
            // Allocated once for the chain and not in make_window_targets, which would take three
            // more slots at each resize.
            buffer.back_buffer_rtv = stream_->core()->rtv_pool.allocate().value();  // the pool is still empty
        }
        const HRESULT result = swap_chain.get()->QueryInterface(IID_PPV_ARGS(&flip_chain_));
        if (FAILED(result)) log_swap_chain_failure(result);
        return SUCCEEDED(result);
    }

    // Expects release_window_targets to have run, or no targets yet. A failure leaves
    // depth_texture null, which is what makes resize try again at an unchanged size.
    bool make_window_targets() {
        for (UINT index = 0; index < swap_chain_buffers; ++index) {
            WindowBuffer& buffer = back_buffers[index];
            if (FAILED(flip_chain_->GetBuffer(index, IID_PPV_ARGS(&buffer.resource)))) return false;
            api_.device->CreateRenderTargetView(buffer.resource.Get(), nullptr, buffer.back_buffer_rtv);
        }
        back_buffer_texture->describe(window_texture_desc(TextureFormat::rgba8));
        point_at_current_buffer();
        depth_texture = Texture12::create(*stream_, window_texture_desc(TextureFormat::d24s8), {});
        return depth_texture != nullptr;
    }

    void point_at_current_buffer() {
        const WindowBuffer& current = back_buffers[flip_chain_->GetCurrentBackBufferIndex()];
        back_buffer_texture->resource = current.resource;
        // True because present and resize both put the buffer into this state before it is left. A
        // wrong state here would make the next barrier start from the wrong one.
        back_buffer_texture->state = D3D12_RESOURCE_STATE_PRESENT;
        // One view when there is a buffer, otherwise none.
        back_buffer_texture->target_views.assign(current.resource ? 1 : 0, current.back_buffer_rtv);
    }

    void release_window_targets() {
        // The noted targets may be the window's own textures, so they are dropped first. The back
        // buffer's texture object is only emptied and keeps its address across a resize; the depth
        // texture is a new object afterwards, so a pointer from depth_buffer must be asked for
        // again.
        store_targets({}, {});
        back_buffer_texture->resource.Reset();
        back_buffer_texture->target_views.clear();
        for (WindowBuffer& buffer : back_buffers) {
            buffer.resource.Reset();
        }
        depth_texture.reset();
    }

    Api12 api_;
    std::shared_ptr<CommandStream> stream_;
    std::unique_ptr<DrawState> draw_state_;
    HlslCompiler compiler_;
    SwapChain swap_chain;
    ComPtr<IDXGISwapChain3> flip_chain_;  // the same chain, as the interface that knows its current buffer
    std::array<WindowBuffer, swap_chain_buffers> back_buffers;
    std::shared_ptr<Texture12> back_buffer_texture =
        std::make_shared<Texture12>(window_texture_desc(TextureFormat::rgba8));
    std::shared_ptr<Texture12> depth_texture;
    bool ui_started = false;
};

}  // namespace

// Touches neither card nor window; init does that and can fail.
std::unique_ptr<Device> create_device12() {
    return std::make_unique<Device12>();
}

}  // namespace eng
