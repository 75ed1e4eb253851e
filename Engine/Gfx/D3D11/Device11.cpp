// The Direct3D 11 back end. Its interface is nearly ours, so each call goes straight on to the immediate context.
#include <imgui_impl_dx11.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "Engine/Core/Image.h"
#include "Engine/Gfx/BackEnds.h"
#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/D3D11/Resources11.h"
#include "Engine/Gfx/D3D11/Startup.h"
#include "Engine/Gfx/Dxgi/Adapter.h"
#include "Engine/Gfx/Dxgi/DebugMessages.h"
#include "Engine/Gfx/Dxgi/SwapChain.h"
#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Drives the window's graphics through one immediate context. init() makes the device, the swap
// chain and the window's targets in that order, because each needs the one before; a frame then
// runs from begin_frame() through the set and draw calls to present(). `bound_` mirrors what the
// context holds so that repeated program, state and texture calls can be dropped, which means that
// a change made behind its back would leave it wrong. Textures that become targets are first taken
// out of their shader slots. resize() and shutdown() give up the window's targets before they
// touch the swap chain.
constexpr UINT swap_chain_buffers = 2;

// Guards slot numbers before they are cast to UINT, where a negative one would turn into a huge
// slot.
bool in_range(int slot, int count) {
    return slot >= 0 && slot < count;
}

// Binds the sampler that the command carries, for the draws that follow it in its list.
void bind_ui_sampler(const ImDrawList*, const ImDrawCmd* command) {
    // Dear ImGui's renderer fills this pointer just while it is drawing, so the callback works
    // from inside ImGui_ImplDX11_RenderDrawData and nowhere else. The sampler comes as a raw
    // pointer without a reference of its own, so it has to outlive that call.
    const auto* state = static_cast<const ImGui_ImplDX11_RenderState*>(ImGui::GetPlatformIO().Renderer_RenderState);
    auto* sampler = static_cast<ID3D11SamplerState*>(command->UserCallbackData);
    state->DeviceContext->PSSetSamplers(0, 1, &sampler);
}

// Dear ImGui's own sampler keeps to mip 0, so a picture drawn smaller than it is (a clan symbol in its cell) came out
// jagged where the other renderers smooth it. Each list therefore begins by binding one that reaches every mip.
void sample_every_mip(ImDrawData& draw_data, ID3D11SamplerState* sampler) {
    for (ImDrawList* list : draw_data.CmdLists) {
        // The empty test must come first, since front() needs an element. A list that already
        // begins with the callback is passed over, so drawing the same data twice does not pile up
        // commands.
        if (list->CmdBuffer.empty() || list->CmdBuffer.front().UserCallback == bind_ui_sampler) continue;
        ImDrawCmd command;
        command.UserCallback = bind_ui_sampler;
        command.UserCallbackData = sampler;
        // Pushing to the front shifts the other commands but does not disturb them, because each
        // one carries its own offsets into the vertices and indices.
        list->CmdBuffer.push_front(command);
    }
}

class Device11 final : public Device {
public:
    // A virtual call in a destructor reaches this class's own version, which is the one wanted
    // here. After an explicit shutdown() it finds no context and does nothing.
    ~Device11() override { shutdown(); }

    DeviceKind kind() const override { return DeviceKind::d3d11; }

    // A false answer can leave the device or the swap chain already made. Nothing is undone here;
    // shutdown(), at the latest from the destructor, releases whatever there is.
    bool init(NativeWindow window, int window_width, int window_height, const DeviceOptions& options) override {
        store_options(window_width, window_height, options);
        auto api = Api11::create(options);
        if (!api) return false;
        api_ = std::move(*api);
        log_print(LogLevel::info, "GPU: %s, feature level %x", describe_adapter(api_.adapter.Get(), *this).c_str(),
                  static_cast<unsigned>(api_.device->GetFeatureLevel()));
        return swap_chain_.create(api_.factory.Get(), api_.device.Get(), window, width, height, swap_chain_buffers) &&
               make_window_targets();
    }

    void shutdown() override {
        // The context stands for the whole start-up: it is empty before init(), after a failed
        // Api11::create and after an earlier shutdown(), and the calls below would dereference it.
        if (!api_.context) return;
        // Everything that refers to the back buffer goes before the swap chain does, and the
        // context goes last, since unbinding, ClearState and Flush all still need it.
        release_window_targets();
        bound_ = {};
        swap_chain_ = {};
        release_states();
        compiler_ = {};
        context().ClearState();
        context().Flush();  // only now is the swap chain really gone, and the window free for another
        api_ = {};
    }

