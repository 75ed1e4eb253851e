// The little of an HLSL text that the generator has to understand: its entry points and its registers.
#pragma once

#include <string>
#include <vector>

namespace shaders {

enum class Stage { vertex, pixel };

struct Field {
    std::string name;
    std::string semantic;
};

// A function named vs_* or ps_* that is defined at the start of a line and has one parameter.
struct EntryPoint {
    std::string name;
    Stage stage = Stage::vertex;
    std::string parameter;
    std::vector<Field> inputs;   // empty unless the parameter is a struct
    std::vector<Field> outputs;  // empty unless the result is one
};

struct Register {
    char kind = 't';  // 't' texture, 's' sampler, 'b' constant buffer
    std::string name;
    int slot = 0;
};

struct HlslOutline {
    static HlslOutline parse(const std::string& hlsl);

    // As eng::ShaderSet::bindings.
    std::string bindings() const;

    std::vector<EntryPoint> entries;
    std::vector<Register> registers;
};

// What a constant buffer is called in GLSL.
inline std::string block_name(const std::string& cbuffer) {
    return "type_" + cbuffer;
}

}  // namespace shaders
