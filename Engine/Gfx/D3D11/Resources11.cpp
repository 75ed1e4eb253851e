// Making textures with their views, buffers, programs and timers.
#include "Engine/Gfx/D3D11/Resources11.h"

#include <algorithm>

#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Creates the Direct3D 11 objects behind textures, buffers, programs and timers, and finds the
// view of one texture layer. Each create() first builds the wrapper, then fills its COM pointers,
// and drops the whole wrapper if a step fails, so no half-made object gets out. A texture needs
// its resource before its views. A timer is used in the order begin(), mark(), end(), and then
// read() until the results have arrived.
template <class View>
View* view_of_layer(const std::vector<ComPtr<View>>& views, int layer) {
    return layer >= 0 && layer < std::ssize(views) ? views[static_cast<size_t>(layer)].Get() : nullptr;
}

// Any kind other than vertex and index is bound as a constant buffer, so a new kind would need its
// own case here.
UINT bind_flags(BufferKind kind) {
    if (kind == BufferKind::vertex) return D3D11_BIND_VERTEX_BUFFER;
    return kind == BufferKind::index ? D3D11_BIND_INDEX_BUFFER : D3D11_BIND_CONSTANT_BUFFER;
}

// Serves texture and buffer records alike, as both have these two fields. Dynamic resources can be
// mapped for writing by the processor; the others give it no access.
template <class Record>
void set_usage(Record& record, bool dynamic) {
    record.Usage = dynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    record.CPUAccessFlags = dynamic ? D3D11_CPU_ACCESS_WRITE : 0;
}

}  // namespace

std::shared_ptr<Texture11> Texture11::create(ID3D11Device& device, const TextureDesc& desc,
                                             std::span<const SubresourceData> initial) {
    auto texture = std::make_shared<Texture11>(desc);
    return texture->make_resource(device, initial) && texture->make_views(device) ? texture : nullptr;
}

ID3D11RenderTargetView* Texture11::colour_view(const RenderTarget& target) {
    return target.texture ? view_of_layer(static_cast<Texture11*>(target.texture)->colour_views, target.layer)
                          : nullptr;
}

ID3D11DepthStencilView* Texture11::depth_view(const RenderTarget& target) {
    return target.texture ? view_of_layer(static_cast<Texture11*>(target.texture)->depth_views, target.layer) : nullptr;
}

bool Texture11::make_resource(ID3D11Device& device, std::span<const SubresourceData> initial) {
    // Initial data is all or nothing: one entry for each mip of each layer. A cube with 6 layers
    // and 9 mips takes 54 entries, and any other number but zero fails.
    if (!initial.empty() && std::ssize(initial) != desc.layers * desc.mips) return false;
    std::vector<D3D11_SUBRESOURCE_DATA> contents;
    for (int i = 0; i < std::ssize(initial); ++i) {
        const SubresourceData& data = initial[static_cast<size_t>(i)];
        // Entries run through all mips of one layer before the next layer, and `%` binds tighter
        // than `>>`. With 9 mips and a width of 256, entry 11 is mip 11 % 9 = 2 of the second
        // layer, 256 >> 2 = 64 pixels wide. That width gives the pitch when the caller left it at
        // 0.
        const uint32_t packed_pitch = row_bytes(desc.format, desc.width >> i % desc.mips);
        contents.push_back({data.pixels, data.row_pitch != 0 ? data.row_pitch : packed_pitch, 0});
    }

    D3D11_TEXTURE2D_DESC record{.Width = static_cast<UINT>(desc.width),
                                .Height = static_cast<UINT>(desc.height),
                                .MipLevels = static_cast<UINT>(desc.mips),
                                .ArraySize = static_cast<UINT>(desc.layers),
                                .Format = dxgi_formats(desc.format).resource,
                                .SampleDesc = {static_cast<UINT>(desc.samples), 0},
                                .BindFlags = D3D11_BIND_SHADER_RESOURCE};
    set_usage(record, desc.dynamic);
    if (desc.render_target) {
        // This adds to the shader flag, so a target can also be sampled later. Depth formats
        // cannot be bound as colour, hence the choice.
        record.BindFlags |= is_depth_format(desc.format) ? D3D11_BIND_DEPTH_STENCIL : D3D11_BIND_RENDER_TARGET;
    }
    if (desc.kind == TextureKind::cube) record.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
    return SUCCEEDED(device.CreateTexture2D(&record, contents.empty() ? nullptr : contents.data(), &resource));
}

// One shader view covers the texture, while a render target also gets one view for each layer, so
// that a single cube face can be drawn into. The loop ends at the first failure, which becomes the
// result.
bool Texture11::make_views(ID3D11Device& device) {
    const auto whole = translate_shader_view<D3D11_SHADER_RESOURCE_VIEW_DESC>(desc);
    HRESULT result = device.CreateShaderResourceView(resource.Get(), &whole, &shader_view);
    for (int layer = 0; desc.render_target && layer < desc.layers && SUCCEEDED(result); ++layer) {
        if (is_depth_format(desc.format)) {
            const auto view = translate_target_view<D3D11_DEPTH_STENCIL_VIEW_DESC>(desc, layer);
            // The view is written straight into the new last element, so its index equals the
            // layer, as view_of_layer() expects.
            result = device.CreateDepthStencilView(resource.Get(), &view, &depth_views.emplace_back());
        } else {
            const auto view = translate_target_view<D3D11_RENDER_TARGET_VIEW_DESC>(desc, layer);
            result = device.CreateRenderTargetView(resource.Get(), &view, &colour_views.emplace_back());
        }
    }
    return SUCCEEDED(result);
}

