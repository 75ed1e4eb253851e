// Binding, clearing and resolving render targets.
#include "Engine/Gfx/Gles/Framebuffers.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Gfx/Gles/TextureGL.h"

namespace eng {
namespace {

// Null for no texture and for the window's, which cannot be attached.
const TextureGL* attachable(const RenderTarget& target) {
    const auto* texture = static_cast<const TextureGL*>(target.texture);
    return texture && !texture->is_window() ? texture : nullptr;
}

// The window and an empty target both give {0, 0}, whatever layer was asked for, so equal keys
// mean equal attachments.
std::pair<uint32_t, int> key_entry(const RenderTarget& target) {
    const TextureGL* texture = attachable(target);
    return texture ? std::pair{texture->id, target.layer} : std::pair{0u, 0};
}

// Depth and stencil share one image in d24s8, so both are attached together.
GLenum depth_attachment(const Texture& texture) {
    return texture.desc.format == TextureFormat::d24s8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

// Works on the framebuffer bound to GL_FRAMEBUFFER. An array's layer is passed as a number; for
// other kinds the layer picks the image target. Mip level 0 is used in both cases.
void attach(GLenum attachment, const RenderTarget& target) {
    const TextureGL* texture = attachable(target);
    if (!texture) return;
    if (texture->desc.kind == TextureKind::array) {
        glFramebufferTextureLayer(GL_FRAMEBUFFER, attachment, texture->name(), 0, target.layer);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, texture->image_target(target.layer), texture->name(), 0);
    }
}

void detach(GLenum attachment) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
}

// Draw buffer i may only name attachment i or none, so gaps are kept: mask 0b0101 gives attachment
// 0, none, attachment 2, none.
void select_draw_buffers(unsigned mask) {
    GLenum buffers[max_colour_targets];
    for (unsigned i = 0; i < max_colour_targets; ++i) {
        buffers[i] = mask >> i & 1 ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
    }
    glDrawBuffers(max_colour_targets, buffers);
}

void clear_bound_depth(const Texture& texture, float depth) {
    if (texture.desc.format == TextureFormat::d24s8) {
        // Clears the stencil to 0 along with the depth.
        glClearBufferfi(GL_DEPTH_STENCIL, 0, depth, 0);
    } else {
        glClearBufferfv(GL_DEPTH, 0, &depth);
    }
}

}  // namespace

Framebuffers::Framebuffers() {
    glGenFramebuffers(1, &scratch_);
}

Framebuffers::~Framebuffers() {
    for (const auto& [key, name] : cache_) {
        glDeleteFramebuffers(1, &name);
    }
    glDeleteFramebuffers(1, &scratch_);
}

void Framebuffers::bind_window() {
    bind_name(window);
    bound_key_ = {};
}

void Framebuffers::bind(std::span<const RenderTarget> colour, const RenderTarget& depth) {
    bind_name(find_or_make(colour, depth));
    bound_key_ = key_of(colour, depth);
}

// Bits of empty slots are dropped before the comparison, so with targets in slots 0 and 1 the
// masks 0b1111 and 0b0011 are the same and cost one GL call.
void Framebuffers::set_write_mask(unsigned mask) {
    if (bound_ == window) return;
    for (unsigned i = 0; i < max_colour_targets; ++i) {
        if (bound_key_[i].first == 0) mask &= ~(1u << i);
    }
    if (write_mask_ == mask) return;
    select_draw_buffers(mask);
    write_mask_ = mask;
}

void Framebuffers::clear_color(const RenderTarget& target, const float rgba[4]) {
    // The depth entry is the last in the key, so a match there gives max_colour_targets, and no
    // match gives one more. Both fail the range check below and go to the scratch framebuffer.
    const auto slot = std::ranges::find(bound_key_, key_entry(target)) - bound_key_.begin();
    if (!attachable(target)) {
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        glClearBufferfv(GL_COLOR, 0, rgba);
    } else if (has_binding() && slot < max_colour_targets) {
        // glClearBufferfv skips a draw buffer set to none, so the slot has to be opened. The
        // narrowed mask stays in write_mask_, and the next set_write_mask() call sees the
        // difference.
        set_write_mask(1u << slot);
        glClearBufferfv(GL_COLOR, static_cast<GLint>(slot), rgba);
        return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, scratch_);
        attach(GL_COLOR_ATTACHMENT0, target);
        select_draw_buffers(write_first_target);
        glClearBufferfv(GL_COLOR, 0, rgba);
        // Leaves the scratch framebuffer empty, so the next clear does not mix its target with
        // this one.
        detach(GL_COLOR_ATTACHMENT0);
    }
    restore_binding();
}

