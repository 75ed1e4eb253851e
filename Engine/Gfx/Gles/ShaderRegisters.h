// The bindings string of a shader set, which says what slot each GLSL texture, sampler and uniform block stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// GLSL has no separate samplers: a sampler uniform is one texture read through one sampler.
struct SamplerBinding {
    static constexpr int no_sampler = -1;

    int texture_slot = 0;
    int sampler_slot = no_sampler;

    bool operator==(const SamplerBinding&) const = default;
};

struct ShaderRegisters {
    struct Register {
        std::string name;
        int slot = 0;
    };

    // What such a uniform's name begins with; the texture's name and the sampler's follow.
    static constexpr std::string_view combined_prefix = "SPIRV_Cross_Combined";

    // "t:Tex=0,Lightmap=1;s:Samp=0;b:type_Frame=0". What is ill-formed is skipped.
    static ShaderRegisters parse(std::string_view bindings);

    std::optional<SamplerBinding> find_combined(std::string_view uniform_name) const;

    std::vector<Register> textures;
    std::vector<Register> samplers;
    std::vector<Register> blocks;
};

}  // namespace eng