    // Returns true when the targets have the asked size. A width or height below 1, as a minimised
    // window can report, is refused and leaves the present targets alone.
    bool resize(int new_width, int new_height) override {
        if (!swap_chain_ || new_width < 1 || new_height < 1) return false;
        // The size alone is not enough to return early. If an earlier attempt failed halfway,
        // `depth_buffer_` is empty, and the same size must then go through the whole path again.
        if (new_width == width && new_height == height && depth_buffer_) return true;
        // DXGI refuses to resize the buffers while any reference to one of them is held, bound
        // views included.
        release_window_targets();
        const bool resized = swap_chain_.resize(new_width, new_height);
        if (resized) {
            width = new_width;
            height = new_height;
        }
        // The targets are made again even if the swap chain kept its old size, so drawing can go
        // on. Say 1280x720 should become 1920x1080 and the resize fails: width and height stay
        // 1280 and 720, targets of that size come back, and the answer is false.
        // make_window_targets() stands first so that `&&` cannot skip it.
        return make_window_targets() && resized;
    }

    void begin_frame(const float rgba[4]) override {
        set_render_target(back_buffer(), depth_buffer());
        clear_color({back_buffer()}, rgba);
        clear_depth({depth_buffer()}, 1);
        set_viewport(window_viewport());
    }

    void present() override {
        // Once the device is lost, every later call stops here, so the loss is logged a single
        // time.
        if (!swap_chain_ || lost) return;
        const HRESULT result = swap_chain_.present(vsync);
        if (api_.info_queue) forward_debug_messages<D3D11_MESSAGE>(*api_.info_queue.Get(), "D3D11");
        // A hung device is reported as removed from the next call on.
        lost = result == DXGI_ERROR_DEVICE_REMOVED || result == DXGI_ERROR_DEVICE_RESET;
        if (lost) log_device_loss("Present", result, api_.device->GetDeviceRemovedReason());
    }

    // The processor cannot map the back buffer itself, so its content goes through a staging copy.
    // Returns false, with `image` untouched, if there is no back buffer or if the copy cannot be
    // made or mapped.
    bool read_back_buffer(Image& image) override {
        if (!back_buffer_->resource) return false;
        D3D11_TEXTURE2D_DESC record{};
        back_buffer_->resource->GetDesc(&record);
        record.Usage = D3D11_USAGE_STAGING;
        record.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        // Direct3D refuses a staging texture with bind flags. Size and format stay as GetDesc gave
        // them, because CopyResource demands that they match.
        record.BindFlags = record.MiscFlags = 0;
        ComPtr<ID3D11Texture2D> staging;
        if (FAILED(api_.device->CreateTexture2D(&record, nullptr, &staging))) return false;

        context().CopyResource(staging.Get(), back_buffer_->resource.Get());
        // Mapping for reading waits until the card has finished the copy. The pitch goes along
        // because the driver may pad rows: 1366 pixels of four bytes fill 5464 bytes, but the next
        // row can start later than that.
        return with_mapping(staging.Get(), D3D11_MAP_READ, [&](const D3D11_MAPPED_SUBRESOURCE& mapping) {
            image = opaque_image(static_cast<const uint8_t*>(mapping.pData), mapping.RowPitch);
        });
    }

    Texture* back_buffer() override { return back_buffer_.get(); }
    Texture* depth_buffer() override { return depth_buffer_.get(); }

    std::shared_ptr<Texture> create_texture(const TextureDesc& desc,
                                            std::span<const SubresourceData> initial) override {
        return Texture11::create(device(), desc, initial);
    }

    void update_texture(Texture* texture, const void* pixels, uint32_t row_pitch) override {
        // Discard mapping is allowed on dynamic resources only, so other textures are left as they
        // are.
        if (!texture || !texture->desc.dynamic) return;
        const TextureDesc& desc = texture->desc;
        // Discarding gives fresh memory instead of waiting for draws that still read the old
        // picture, so `pixels` must hold the full picture. Rows are copied one by one since the
        // two pitches may differ.
        with_mapping(native(texture), D3D11_MAP_WRITE_DISCARD, [&](const D3D11_MAPPED_SUBRESOURCE& mapping) {
            copy_rows(mapping.pData, mapping.RowPitch, {pixels, row_pitch}, row_bytes(desc.format, desc.width),
                      row_count(desc.format, desc.height));
        });
    }