void Framebuffers::clear_depth(const RenderTarget& target, float depth) {
    if (!attachable(target)) return;
    // The key outlives forget_binding(), so it counts only while something is bound.
    if (has_binding() && bound_key_.back() == key_entry(target)) {
        clear_bound_depth(*target.texture, depth);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scratch_);
    attach(depth_attachment(*target.texture), target);
    // There is no colour attachment here, so no draw buffer may be written.
    select_draw_buffers(0);
    clear_bound_depth(*target.texture, depth);
    detach(depth_attachment(*target.texture));
    restore_binding();
}

void Framebuffers::read_window(int width, int height, uint8_t* rgba) {
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    restore_binding();
}

void Framebuffers::resolve(Texture& destination, Texture& source) {
    const RenderTarget from{&source};
    const RenderTarget to{&destination};
    // Both are looked up before either is bound for the blit, because making a framebuffer binds
    // it to GL_FRAMEBUFFER, which replaces the read and the draw binding alike.
    const GLuint read = find_or_make({&from, 1}, {});
    const GLuint written = find_or_make({&to, 1}, {});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, written);
    select_draw_buffers(write_first_target);
    glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, destination.width(), destination.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The read and draw bindings differ after the blit, which bound_ cannot express. Targets have
    // to be bound again before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    forget_binding();
}

void Framebuffers::forget_texture(uint32_t texture_id) {
    std::erase_if(cache_, [&](const auto& entry) {
        const auto& [key, name] = entry;
        if (std::ranges::none_of(key, [&](const auto& target) { return target.first == texture_id; })) return false;
        // GL may hand out the deleted name again, and bind_name() would then take the new
        // framebuffer for the one already bound.
        if (bound_ == name) forget_binding();
        glDeleteFramebuffers(1, &name);
        return true;
    });
}

// Takes at most max_colour_targets colours; the entry after them belongs to the depth target.
// Unused slots stay {0, 0}.
Framebuffers::Key Framebuffers::key_of(std::span<const RenderTarget> colour, const RenderTarget& depth) {
    Key key{};
    std::ranges::transform(colour, key.begin(), key_entry);
    key.back() = key_entry(depth);
    return key;
}

GLuint Framebuffers::find_or_make(std::span<const RenderTarget> colour, const RenderTarget& depth) {
    // A new key starts with name 0, which means not made yet. The reference stays valid because
    // nothing else is added to the map meanwhile.
    GLuint& name = cache_[key_of(colour, depth)];
    if (name != 0) return name;

    glGenFramebuffers(1, &name);
    bind_name(name);
    for (GLenum i = 0; i < colour.size(); ++i) {
        attach(GL_COLOR_ATTACHMENT0 + i, colour[i]);
    }
    if (depth.texture) attach(depth_attachment(*depth.texture), depth);
    // An incomplete framebuffer is kept in the cache as well, so the warning comes once for each
    // combination and not each frame.
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        log_print(LogLevel::warn, "OpenGL ES: framebuffer incomplete (0x%x)", status);
    }
    return name;
}

void Framebuffers::bind_name(GLuint name) {
    // Set even when the name is already bound, since mark_offscreen() can have changed it without
    // touching the binding.
    offscreen_ = name != window;
    if (bound_ == name) return;
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    bound_ = name;
    write_mask_.reset();  // each framebuffer has draw buffers of its own
}

void Framebuffers::restore_binding() const {
    glBindFramebuffer(GL_FRAMEBUFFER, bound_.value_or(window));
}

}  // namespace eng
