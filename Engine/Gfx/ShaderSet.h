// A family of shaders in the three languages that the back ends take. Tools/shaders_gen makes these records from one
// HLSL file at build time.
#pragma once

#include <cstddef>
#include <span>

namespace eng {

struct GlslShader {
    const char* entry;
    const char* source;  // a whole GLSL ES text, from its #version line on
    int version;         // 300 or 310
};

struct DxilShader {
    const char* entry;
    const void* code;
    size_t size;
};

// Static and read-only: the devices key their caches by the addresses of its texts.
struct ShaderSet {
    const char* name;
    const char* hlsl;  // one text with every entry point
    std::span<const GlslShader> glsl;
    // Which slot each GLSL resource stands for: "t:Tex=0,Lightmap=1;s:Samp=0;b:type_Frame=0".
    const char* bindings;
    std::span<const DxilShader> dxil;  // when empty, Direct3D 12 compiles the HLSL
};

}  // namespace eng