    std::shared_ptr<Buffer> create_buffer(BufferKind buffer_kind, const void* data, size_t bytes,
                                          bool dynamic) override {
        return Buffer11::create(device(), buffer_kind, data, bytes, dynamic);
    }

    void update_buffer(Buffer* buffer, const void* data, size_t bytes) override {
        if (!buffer || !static_cast<Buffer11*>(buffer)->dynamic) return;
        with_mapping(Buffer11::native(buffer), D3D11_MAP_WRITE_DISCARD, [&](const D3D11_MAPPED_SUBRESOURCE& mapping) {
            // The copy is cut to the size of the buffer. A shorter one leaves the rest undefined,
            // because the old content was discarded: after 64 bytes into a buffer of 256, the last
            // 192 must not be relied on.
            std::memcpy(mapping.pData, data, std::min(bytes, buffer->size));
        });
    }

    std::shared_ptr<Program> create_program(const ShaderSet& set, const char* vertex_entry, const char* pixel_entry,
                                            std::span<const VertexElement> layout, std::string* error) override {
        const Bytecode* vertex = compiler_.compile(set, vertex_entry, ShaderStage::vertex, error);
        // The pixel stage is compiled only after the vertex stage succeeded. A pixel result
        // therefore implies a vertex result, and the next line can dereference both after testing
        // one.
        const Bytecode* pixel = vertex ? compiler_.compile(set, pixel_entry, ShaderStage::pixel, error) : nullptr;
        return pixel ? Program11::create(device(), *vertex, *pixel, layout) : nullptr;
    }

    int supported_samples(TextureFormat format, int wanted) override {
        return largest_sample_count(wanted, [&](UINT count) {
            UINT levels = 0;
            // The call can succeed for a count that the format does not support; it then reports
            // zero quality levels, so both tests are needed.
            return SUCCEEDED(device().CheckMultisampleQualityLevels(dxgi_formats(format).resource, count, &levels)) &&
                   levels > 0;
        });
    }

    void set_render_targets(std::span<const RenderTarget> colour, const RenderTarget& depth) override {
        // The new targets are stored first, because is_current_target() below and in set_texture()
        // has to judge by them and not by the old ones.
        store_targets(colour, depth);
        for (int slot = 0; slot < texture_slots; ++slot) {
            // Direct3D does not let a resource be read and written at once and would clear the
            // slot by itself, leaving `bound_` claiming a texture that is no longer there. Going
            // through set_texture() keeps the two in step.
            if (is_current_target(bound_.bound_textures[slot].get())) set_texture(slot, nullptr);
        }
        // Slots without a view stay null. Colour and depth are set in one call, so an empty depth
        // target also unbinds the former one.
        std::array<ID3D11RenderTargetView*, max_colour_targets> views{};
        std::ranges::transform(colour_targets, views.begin(), Texture11::colour_view);
        context().OMSetRenderTargets(static_cast<UINT>(colour_count), views.data(),
                                     Texture11::depth_view(depth_target));
    }

    void set_viewport(const Viewport& area) override {
        viewport = area;
        const D3D11_VIEWPORT record{area.x, area.y, area.width, area.height, 0, 1};
        context().RSSetViewports(1, &record);
    }

    void clear_color(const RenderTarget& target, const float rgba[4]) override {
        if (auto* view = Texture11::colour_view(target)) context().ClearRenderTargetView(view, rgba);
    }

    void clear_depth(const RenderTarget& target, float depth) override {
        auto* view = Texture11::depth_view(target);
        if (!view) return;
        // Stencil is cleared along with depth, to 0, for the one format tested here. The window's
        // own depth buffer has it, so begin_frame() clears both.
        const bool has_stencil = target.texture->desc.format == TextureFormat::d24s8;
        context().ClearDepthStencilView(view, D3D11_CLEAR_DEPTH | (has_stencil ? D3D11_CLEAR_STENCIL : 0), depth, 0);
    }

    void set_program(Program* program) override {
        // A repeat of the bound program ends here. For a null program the three calls below unbind
        // the layout and both shaders.
        if (!rebind(bound_.bound_program, program)) return;
        const auto* own = static_cast<const Program11*>(program);
        context().IASetInputLayout(own ? own->input_layout.Get() : nullptr);
        context().VSSetShader(own ? own->vertex_shader.Get() : nullptr, nullptr, 0);
        context().PSSetShader(own ? own->pixel_shader.Get() : nullptr, nullptr, 0);
    }

