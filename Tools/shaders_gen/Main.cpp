// Makes the C++ source of one eng::ShaderSet from its HLSL file. The GLSL ES of each entry point comes from glslang and
// spirv-cross. cmake/Shaders.cmake runs this at build time.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tools/shaders_gen/GlslMending.h"

namespace shaders {
namespace {

constexpr const char* usage = "Usage: shaders_gen SET_NAME NAMESPACE INPUT.hlsl OUTPUT.cpp GLSLANG SPIRV_CROSS\n";

struct Job {
    std::string set_name;
    std::string name_space;
    std::string input;
    std::string output;
    std::string glslang;
    std::string spirv_cross;
};

struct Glsl {
    std::string entry;
    std::string source;
    int version = 300;
};

bool run(const std::string& command) {
    if (std::system(command.c_str()) == 0) return true;
    std::fprintf(stderr, "shaders_gen: this failed: %s\n", command.c_str());
    return false;
}

std::optional<std::string> cross_compile(const Job& job, const std::string& spirv, int version) {
    const std::string glsl = job.output + ".glsl";
    if (!run(eng::stringf(R"("%s" "%s" --es --version %d --remove-unused-variables --output "%s")",
                          job.spirv_cross.c_str(), spirv.c_str(), version, glsl.c_str()))) {
        return std::nullopt;
    }
    return eng::read_text_file(eng::path_from_utf8(glsl));
}

std::optional<Glsl> translate(const Job& job, const EntryPoint& entry, const HlslOutline& outline) {
    const std::string spirv = job.output + ".spv";
    if (!run(eng::stringf(R"("%s" --quiet -D -V -S %s -e %s "%s" -o "%s")", job.glslang.c_str(),
                          entry.stage == Stage::vertex ? "vert" : "frag", entry.name.c_str(), job.input.c_str(),
                          spirv.c_str()))) {
        return std::nullopt;
    }
    Glsl glsl{entry.name};
    auto source = cross_compile(job, spirv, glsl.version);
    if (source && source->find("sampler2DMS") != std::string::npos) {
        glsl.version = 310;  // the first that can read single samples
        source = cross_compile(job, spirv, glsl.version);
    }
    if (!source) return std::nullopt;
    glsl.source = mend_glsl(*source, entry, outline);
    return glsl;
}

// One literal a line, since compilers limit the length of each.
std::string cpp_literal(const std::string& text) {
    std::string literal;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        literal += "\n    R\"line(" + line + ")line\" \"\\n\"";
    }
    return literal;
}

std::string cpp_source(const Job& job, const std::string& hlsl, const HlslOutline& outline,
                       const std::vector<Glsl>& shaders) {
    std::ostringstream out;
    out << "// Made by shaders_gen; do not edit.\n#include \"Engine/Gfx/ShaderSet.h\"\n\n";
    out << "static const char hlsl[] =" << cpp_literal(hlsl) << ";\n\nstatic const eng::GlslShader glsl[] = {\n";
    for (const Glsl& shader : shaders) {
        out << "{\"" << shader.entry << "\"," << cpp_literal(shader.source) << ",\n    " << shader.version << "},\n";
    }
    out << "};\n\nnamespace " << job.name_space << " {\nextern const eng::ShaderSet " << job.set_name << "_shaders{\""
        << job.set_name << "\", hlsl, glsl, \"" << outline.bindings() << "\", {}};\n}\n";
    return out.str();
}

bool generate(const Job& job) {
    const auto hlsl = eng::read_text_file(eng::path_from_utf8(job.input));
    const HlslOutline outline = HlslOutline::parse(hlsl.value_or(""));
    if (outline.entries.empty()) {
        std::fprintf(stderr, "shaders_gen: %s cannot be read, or has no entry point\n", job.input.c_str());
        return false;
    }
    std::vector<Glsl> shaders;
    for (const EntryPoint& entry : outline.entries) {
        const auto glsl = translate(job, entry, outline);
        if (!glsl) return false;
        shaders.push_back(*glsl);
    }
    return eng::write_text_file(eng::path_from_utf8(job.output), cpp_source(job, *hlsl, outline, shaders));
}

}  // namespace
}  // namespace shaders

int main(int count, char** arguments) {
    if (count != 7) {
        std::fputs(shaders::usage, stderr);
        return 2;
    }
    const shaders::Job job{arguments[1], arguments[2], arguments[3], arguments[4], arguments[5], arguments[6]};
    return shaders::generate(job) ? 0 : 1;
}
