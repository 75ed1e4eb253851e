// Programs of the OpenGL ES back end, linked from a shader set's GLSL texts.
#pragma once

#include <map>
#include <tuple>

#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/Gles/Api.h"
#include "Engine/Gfx/Gles/ShaderRegisters.h"

namespace eng {

struct GlesContext;

class ShaderCacheGL {
public:
    ShaderCacheGL() = default;
    ShaderCacheGL(const ShaderCacheGL&) = delete;
    ShaderCacheGL& operator=(const ShaderCacheGL&) = delete;
    ~ShaderCacheGL();

    // Compiles it, as that GLSL version, on first use. 0 with the reason in `error` on failure.
    GLuint get(const ShaderSet& set, const GlslShader& shader, GLenum stage, int version, std::string& error);

private:
    std::map<std::tuple<const GlslShader*, int>, GLuint> shaders_;
};

class ProgramGL final : public Program {
public:
    struct Attribute {
        GLuint location;
        VertexFormat format;
        uint32_t offset;
    };

    explicit ProgramGL(const std::shared_ptr<GlesContext>& context);
    ~ProgramGL() override;

    static std::shared_ptr<ProgramGL> create(const std::shared_ptr<GlesContext>& context, const ShaderSet& set,
                                             const char* vertex_entry, const char* pixel_entry,
                                             std::span<const VertexElement> layout, std::string& error);

    // Tells the shaders, of the program in use, which way up their target is. Textures are drawn upside down, so that
    // their first row is the top one as in Direct3D; the window is not.
    void set_flip(bool offscreen, int window_height);

    const uint32_t id = next_object_id();
    const GLuint name;
    std::vector<Attribute> attributes;
    std::vector<SamplerBinding> sampler_bindings;  // entry n is served by texture unit n

private:
    bool link(GLuint vertex_shader, GLuint pixel_shader, std::string& error) const;
    void find_attributes(std::span<const VertexElement> layout);
    void bind_registers(const ShaderSet& set);

    std::weak_ptr<GlesContext> context_;
    GLint flip_location_ = -1;
    std::array<float, 3> flip_{};
};

}  // namespace eng
