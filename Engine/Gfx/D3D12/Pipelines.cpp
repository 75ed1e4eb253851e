// Programs, the root signature, and the cache of pipeline states.
#include "Engine/Gfx/D3D12/Pipelines.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Gfx/D3D12/Texture12.h"
#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Counted over the whole run, so that a device made anew does not log them all again.
constexpr int most_logged_failures = 8;
// Atomic, as it is shared by all devices of the process.
std::atomic<int> pipeline_failures = 0;

Bytecode find_dxil(const ShaderSet& set, const char* entry) {
    for (const DxilShader& shader : set.dxil) {
        const auto* code = static_cast<const uint8_t*>(shader.code);
        // Matched by entry name alone, and the first match wins. An empty result means not found,
        // which Program12::create treats as an error.
        if (std::strcmp(shader.entry, entry) == 0) return {code, code + shader.size};
    }
    return {};
}

D3D12_ROOT_PARAMETER table_parameter(const D3D12_DESCRIPTOR_RANGE& range) {
    D3D12_ROOT_PARAMETER parameter{D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE};
    // Keeps a pointer to the range, so the range must live until the root signature has been
    // serialized.
    parameter.DescriptorTable = {1, &range};
    return parameter;
}

}  // namespace

std::shared_ptr<Program12> Program12::create(HlslCompiler& compiler, const ShaderSet& set, const char* vertex_entry,
                                             const char* pixel_entry, std::span<const VertexElement> layout,
                                             std::string* error) {
    auto program = std::make_shared<Program12>();
    program->input_layout = translate_layout<D3D12_INPUT_ELEMENT_DESC>(layout);
    if (set.dxil.empty()) {
        const Bytecode* vertex = compiler.compile(set, vertex_entry, ShaderStage::vertex, error);
        // If the vertex shader fails the pixel shader is not compiled, so error keeps the first
        // message and one test covers both.
        const Bytecode* pixel = vertex ? compiler.compile(set, pixel_entry, ShaderStage::pixel, error) : nullptr;
        if (!pixel) return nullptr;
        program->vs_code = *vertex;
        program->ps_code = *pixel;
        return program;
    }

    program->vs_code = find_dxil(set, vertex_entry);
    program->ps_code = find_dxil(set, pixel_entry);
    if (!program->vs_code.empty() && !program->ps_code.empty()) return program;
    const std::string message =
        stringf("no DXIL for %s %s/%s (Tools/shaders_gen)", set.name, vertex_entry, pixel_entry);
    log_print(LogLevel::error, "Shader %s", message.c_str());
    if (error) *error = message;
    return nullptr;
}

// Joins the layout as text with the bytes of both shaders. The result may contain zero bytes, so
// it is to be compared as a whole string and not as C text.
std::string Program12::identity() const {
    std::string text;
    for (const D3D12_INPUT_ELEMENT_DESC& element : input_layout) {
        text += stringf("%s%u %d %u;", element.SemanticName, element.SemanticIndex, static_cast<int>(element.Format),
                        element.AlignedByteOffset);
    }
    return text.append(vs_code.begin(), vs_code.end()).append(ps_code.begin(), ps_code.end());
}

bool Pipelines::init() {
    // Two tables, because samplers live in a heap of their own and may not share a table with
    // textures. Both ranges start at register 0.
    constexpr D3D12_DESCRIPTOR_RANGE textures{D3D12_DESCRIPTOR_RANGE_TYPE_SRV, texture_slots};
    constexpr D3D12_DESCRIPTOR_RANGE samplers{D3D12_DESCRIPTOR_RANGE_TYPE_SAMPLER, sampler_slots};
    // With four constant slots the parameters 0 to 3 are the buffers b0 to b3, 4 is the texture
    // table and 5 the sampler table. DrawState uses the same indices when it binds, so the order
    // here cannot change alone.
    D3D12_ROOT_PARAMETER parameters[sampler_table_parameter + 1]{};
    for (UINT slot = 0; slot < constant_buffer_slots; ++slot) {
        parameters[slot].ParameterType = D3D12_ROOT_PARAMETER_TYPE_CBV;
        parameters[slot].Descriptor = {slot, 0};
    }
    parameters[texture_table_parameter] = table_parameter(textures);
    parameters[sampler_table_parameter] = table_parameter(samplers);
    // The flag is needed for pipeline states that have an input layout.
    const D3D12_ROOT_SIGNATURE_DESC desc{std::size(parameters), parameters, 0, nullptr,
                                         D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT};

    ComPtr<ID3DBlob> blob;
    ComPtr<ID3DBlob> complaint;
    if (FAILED(D3D12SerializeRootSignature(&desc, D3D_ROOT_SIGNATURE_VERSION_1_0, &blob, &complaint))) {
        // The serializer may fail without leaving a text, so the blob is tested before it is read.
        log_print(LogLevel::error, "D3D12: root signature: %s",
                  complaint ? static_cast<const char*>(complaint->GetBufferPointer()) : "?");
        return false;
    }
    return SUCCEEDED(stream_.core()->device->CreateRootSignature(0, blob->GetBufferPointer(), blob->GetBufferSize(),
                                                                 IID_PPV_ARGS(&root_signature_)));
}