    void set_blend(BlendState* state) override {
        // The exchange records the new state and hands back the old one in one step, so the call
        // to Direct3D is made only on a change. A null blend factor stands for ones, and UINT_MAX
        // leaves every sample enabled.
        if (std::exchange(bound_.bound_blend, state) != state)
            context().OMSetBlendState(Blend11::native(state), nullptr, UINT_MAX);
    }

    void set_raster(RasterState* state) override {
        if (std::exchange(bound_.bound_raster, state) != state) context().RSSetState(Raster11::native(state));
    }

    void set_depth(DepthState* state) override {
        if (std::exchange(bound_.bound_depth, state) != state)
            context().OMSetDepthStencilState(Depth11::native(state), 0);
    }

    // Any slot that Direct3D 11 has; only the first sixteen textures are remembered, to be taken out as targets.
    void set_constant_buffer(int slot, Buffer* buffer) override {
        // Direct3D 11 has 14 of these slots: 13 is accepted and 14 ignored. The buffer goes to
        // both shader stages, and unlike textures it is set anew on each call.
        if (!in_range(slot, D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT)) return;
        ID3D11Buffer* const own = Buffer11::native(buffer);
        context().VSSetConstantBuffers(static_cast<UINT>(slot), 1, &own);
        context().PSSetConstantBuffers(static_cast<UINT>(slot), 1, &own);
    }

    void set_texture(int slot, Texture* texture) override {
        // This must precede rebind(), so that `bound_` remembers null and not the refused texture.
        // When the texture is no longer a target, setting it again then counts as a change and
        // really binds it.
        if (is_current_target(texture)) texture = nullptr;
        if (!in_range(slot, D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT)) return;
        // Slots from `texture_slots` up are not remembered, so they are set each time, and
        // set_render_targets() does not clear them.
        if (slot < texture_slots && !rebind(bound_.bound_textures[slot], texture)) return;
        ID3D11ShaderResourceView* const view = texture ? static_cast<Texture11*>(texture)->shader_view.Get() : nullptr;
        context().PSSetShaderResources(static_cast<UINT>(slot), 1, &view);
    }

    void set_sampler(int slot, Sampler* sampler) override {
        if (!in_range(slot, D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT)) return;
        ID3D11SamplerState* const own = Sampler11::native(sampler);
        context().PSSetSamplers(static_cast<UINT>(slot), 1, &own);
    }

    void set_vertex_buffer(Buffer* buffer, int stride) override {
        ID3D11Buffer* const own = Buffer11::native(buffer);
        const auto step = static_cast<UINT>(stride);
        const UINT offset = 0;
        context().IASetVertexBuffers(0, 1, &own, &step, &offset);
    }

    void set_index_buffer(Buffer* buffer) override {
        // Indices are 32 bits wide; a buffer of 16-bit ones would be read as pairs.
        context().IASetIndexBuffer(Buffer11::native(buffer), DXGI_FORMAT_R32_UINT, 0);
    }

    void draw(Topology topology, uint32_t vertex_count, uint32_t first_vertex) override {
        context().IASetPrimitiveTopology(d3d_topology(topology));
        context().Draw(vertex_count, first_vertex);
        ++draw_calls;
    }

    void draw_indexed(Topology topology, uint32_t index_count, uint32_t first_index) override {
        context().IASetPrimitiveTopology(d3d_topology(topology));
        context().DrawIndexed(index_count, first_index, 0);
        ++draw_calls;
    }

    void resolve(Texture* destination, Texture* source) override {
        if (!destination || !source) return;
        // The view format is passed because a resolve needs a fully typed format, even where the
        // resource itself is typeless. Just the first mip of the first layer is resolved.
        context().ResolveSubresource(native(destination), 0, native(source), 0, dxgi_formats(source->desc.format).view);
    }

    bool ui_init() override {
        ui_started_ = ImGui_ImplDX11_Init(&device(), &context());
        return ui_started_;
    }

    void ui_shutdown() override {
        // Dear ImGui's shutdown expects a finished init, so the flag lets this be called after a
        // failed ui_init() or a second time.
        if (ui_started_) ImGui_ImplDX11_Shutdown();
        ui_started_ = false;
    }

    void ui_new_frame() override { ImGui_ImplDX11_NewFrame(); }

    // Into the current targets. Dear ImGui puts back every binding that it changes, so what `bound_` says stays true.
    void ui_render() override {
        ImDrawData* const draw_data = ImGui::GetDrawData();
        if (!draw_data) return;
        const SamplerDesc every_mip = {.filter = Filter::linear, .address = Address::clamp};
        // Without a sampler the interface is still drawn, with Dear ImGui's own. The commands keep
        // the raw pointer, which is used up within the render call below.
        if (ID3D11SamplerState* const sampler = Sampler11::native(get_sampler(every_mip))) {
            sample_every_mip(*draw_data, sampler);
        }
        ImGui_ImplDX11_RenderDrawData(draw_data);
    }

