// Compiling and linking, and tying the GLSL names to the device's slots.
#include "Engine/Gfx/Gles/ProgramGL.h"

#include <algorithm>
#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Gfx/Gles/Context.h"

namespace eng {
namespace {

// Turns two entry points of a shader set into a linked program whose inputs, uniform blocks and
// samplers match the device's slots. ProgramGL::create() finds both GLSL texts, settles on one
// version, gets the shaders from the context's cache and links them. It then looks up the
// attributes and, with the program in use, assigns the registers. Failure at any of the steps up
// to linking gives null and a reason in the error string. Once it is made, set_flip() is what
// changes a program's uniforms here, and it too acts on the program in use.
constexpr GLsizei info_log_bytes = 4096;
constexpr GLsizei uniform_name_bytes = 256;

const GlslShader* find_shader(const ShaderSet& set, const char* entry, std::string& error) {
    for (const GlslShader& shader : set.glsl) {
        if (std::strcmp(shader.entry, entry) == 0) return &shader;
    }
    error = stringf("no GLSL for %s %s", set.name, entry);
    log_print(LogLevel::error, "Shader %s", error.c_str());
    return nullptr;
}

// Rewrites the version line alone: a text of version 300 wanted as 310 begins with "#version 310
// es" and keeps its line break. A text without that line is passed on as it is.
std::string source_as_version(const GlslShader& shader, int version) {
    std::string source = shader.source;
    const size_t line = source.find("#version ");
    if (version != shader.version && line != std::string::npos) {
        source.replace(line, source.find('\n', line) - line, stringf("#version %d es", version));
    }
    return source;
}

// Shader and program logs are read through functions of the same signature, so one helper serves
// both. GL cuts a longer log to the buffer.
std::string info_log(PFNGLGETSHADERINFOLOGPROC read, GLuint object) {
    char text[info_log_bytes] = "";
    read(object, info_log_bytes, nullptr, text);
    return text;
}

}  // namespace

ShaderCacheGL::~ShaderCacheGL() {
    for (const auto& [key, shader] : shaders_) {
        glDeleteShader(shader);
    }
}

// The key is the address of the GLSL entry with the version, so entries must stay in place as long
// as the cache. The stage is not in the key: one entry is compiled for one stage. A failure is not
// cached, and the next call compiles again.
GLuint ShaderCacheGL::get(const ShaderSet& set, const GlslShader& shader, GLenum stage, int version,
                          std::string& error) {
    if (const auto cached = shaders_.find({&shader, version}); cached != shaders_.end()) return cached->second;

    const std::string source = source_as_version(shader, version);
    const char* text = source.c_str();
    const GLuint name = glCreateShader(stage);
    glShaderSource(name, 1, &text, nullptr);
    glCompileShader(name);
    GLint compiled = GL_FALSE;
    glGetShaderiv(name, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        error = info_log(glGetShaderInfoLog, name);
        log_print(LogLevel::error, "Shader %s %s: %s", set.name, shader.entry, error.c_str());
        glDeleteShader(name);
        return 0;
    }
    shaders_[{&shader, version}] = name;
    return name;
}

ProgramGL::ProgramGL(const std::shared_ptr<GlesContext>& context) : name(glCreateProgram()), context_(context) {}

ProgramGL::~ProgramGL() {
    // A program can outlive the context, whose end has already released the GL object. The weak
    // pointer tells, without keeping the context alive.
    if (!context_.expired()) glDeleteProgram(name);
}

std::shared_ptr<ProgramGL> ProgramGL::create(const std::shared_ptr<GlesContext>& context, const ShaderSet& set,
                                             const char* vertex_entry, const char* pixel_entry,
                                             std::span<const VertexElement> layout, std::string& error) {
    const GlslShader* vertex = find_shader(set, vertex_entry, error);
    const GlslShader* pixel = vertex ? find_shader(set, pixel_entry, error) : nullptr;
    if (!pixel) return nullptr;

    // Both stages of a program must be of one version.
    const int version = std::max(vertex->version, pixel->version);
    // With a vertex text of 300 and a pixel text of 310, both are compiled as 310, so a device
    // limited to 300 is turned away here.
    if (version > context->capabilities.glsl_version) {
        error = "needs OpenGL ES 3.1";
        return nullptr;
    }
    const GLuint vertex_shader = context->shaders.get(set, *vertex, GL_VERTEX_SHADER, version, error);
    if (!vertex_shader) return nullptr;
    const GLuint pixel_shader = context->shaders.get(set, *pixel, GL_FRAGMENT_SHADER, version, error);
    if (!pixel_shader) return nullptr;

    auto program = std::make_shared<ProgramGL>(context);
    if (!program->link(vertex_shader, pixel_shader, error)) {
        log_print(LogLevel::error, "Program %s %s/%s: %s", set.name, vertex_entry, pixel_entry, error.c_str());
        return nullptr;
    }
    program->find_attributes(layout);
    // glUniform1i in bind_registers() writes to the program in use, so this has to come first.
    context->applied.use_program(*program);
    program->bind_registers(set);
    return program;
}

bool ProgramGL::link(GLuint vertex_shader, GLuint pixel_shader, std::string& error) const {
    glAttachShader(name, vertex_shader);
    glAttachShader(name, pixel_shader);
    glLinkProgram(name);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) error = info_log(glGetProgramInfoLog, name);
    // The shaders belong to the cache and serve other programs. Detached, they can be freed as
    // soon as the cache deletes them.
    glDetachShader(name, vertex_shader);
    glDetachShader(name, pixel_shader);
    return linked;
}

