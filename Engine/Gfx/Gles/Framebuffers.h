// GL's framebuffer objects: one for each combination of targets that has been drawn to, and which of them is bound.
#pragma once

#include <map>
#include <optional>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/Gles/Api.h"

namespace eng {

class Framebuffers {
public:
    Framebuffers();
    Framebuffers(const Framebuffers&) = delete;
    Framebuffers& operator=(const Framebuffers&) = delete;
    ~Framebuffers();

    void bind_window();
    void bind(std::span<const RenderTarget> colour, const RenderTarget& depth);
    // Nothing is drawn from now until targets are bound again.
    void forget_binding() {
        bound_.reset();
        offscreen_ = true;
    }
    bool has_binding() const { return bound_.has_value(); }
    // Whether the viewport and the picture are taken the right way up, as in a texture, rather than as in the window.
    // Choosing no target at all keeps the binding and sets this alone.
    bool offscreen() const { return offscreen_; }
    void mark_offscreen() { offscreen_ = true; }

    // Lets only the colour targets with a bit in the mask be written. The window always is.
    void set_write_mask(unsigned mask);

    // These leave the binding as it was. The caller has opened the colour or the depth mask.
    void clear_color(const RenderTarget& target, const float rgba[4]);
    void clear_depth(const RenderTarget& target, float depth);
    void read_window(int width, int height, uint8_t* rgba);

    void resolve(Texture& destination, Texture& source);
    // Deletes every framebuffer that the texture is part of.
    void forget_texture(uint32_t texture_id);

private:
    static constexpr GLuint window = 0;

    // The texture id and layer of the four colour targets, then of the depth target; zeros for none.
    using Key = std::array<std::pair<uint32_t, int>, max_colour_targets + 1>;

    static Key key_of(std::span<const RenderTarget> colour, const RenderTarget& depth);
    GLuint find_or_make(std::span<const RenderTarget> colour, const RenderTarget& depth);
    void bind_name(GLuint name);
    void restore_binding() const;

    std::map<Key, GLuint> cache_;
    GLuint scratch_ = 0;  // for clearing a texture that is not a current target
    std::optional<GLuint> bound_;
    bool offscreen_ = true;
    Key bound_key_{};
    std::optional<unsigned> write_mask_;
};

}  // namespace eng