    std::unique_ptr<TimerFrame> create_timer(int marks) override { return Timer11::create(device(), marks); }

    bool video_memory(uint64_t* usage, uint64_t* budget) override {
        return query_video_memory(api_.adapter.Get(), usage, budget);
    }

private:
    ID3D11Device& device() const { return *api_.device.Get(); }
    ID3D11DeviceContext& context() const { return *api_.context.Get(); }
    static ID3D11Resource* native(Texture* texture) { return static_cast<Texture11*>(texture)->resource.Get(); }

    // This and the three makers below are private and are reached through the base class. Each
    // keeps the description in the state and fills Direct3D's own record from it.
    std::unique_ptr<BlendState> make_blend(const BlendDesc& desc) override {
        auto state = std::make_unique<Blend11>(desc);
        const auto record = translate_blend<D3D11_BLEND_DESC>(desc);
        device().CreateBlendState(&record, &state->object);
        return state;
    }

    std::unique_ptr<RasterState> make_raster(const RasterDesc& desc) override {
        auto state = std::make_unique<Raster11>(desc);
        const auto record = translate_raster<D3D11_RASTERIZER_DESC>(desc);
        device().CreateRasterizerState(&record, &state->object);
        return state;
    }

    std::unique_ptr<DepthState> make_depth(const DepthDesc& desc) override {
        auto state = std::make_unique<Depth11>(desc);
        const auto record = translate_depth<D3D11_DEPTH_STENCIL_DESC>(desc);
        device().CreateDepthStencilState(&record, &state->object);
        return state;
    }

    std::unique_ptr<Sampler> make_sampler(const SamplerDesc& desc) override {
        auto state = std::make_unique<Sampler11>(desc);
        const auto record = translate_sampler<D3D11_SAMPLER_DESC>(desc);
        device().CreateSamplerState(&record, &state->object);
        return state;
    }

    // Maps the first subresource, hands it to `use` and unmaps it. If mapping fails, `use` is not
    // called and nothing is unmapped; the update methods ignore that answer, so their update is
    // dropped.
    template <class Use>
    bool with_mapping(ID3D11Resource* resource, D3D11_MAP access, Use use) {
        D3D11_MAPPED_SUBRESOURCE mapping{};
        if (FAILED(context().Map(resource, 0, access, 0, &mapping))) return false;
        use(mapping);
        context().Unmap(resource, 0);
        return true;
    }

    bool make_window_targets() {
        back_buffer_->describe(window_texture_desc(TextureFormat::rgba8));
        // The depth buffer is made last, so its presence means that all the window's targets
        // exist, which resize() relies on.
        if (FAILED(swap_chain_.get()->GetBuffer(0, IID_PPV_ARGS(&back_buffer_->resource))) ||
            FAILED(device().CreateRenderTargetView(native(back_buffer()), nullptr,
                                                   &back_buffer_->colour_views.emplace_back()))) {
            return false;
        }
        depth_buffer_ = Texture11::create(device(), window_texture_desc(TextureFormat::d24s8), {});
        return depth_buffer_ != nullptr;
    }

    void release_window_targets() {
        // Unbinding comes first: the context holds references of its own, and resetting ours alone
        // would not free the back buffer.
        set_render_targets({}, {});
        back_buffer_->colour_views.clear();
        back_buffer_->resource.Reset();
        depth_buffer_.reset();
    }

    Api11 api_;
    SwapChain swap_chain_;
    HlslCompiler compiler_;
    // This object lives as long as the device, and a resize swaps just what is inside it, so a
    // pointer from back_buffer() stays good. The depth buffer is a new object after each resize,
    // and a kept pointer to the old one would dangle.
    std::shared_ptr<Texture11> back_buffer_ = std::make_shared<Texture11>(window_texture_desc(TextureFormat::rgba8));
    std::shared_ptr<Texture11> depth_buffer_;
    Bindings bound_;  // the program, states and textures that the context holds, to skip repeats
    bool ui_started_ = false;
};

}  // namespace

// The device comes back unstarted: init() has to succeed before anything is drawn.
std::unique_ptr<Device> create_device11() {
    return std::make_unique<Device11>();
}

}  // namespace eng
