// The device finds attributes and blocks by name, GLSL ES 3.00 links the stages by name, and the shaders are written
// for Direct3D's window origin and depth range.
#include "Tools/shaders_gen/GlslMending.h"

#include <regex>

namespace shaders {
namespace {

// glslang flattens an entry's result into variables of this prefix, and its parameter into <parameter>_<field>.
constexpr const char* output_prefix = "_entryPointOutput_";

constexpr const char* vertex_main = R"(
uniform vec4 dev_Flip;

void main()
{
    shader_main();
    gl_Position.y *= dev_Flip.x;
    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;
}
)";

constexpr const char* pixel_prologue = R"(uniform vec4 dev_Flip;

vec4 dev_FragCoord()
{
    return vec4(gl_FragCoord.x, dev_Flip.y + dev_Flip.z * gl_FragCoord.y, gl_FragCoord.zw);
}

)";

void replace(std::string& text, const std::string& pattern, const std::string& replacement) {
    text = std::regex_replace(text, std::regex(pattern), replacement);
}

void rename(std::string& text, const std::string& from, const std::string& to) {
    replace(text, "\\b" + from + "\\b", to);
}

std::string varying_name(const Field& field) {
    return "var_" + field.semantic;
}

void mend_vertex_stage(std::string& glsl, const EntryPoint& entry) {
    for (const Field& field : entry.inputs) {
        rename(glsl, entry.parameter + "_" + field.name, "in_var_" + field.semantic);
    }
    for (const Field& field : entry.outputs) {
        rename(glsl, output_prefix + field.name, varying_name(field));
    }
    rename(glsl, "main", "shader_main");
    glsl += vertex_main;
}

void mend_pixel_stage(std::string& glsl, const EntryPoint& entry) {
    for (const Field& field : entry.inputs) {
        rename(glsl, entry.parameter + "_" + field.name, varying_name(field));
    }
    replace(glsl, "precision mediump float", "precision highp float");
    rename(glsl, "gl_FragCoord", "dev_FragCoord()");
    replace(glsl, "void main\\(\\)", std::string(pixel_prologue) + "$&");
}

}  // namespace

std::string mend_glsl(std::string glsl, const EntryPoint& entry, const HlslOutline& outline) {
    for (const Register& declared : outline.registers) {
        if (declared.kind == 'b') rename(glsl, "uniform " + declared.name, "uniform " + block_name(declared.name));
    }
    if (entry.stage == Stage::vertex) {
        mend_vertex_stage(glsl, entry);
    } else {
        mend_pixel_stage(glsl, entry);
    }
    // Version 3.10 gives varyings locations, which the other stage, made as 3.00, does not have.
    replace(glsl, R"(layout\(location = \d+\) ((flat )?(in|out) [\w ]+ var_))", "$1");
    return glsl;
}

}  // namespace shaders