std::shared_ptr<Buffer11> Buffer11::create(ID3D11Device& device, BufferKind kind, const void* data, size_t bytes,
                                           bool dynamic) {
    auto buffer = std::make_shared<Buffer11>(kind, bytes);
    buffer->dynamic = dynamic;
    // The size is passed on unrounded. Direct3D wants constant buffers in multiples of 16 bytes,
    // so one of 20 bytes fails and gives null.
    D3D11_BUFFER_DESC record{.ByteWidth = static_cast<UINT>(bytes), .BindFlags = bind_flags(kind)};
    set_usage(record, dynamic);
    const D3D11_SUBRESOURCE_DATA contents{data};
    return SUCCEEDED(device.CreateBuffer(&record, data ? &contents : nullptr, &buffer->resource)) ? buffer : nullptr;
}

std::shared_ptr<Program11> Program11::create(ID3D11Device& device, const Bytecode& vertex_code,
                                             const Bytecode& pixel_code, std::span<const VertexElement> layout) {
    auto program = std::make_shared<Program11>();
    HRESULT result =
        device.CreateVertexShader(vertex_code.data(), vertex_code.size(), nullptr, &program->vertex_shader);
    if (SUCCEEDED(result)) {
        result = device.CreatePixelShader(pixel_code.data(), pixel_code.size(), nullptr, &program->pixel_shader);
    }
    if (SUCCEEDED(result) && !layout.empty()) {
        const auto elements = translate_layout<D3D11_INPUT_ELEMENT_DESC>(layout);
        // Direct3D checks the layout against the inputs of the vertex shader, which is why the
        // vertex bytecode is needed again. A program without elements keeps a null layout.
        result = device.CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()), vertex_code.data(),
                                          vertex_code.size(), &program->input_layout);
    }
    return SUCCEEDED(result) ? program : nullptr;
}

std::unique_ptr<Timer11> Timer11::create(ID3D11Device& device, int marks) {
    constexpr D3D11_QUERY_DESC disjoint{D3D11_QUERY_TIMESTAMP_DISJOINT};
    constexpr D3D11_QUERY_DESC timestamp{D3D11_QUERY_TIMESTAMP};
    auto timer = std::make_unique<Timer11>();
    device.GetImmediateContext(&timer->context_);
    if (FAILED(device.CreateQuery(&disjoint, &timer->disjoint_))) return nullptr;
    for (int mark = 0; mark < marks; ++mark) {
        // The queries are made in order, so the index of a mark is its place in this vector.
        if (FAILED(device.CreateQuery(&timestamp, &timer->timestamps_.emplace_back()))) return nullptr;
    }
    return timer;
}

void Timer11::begin() {
    context_->Begin(disjoint_.Get());
    // Marks of the previous round no longer count, though their queries are used again.
    used_ = 0;
}

void Timer11::mark(int index) {
    if (index < 0 || index >= std::ssize(timestamps_)) return;
    // A timestamp query has no Begin; End asks for the time at which the card gets to this point.
    context_->End(timestamps_[static_cast<size_t>(index)].Get());
    // This is the highest mark plus one, not a count of marks. After marks 0, 1 and 4 it is 5, and
    // read() then asks for 2 and 3 as well, so marks should be set without gaps.
    used_ = std::max(used_, index + 1);
}

void Timer11::end() {
    context_->End(disjoint_.Get());
}

// Does not wait. False means that a result is not there yet, and the caller may ask again later;
// `ms` can be partly written by then.
bool Timer11::read(double* ms, int count, bool* reliable) {
    const auto fetch = [this](ID3D11Query* query, auto& data) {
        // A result that is not ready gives S_FALSE, which SUCCEEDED would accept, so the test is
        // for S_OK itself.
        return context_->GetData(query, &data, sizeof data, D3D11_ASYNC_GETDATA_DONOTFLUSH) == S_OK;
    };
    D3D11_QUERY_DATA_TIMESTAMP_DISJOINT clock{};
    if (!fetch(disjoint_.Get(), clock)) return false;
    const double ms_per_tick = clock.Frequency != 0 ? 1000.0 / static_cast<double>(clock.Frequency) : 0;
    UINT64 first = 0;
    for (int mark = 0; mark < std::min(count, used_); ++mark) {
        UINT64 ticks = 0;
        if (!fetch(timestamps_[static_cast<size_t>(mark)].Get(), ticks)) return false;
        if (mark == 0) first = ticks;
        // Times count from mark 0, which is therefore 0. At 10,000,000 ticks a second one tick is
        // 0.0001 ms, so marks at 5,000 and 25,000 ticks give 0 and 2 ms. Entries from `used_` up
        // are not written.
        ms[mark] = static_cast<double>(ticks - first) * ms_per_tick;
    }
    // If the card's clock changed its rate or was interrupted during the measurement, the times
    // are still filled in, but marked as unreliable.
    if (reliable) *reliable = !clock.Disjoint && ms_per_tick > 0;
    return true;
}

}  // namespace eng
