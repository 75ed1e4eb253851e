// Compiles the entry points of shader sets at run time, each once.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Gfx/ShaderSet.h"

namespace eng {

enum class ShaderStage { vertex, pixel };

using Bytecode = std::vector<uint8_t>;

class HlslCompiler {
public:
    // Null on failure, which is logged, copied into `error` when there is one, and not remembered.
    const Bytecode* compile(const ShaderSet& set, const char* entry, ShaderStage stage, std::string* error);

private:
    std::map<std::tuple<const char*, std::string, ShaderStage>, Bytecode> cache_;  // the text's address stands for it
};

}  // namespace eng
