// The formats and sizes of the frame's targets.
#include "Game/Render/Frame/FrameTargets.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace brn {
namespace {

using enum eng::TextureFormat;

// Makes targets after the picture's size, and remembers whether any was refused.
struct TargetMaker {
    eng::Device& device;
    const FrameTargets& frame;
    // Once false it stays false, yet the remaining targets are still asked for; callers look at it
    // after the whole group.
    bool all_made = true;

    // The smallest glow levels of a small picture are a pixel across, not none.
    Target make(eng::TextureFormat format, int halvings, int samples) {
        // The shift rounds down, so a width of 5 halved three times would be 0 without the max.
        Target target = device.create_texture({.format = format,
                                               .width = std::max(1, frame.width >> halvings),
                                               .height = std::max(1, frame.height >> halvings),
                                               .samples = samples,
                                               .render_target = true});
        all_made = all_made && target;
        return target;
    }

    Target full(eng::TextureFormat format) { return make(format, 0, 1); }
    Target half(eng::TextureFormat format) { return make(format, 1, 1); }
    Target like_picture(eng::TextureFormat format) { return make(format, 0, frame.samples); }
    // With one sample the pointer itself is shared, so drawing to the target also fills its
    // resolved form and no resolve is needed.
    Target resolved(const Target& drawn) { return frame.multisampled() ? full(rgba8) : drawn; }
};

}  // namespace

// Assigning a fresh FrameTargets releases every texture of the old size, so the other two groups
// are made again at the new size when next asked for. The sample count kept is the one the device
// supports, not the one asked for.
bool FrameTargets::make_picture_targets(eng::Device& device, int picture_width, int picture_height, int samples_asked,
                                        bool log_refusal) {
    *this = {picture_width, picture_height, device.supported_samples(rgba8, samples_asked)};
    TargetMaker maker{device, *this};
    picture = maker.like_picture(rgba8);
    depth = maker.like_picture(d24s8);
    resolved = maker.resolved(picture);
    if (maker.all_made || log_refusal) {
        eng::log_print(eng::LogLevel::info, "Frame: the picture is %dx%d, %d sample%s a pixel%s", width, height,
                       samples, samples == 1 ? "" : "s", maker.all_made ? "" : " (FAILED)");
    }
    // The picture may have been made while the depth was refused; dropping it lets an empty
    // picture stand for any failure.
    if (!maker.all_made) picture.reset();
    return maker.all_made;
}

bool FrameTargets::make_fidelity_targets(eng::Device& device) {
    // One target answers for the whole group, because a refusal below clears all of them. A
    // refused group is therefore tried again on the next call.
    if (finishing.finished) return true;
    TargetMaker maker{device, *this};
    finishing.finished = maker.full(rgba8);
    finishing.smoothed = maker.full(rgba8);
    finishing.linear_depth = maker.full(r32f);
    finishing.contact_shadow = maker.half(r8);
    finishing.contact_shadow_blurred = maker.half(r8);
    // Starts at half size: a picture 1920 wide gets levels of 960, 480, 240, 120 and 60.
    int halvings = 1;
    for (Target& level : finishing.glow) {
        level = maker.make(r11g11b10f, halvings++, 1);
    }
    finishing.shafts = maker.half(r11g11b10f);
    finishing.shafts_scratch = maker.half(r11g11b10f);
    if (maker.all_made) return true;
    eng::log_print(eng::LogLevel::warn, "Frame: the card would not make Fidelity's targets; it is off");
    finishing = {};
    return false;
}

bool FrameTargets::make_surface_targets(eng::Device& device) {
    if (surfaces.surface) return true;
    TargetMaker maker{device, *this};
    surfaces.surface = maker.like_picture(rgba8);
    surfaces.albedo = maker.like_picture(rgba8);
    surfaces.surface_resolved = maker.resolved(surfaces.surface);
    surfaces.albedo_resolved = maker.resolved(surfaces.albedo);
    // With several samples the resolved target already has the right size and format, so the
    // reflections borrow it and overwrite what it held. With one sample it is the picture itself,
    // which cannot be read while drawn to, so a separate texture is made.
    surfaces.picture_copy = multisampled() ? resolved : maker.full(rgba8);
    surfaces.reflections = maker.half(rgba8);
    if (maker.all_made) return true;
    eng::log_print(eng::LogLevel::warn,
                   "Frame: the card would not make Fidelity's surface targets; its lights are off");
    surfaces = {};
    return false;
}

// The picture must have been made, as its size is read here for the viewport.
void FrameTargets::bind_picture(eng::Device& device) const {
    device.set_render_target(picture.get(), depth.get());
    device.set_viewport(viewport_of(*picture));
}

}  // namespace brn