void Pipelines::adopt(Program12& program) {
    // An identity seen before keeps its first id. If a program got 5 and an equal one arrives when
    // the next id is 6, the second also gets 5 and 6 is left unused, so gaps in the ids are
    // normal.
    program.id = program_ids_.try_emplace(program.identity(), next_object_id()).first->second;
}

ID3D12PipelineState* Pipelines::pipeline_state(const Bindings& bound, const Device& device, Topology topology) {
    // The program must not be null here; flush_draw_state has tested it and the three states.
    const auto& program = static_cast<const Program12&>(*bound.bound_program);
    // Only lines or not lines goes into the key, as a pipeline state fixes the kind of primitive
    // and the exact topology is set on the list.
    PsoKey key{program.id, static_cast<const Blend12*>(bound.bound_blend),
               static_cast<const Raster12*>(bound.bound_raster), static_cast<const Depth12*>(bound.bound_depth),
               topology == Topology::lines};
    for (const RenderTarget& target : device.colour_targets) {
        const Texture12* texture = Texture12::colour_target(target);
        if (!texture) continue;
        // Formats are packed past empty slots, in the order in which record_targets binds the
        // views. One colour target with 4 samples and a matching depth target give a count of 1
        // and samples of 4; with no target at all samples stays 1.
        key.target_formats[key.target_count++] = dxgi_formats(texture->desc.format).target;
        key.samples = static_cast<UINT>(texture->desc.samples);
    }
    if (const Texture12* texture = Texture12::depth_target(device.depth_target)) {
        key.depth_format = dxgi_formats(texture->desc.format).target;
        key.samples = static_cast<UINT>(texture->desc.samples);
    }

    const auto [place, is_new] = pso_cache.try_emplace(key);
    // The entry exists before make runs, so a failed attempt stays in the cache as null. Later
    // draws with the same key find that null and are skipped without asking the card again.
    if (is_new) place->second = make(key, program);
    return place->second.Get();
}

ComPtr<ID3D12PipelineState> Pipelines::make(const PsoKey& key, const Program12& program) {
    // Without a depth target the bound depth state is set aside for one with both its switches
    // off, as there is no depth buffer to test or write.
    const bool has_depth = key.depth_format != DXGI_FORMAT_UNKNOWN;
    D3D12_GRAPHICS_PIPELINE_STATE_DESC desc{
        .pRootSignature = root_signature(),
        .VS = {program.vs_code.data(), program.vs_code.size()},
        .PS = {program.ps_code.data(), program.ps_code.size()},
        .BlendState = key.blend->record,
        .SampleMask = UINT_MAX,
        .RasterizerState = key.raster->record,
        .DepthStencilState = has_depth ? key.depth->record : translate_depth<D3D12_DEPTH_STENCIL_DESC>({false, false}),
        .InputLayout = {program.input_layout.data(), static_cast<UINT>(program.input_layout.size())},
        .PrimitiveTopologyType =
            key.lines ? D3D12_PRIMITIVE_TOPOLOGY_TYPE_LINE : D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE,
        .NumRenderTargets = key.target_count,
        .DSVFormat = key.depth_format,
        .SampleDesc = {key.samples, 0}};
    // The whole array is copied. Entries past the count are still DXGI_FORMAT_UNKNOWN, which
    // Direct3D 12 requires of unused targets.
    std::ranges::copy(key.target_formats, desc.RTVFormats);

    ComPtr<ID3D12PipelineState> state;
    const HRESULT result = stream_.core()->device->CreateGraphicsPipelineState(&desc, IID_PPV_ARGS(&state));
    // The counter moves only on a failure, as the test stops before it otherwise. The eighth
    // failure is still logged, and the ninth is counted in silence.
    if (FAILED(result) && ++pipeline_failures <= most_logged_failures) {
        log_print(LogLevel::error, "D3D12: a pipeline state could not be made (0x%08x)", code_of(result));
    }
    // Called for success and failure alike and outside the log limit, so the stream learns of each
    // result.
    stream_.check(result, "CreateGraphicsPipelineState");
    return state;
}

}  // namespace eng
