// Reading a bindings string, and taking a combined sampler's name apart.
#include "Engine/Gfx/Gles/ShaderRegisters.h"

#include <charconv>

#include "Engine/Core/Text.h"

namespace eng {
namespace {

// Connects the names in generated GLSL with register slots. parse() sorts a bindings string into
// textures, samplers and blocks, and find_combined() uses the first two lists to split a combined
// sampler's name into its texture and sampler slots.
constexpr std::string_view fetch_without_sampler = "SPIRV_Cross_DummySampler";

}  // namespace

// "t:a=0,b=1;s:c=2" gives textures a and b in slots 0 and 1, and sampler c in slot 2. A group
// letter other than t or s means blocks; groups without a colon and items without "=" are skipped.
ShaderRegisters ShaderRegisters::parse(std::string_view bindings) {
    ShaderRegisters registers;
    for (const std::string_view group : split_trimmed(bindings, ';', true)) {
        if (group.size() < 3 || group[1] != ':') continue;
        auto& list = group[0] == 't' ? registers.textures : group[0] == 's' ? registers.samplers : registers.blocks;
        for (const std::string_view item : split_trimmed(group.substr(2), ',', true)) {
            const size_t equals = item.find('=');
            if (equals == std::string_view::npos) continue;
            Register& added = list.emplace_back(Register{std::string(item.substr(0, equals))});
            std::from_chars(item.data() + equals + 1, item.data() + item.size(), added.slot);
        }
    }
    return registers;
}

// Nothing parts the two names, so the longest texture name that leaves a sampler's wins.
std::optional<SamplerBinding> ShaderRegisters::find_combined(std::string_view uniform_name) const {
    if (!uniform_name.starts_with(combined_prefix)) return std::nullopt;
    const std::string_view names = uniform_name.substr(combined_prefix.size());

    std::optional<SamplerBinding> best;
    size_t best_length = 0;
    for (const Register& texture : textures) {
        // With textures "shadow" and "shadowMap", the names "shadowMapLinear" split as "shadowMap"
        // and "Linear"; "shadow" would leave "MapLinear", which counts only if a sampler has that
        // name.
        if (texture.name.size() <= best_length || !names.starts_with(texture.name)) continue;
        const std::string_view sampler_name = names.substr(texture.name.size());
        SamplerBinding binding{texture.slot};
        for (const Register& sampler : samplers) {
            if (sampler.name == sampler_name) binding.sampler_slot = sampler.slot;
        }
        if (binding.sampler_slot == SamplerBinding::no_sampler && sampler_name != fetch_without_sampler) continue;
        best = binding;
        best_length = texture.name.size();
    }
    return best;
}

}  // namespace eng
