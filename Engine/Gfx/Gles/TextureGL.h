// Textures and state objects of the OpenGL ES back end.
#pragma once

#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/Gles/Capabilities.h"

namespace eng {

struct GlesContext;

class TextureGL final : public Texture {
public:
    // One that stands for the window's surface, and has no GL texture.
    explicit TextureGL(const TextureDesc& description) : Texture(description) {}
    ~TextureGL() override;

    static std::shared_ptr<TextureGL> create(const std::shared_ptr<GlesContext>& context, TextureDesc desc,
                                             std::span<const SubresourceData> initial);

    uint64_t ui_handle() override { return name_; }
    void update(const SubresourceData& data);

    GLuint name() const { return name_; }
    GLenum target() const;
    // The target that names one layer in the 2-D calls: a cube's face, or else the texture's own.
    GLenum image_target(int layer) const;
    bool is_window() const { return name_ == 0; }
    bool filterable() const { return filterable_; }

    const uint32_t id = next_object_id();

private:
    void bind_for_editing(GlesContext& context) const;
    void allocate(const GlesCapabilities& capabilities) const;
    void upload(int layer, int mip, TextureFormat source_format, SubresourceData data) const;

    std::weak_ptr<GlesContext> context_;
    GLuint name_ = 0;
    bool filterable_ = true;
};

class SamplerGL final : public Sampler {
public:
    SamplerGL(const SamplerDesc& description, const GlesCapabilities& capabilities);
    ~SamplerGL() override;

    // GL reads a texture that cannot be filtered as black unless the sampler asks for no filtering.
    GLuint name_for(const TextureGL* texture) const {
        return texture && !texture->filterable() && !desc.compare ? point_ : main_;
    }

private:
    GLuint main_ = 0;
    GLuint point_ = 0;
};

// GL has no objects for these: a draw sets what their descriptions say (see AppliedState).
class BlendGL final : public BlendState {
public:
    using BlendState::BlendState;
};

class RasterGL final : public RasterState {
public:
    using RasterState::RasterState;
};

class DepthGL final : public DepthState {
public:
    using DepthState::DepthState;
};

}  // namespace eng