void ProgramGL::find_attributes(std::span<const VertexElement> layout) {
    for (const VertexElement& element : layout) {
        const std::string stem = std::string("in_var_") + semantic_name(element.semantic);
        // Index 0 may be written with or without its number, so both names are tried. An element
        // that the shader does not read has no location and is left out.
        GLint location = glGetAttribLocation(name, (stem + std::to_string(element.index)).c_str());
        if (location < 0 && element.index == 0) location = glGetAttribLocation(name, stem.c_str());
        if (location >= 0) attributes.push_back({static_cast<GLuint>(location), element.format, element.offset});
    }
}

void ProgramGL::bind_registers(const ShaderSet& set) {
    const ShaderRegisters registers = ShaderRegisters::parse(set.bindings);
    for (const auto& block : registers.blocks) {
        const GLuint index = glGetUniformBlockIndex(name, block.name.c_str());
        // A block that the linked program does not use has no index.
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(name, index, static_cast<GLuint>(block.slot));
    }
    flip_location_ = glGetUniformLocation(name, "dev_Flip");

    GLint uniforms = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLuint i = 0; i < static_cast<GLuint>(uniforms); ++i) {
        char uniform[uniform_name_bytes] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name, i, uniform_name_bytes, nullptr, &size, &type, uniform);
        if (const auto binding = registers.find_combined(uniform)) {
            // The unit is the count of samplers matched so far: the first gets unit 0, the second
            // unit 1. Pushing the binding right after keeps entry n and unit n together.
            glUniform1i(glGetUniformLocation(name, uniform), static_cast<GLint>(sampler_bindings.size()));
            sampler_bindings.push_back(*binding);
        } else if (std::string_view(uniform).starts_with(ShaderRegisters::combined_prefix)) {
            log_print(LogLevel::warn, "Program %s: sampler %s matches no register", set.name, uniform);
        }
    }
}

// The shaders multiply clip-space y by the first value, and take a pixel's row as second + third * gl_FragCoord.y.
void ProgramGL::set_flip(bool offscreen, int window_height) {
    // In a window 720 high, the top row has gl_FragCoord.y 719.5 and gives 720 - 719.5 = 0.5.
    // Offscreen, the row is gl_FragCoord.y itself.
    const auto flip =
        offscreen ? std::array{-1.0f, 0.0f, 1.0f} : std::array{1.0f, static_cast<float>(window_height), -1.0f};
    // flip_ starts as zeros, which equals neither case, so the first call uploads.
    if (flip_location_ < 0 || flip == flip_) return;
    glUniform4f(flip_location_, flip[0], flip[1], flip[2], 0);
    flip_ = flip;
}

}  // namespace eng
