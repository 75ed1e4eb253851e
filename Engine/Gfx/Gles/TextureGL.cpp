// Making and filling textures, decoded on the CPU where the card cannot take compressed blocks; making samplers.
#include "Engine/Gfx/Gles/TextureGL.h"

#include <algorithm>

#include "Engine/Core/BlockCompression.h"
#include "Engine/Core/Log.h"
#include "Engine/Gfx/Gles/Context.h"

namespace eng {
namespace {

// The sized format that storage is allocated with, then the channels and type that describe pixels
// handed to an upload. Block formats leave the last two at 0, because compressed uploads take only
// the internal format.
struct GlFormat {
    GLenum internal;
    GLenum channels;
    GLenum type;
};

GlFormat gl_format(TextureFormat format) {
    switch (format) {
        case TextureFormat::rgba8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::r8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::r16f: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case TextureFormat::rg16f: return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
        case TextureFormat::rgba16f: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::r11g11b10f: return {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV};
        case TextureFormat::r32f: return {GL_R32F, GL_RED, GL_FLOAT};
        case TextureFormat::bc1: return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT};
        case TextureFormat::bc2: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT};
        case TextureFormat::bc3: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT};
        case TextureFormat::d24s8: return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
        case TextureFormat::d32f: return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};
    }
    return {};
}

// Call it with block formats only: whatever is neither bc1 nor bc2 comes out as bc3.
BlockFormat block_format(TextureFormat format) {
    if (format == TextureFormat::bc1) return BlockFormat::bc1;
    return format == TextureFormat::bc2 ? BlockFormat::bc2 : BlockFormat::bc3;
}

// With `filtered` false the sampler reads single texels whatever desc.filter says, which is how
// SamplerGL gets its unfiltered twin.
GLuint make_sampler(const SamplerDesc& desc, const GlesCapabilities& capabilities, bool filtered) {
    GLuint name = 0;
    glGenSamplers(1, &name);

    // Border addressing starts out as clamp-to-edge and stays so where the context has no border
    // clamp.
    GLint wrap = desc.address == Address::wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (desc.address == Address::border && capabilities.border_clamp) {
        constexpr float white[] = {1, 1, 1, 1};
        wrap = GL_CLAMP_TO_BORDER;
        glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, white);
    }
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glSamplerParameteri(name, axis, wrap);
    }

    // GL_LINEAR reads the base level alone, so a comparison sampler never blends between mips.
    const GLint filtered_minify = desc.compare ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, filtered ? filtered_minify : GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    // anisotropy() keeps the value within 1 to 16: a max_anisotropy of 0 gives 1, and 40 gives 16.
    if (filtered && desc.filter == Filter::anisotropic && capabilities.anisotropic) {
        glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(desc.anisotropy()));
    }
    if (desc.compare) {
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return name;
}

}  // namespace

// The context is held weakly, so a texture may outlive it and then has nothing to delete. Window
// textures never get a context and also leave here.
TextureGL::~TextureGL() {
    const auto context = context_.lock();
    if (!context) return;
    context->framebuffers.forget_texture(id);
    glDeleteTextures(1, &name_);
}

// Returns null when the count of initial data is wrong, when multisampling is unavailable, or when
// GL reports an error. Without initial data the storage is allocated but left unfilled.
std::shared_ptr<TextureGL> TextureGL::create(const std::shared_ptr<GlesContext>& context, TextureDesc desc,
                                             std::span<const SubresourceData> initial) {
    const GlesCapabilities& capabilities = context->capabilities;
    // Must come first: the count check and the division by desc.mips below rely on counts of at
    // least 1. A cube with 3 mips then needs 18 initial entries.
    desc = normalised(desc);
    const TextureFormat source_format = desc.format;
    // From here on the description says rgba8, and source_format alone remembers that the incoming
    // data is still in blocks.
    if (is_block_format(desc.format) && !capabilities.s3tc) desc.format = TextureFormat::rgba8;
    if (!initial.empty() && std::ssize(initial) != desc.layers * desc.mips) return nullptr;
    if (desc.samples > 1 && !capabilities.multisample_storage) return nullptr;

    glGetError();  // an older error is not this texture's
    auto texture = std::make_shared<TextureGL>(desc);
    texture->context_ = context;
    // Has to be settled before allocate(), which picks the texture's own filters by it.
    texture->filterable_ =
        desc.format == TextureFormat::r32f ? capabilities.float_linear : !is_depth_format(desc.format);
    glGenTextures(1, &texture->name_);
    texture->bind_for_editing(*context);
    texture->allocate(capabilities);
    // Entries run layer by layer, each with all its mips: with 4 mips, entry 6 is layer 1, mip 2.
    for (int i = 0; i < std::ssize(initial); ++i) {
        texture->upload(i / desc.mips, i % desc.mips, source_format, initial[i]);
    }
    // Storage and upload calls return nothing, so their failure shows only here. Returning null
    // drops the last reference, and the destructor deletes the GL name.
    if (const GLenum error = glGetError()) {
        log_print(LogLevel::warn, "OpenGL ES: texture %dx%d format %d failed (0x%x)", desc.width, desc.height,
                  static_cast<int>(desc.format), error);
        return nullptr;
    }
    return texture;
}

