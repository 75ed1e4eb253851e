// The resources of the Direct3D 11 back end. Each `create` answers with an empty pointer on failure.
#pragma once

#include <d3d11.h>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/Dxgi/Com.h"
#include "Engine/Gfx/Dxgi/HlslCompiler.h"

namespace eng {

// Wraps Direct3D 11 objects in the engine's own resource types, each holding them by COM pointers
// that release them with the wrapper. The static helpers turn an engine pointer into the Direct3D
// one by an unchecked cast, so they must be given resources that this back end made. Null goes in
// and comes out as null, which Direct3D takes as unbinding or as its default.
class Texture11 final : public Texture {
public:
    using Texture::Texture;

    static std::shared_ptr<Texture11> create(ID3D11Device& device, const TextureDesc& desc,
                                             std::span<const SubresourceData> initial);

    // The handle is the bare address of the shader view and holds no reference, so the texture
    // must live until the interface that shows it has been drawn.
    uint64_t ui_handle() override { return reinterpret_cast<uint64_t>(shader_view.Get()); }

    // Null when the target has no such view.
    static ID3D11RenderTargetView* colour_view(const RenderTarget& target);
    static ID3D11DepthStencilView* depth_view(const RenderTarget& target);

    ComPtr<ID3D11Texture2D> resource;
    ComPtr<ID3D11ShaderResourceView> shader_view;
    std::vector<ComPtr<ID3D11RenderTargetView>> colour_views;  // one a layer
    // Filled in place of `colour_views` when the format is a depth format. Both stay empty for a
    // texture that is not a render target.
    std::vector<ComPtr<ID3D11DepthStencilView>> depth_views;

private:
    bool make_resource(ID3D11Device& device, std::span<const SubresourceData> initial);
    bool make_views(ID3D11Device& device);
};

class Buffer11 final : public Buffer {
public:
    using Buffer::Buffer;

    static std::shared_ptr<Buffer11> create(ID3D11Device& device, BufferKind kind, const void* data, size_t bytes,
                                            bool dynamic);
    static ID3D11Buffer* native(Buffer* buffer) {
        return buffer ? static_cast<Buffer11*>(buffer)->resource.Get() : nullptr;
    }

    ComPtr<ID3D11Buffer> resource;
    // Set by create() to match the usage of the resource. Device11::update_buffer() goes by it, so
    // changing it later would lead to a mapping that Direct3D refuses.
    bool dynamic = false;
};

class Program11 final : public Program {
public:
    static std::shared_ptr<Program11> create(ID3D11Device& device, const Bytecode& vertex_code,
                                             const Bytecode& pixel_code, std::span<const VertexElement> layout);

    ComPtr<ID3D11VertexShader> vertex_shader;
    ComPtr<ID3D11PixelShader> pixel_shader;
    ComPtr<ID3D11InputLayout> input_layout;  // none without vertex elements
};

// One template serves all four kinds of state, which differ just in their description and their
// Direct3D interface.
template <class Desc, class Interface>
class State11 final : public StateObject<Desc> {
public:
    using StateObject<Desc>::StateObject;

    // Null, which is Direct3D's default state, for null.
    static Interface* native(StateObject<Desc>* state) {
        return state ? static_cast<State11*>(state)->object.Get() : nullptr;
    }

    ComPtr<Interface> object;
};

using Blend11 = State11<BlendDesc, ID3D11BlendState>;
using Raster11 = State11<RasterDesc, ID3D11RasterizerState>;
using Depth11 = State11<DepthDesc, ID3D11DepthStencilState>;
using Sampler11 = State11<SamplerDesc, ID3D11SamplerState>;

// Measures one stretch of the card's work. The marks have to lie between begin() and end(),
// because the disjoint query around them supplies the clock rate that turns ticks into
// milliseconds.
class Timer11 final : public TimerFrame {
public:
    static std::unique_ptr<Timer11> create(ID3D11Device& device, int marks);

    void begin() override;
    void mark(int index) override;
    void end() override;
    bool read(double* ms, int count, bool* reliable) override;

private:
    ComPtr<ID3D11DeviceContext> context_;
    ComPtr<ID3D11Query> disjoint_;
    std::vector<ComPtr<ID3D11Query>> timestamps_;
    // One more than the highest mark set since begin(); read() goes no further.
    int used_ = 0;
};

}  // namespace eng