// Rewrites the whole of mip 0. Cubes, arrays and multisampled textures are silently left as they
// are.
void TextureGL::update(const SubresourceData& data) {
    const auto context = context_.lock();
    // The window's texture has no GL texture to rewrite.
    if (!context || is_window() || target() != GL_TEXTURE_2D) return;
    bind_for_editing(*context);
    upload(0, 0, desc.format, data);
}

GLenum TextureGL::target() const {
    if (desc.kind == TextureKind::cube) return GL_TEXTURE_CUBE_MAP;
    if (desc.kind == TextureKind::array) return GL_TEXTURE_2D_ARRAY;
    return desc.samples > 1 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
}

// GL numbers the six face targets consecutively from +X, so layer 2 is +Y.
GLenum TextureGL::image_target(int layer) const {
    return desc.kind == TextureKind::cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(layer) : target();
}

// The storage, parameter and upload calls that follow act on whatever the active unit has bound,
// so unit 0 is made active as well as bound.
void TextureGL::bind_for_editing(GlesContext& context) const {
    context.applied.bind_texture(0, this);
    glActiveTexture(GL_TEXTURE0);
}

void TextureGL::allocate(const GlesCapabilities& capabilities) const {
    const GLenum format = gl_format(desc.format).internal;
    // Multisampled textures have a single level and accept no filter or wrap parameters; setting
    // those would raise a GL error and make create() fail. Hence the early return.
    if (desc.samples > 1) {
        capabilities.multisample_storage(target(), desc.samples, format, desc.width, desc.height, GL_TRUE);
        return;
    }
    if (desc.kind == TextureKind::array) {
        glTexStorage3D(target(), desc.mips, format, desc.width, desc.height, desc.layers);
    } else {
        glTexStorage2D(target(), desc.mips, format, desc.width, desc.height);
    }

    // The UI draws without a sampler object, and clamps on the other back ends.
    const GLint filtered_minify = desc.mips > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    glTexParameteri(target(), GL_TEXTURE_MAX_LEVEL, desc.mips - 1);
    glTexParameteri(target(), GL_TEXTURE_MIN_FILTER, filterable_ ? filtered_minify : GL_NEAREST);
    glTexParameteri(target(), GL_TEXTURE_MAG_FILTER, filterable_ ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(target(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// `data` is a copy, so its pitch and pixels can be replaced here without touching the caller's.
void TextureGL::upload(int layer, int mip, TextureFormat source_format, SubresourceData data) const {
    // Halving stops at 1: a width of 20 is 2 at mip 3 and 1 at mip 5.
    const int width = std::max(1, desc.width >> mip);
    const int height = std::max(1, desc.height >> mip);
    const GlFormat format = gl_format(desc.format);
    const bool layered = desc.kind == TextureKind::array;
    // A zero pitch means tightly packed in the source's format, not the texture's. It is filled in
    // now because the decoder and the row length below use it as it stands.
    if (data.row_pitch == 0) data.row_pitch = row_bytes(source_format, width);

    if (is_block_format(desc.format)) {
        // GL takes compressed rows only without gaps between them.
        const size_t row_size = row_bytes(desc.format, width);
        // A 10x6 level in bc1 has 3 blocks of 8 bytes per row and 2 such rows, so 48 bytes.
        std::vector<uint8_t> blocks(row_size * row_count(desc.format, height));
        copy_rows(blocks.data(), row_size, data, row_size, row_count(desc.format, height));
        const auto size = static_cast<GLsizei>(blocks.size());
        if (layered) {
            glCompressedTexSubImage3D(target(), mip, 0, 0, layer, width, height, 1, format.internal, size,
                                      blocks.data());
        } else {
            glCompressedTexSubImage2D(image_target(layer), mip, 0, 0, width, height, format.internal, size,
                                      blocks.data());
        }
        return;
    }

    // Declared outside the branch because `data` may point into its pixels until the upload call
    // has read them.
    Image decoded;
    // Blocks get this far only when create() has swapped the texture's format for rgba8.
    if (is_block_format(source_format)) {
        decoded = decode_blocks(block_format(source_format), static_cast<const uint8_t*>(data.pixels), data.row_pitch,
                                static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        data = {decoded.pixels.data(), row_bytes(desc.format, width)};
    }
    // GL counts the row length in texels, not bytes: a pitch of 1024 in rgba8 is 256.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(data.row_pitch / texel_bytes(desc.format)));
    if (layered) {
        glTexSubImage3D(target(), mip, 0, 0, layer, width, height, 1, format.channels, format.type, data.pixels);
    } else {
        glTexSubImage2D(image_target(layer), mip, 0, 0, width, height, format.channels, format.type, data.pixels);
    }
    // Unpack state belongs to the context, so a length left behind would skew later uploads that
    // expect tight rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Both variants are made up front so that name_for() can choose by texture at draw time. A
// comparison sampler's main one is filtered even if the description asks for point.
SamplerGL::SamplerGL(const SamplerDesc& description, const GlesCapabilities& capabilities)
    : Sampler(description),
      main_(make_sampler(description, capabilities, description.compare || description.filter != Filter::point)),
      point_(make_sampler(description, capabilities, false)) {}

SamplerGL::~SamplerGL() {
    glDeleteSamplers(1, &main_);
    glDeleteSamplers(1, &point_);
}

}  // namespace eng
