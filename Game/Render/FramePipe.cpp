// The order of a frame's passes; the passes themselves are in Frame/.
#include "Game/Render/FramePipe.h"

#include <algorithm>
#include <cmath>

namespace brn {
namespace {

// Carries one frame from begin_frame, through the passes over the finished opaque world, to the
// copy into the window. The flag in_frame_ ties the calls together: without a picture target, the
// later two return at once. Two more flags, finishing_ok_ and lights_ok_, record what the card can
// do; a failure to make targets clears them, and the frame goes on with less. The sun point found
// by the world passes is kept for the finishing in end_frame.
constexpr int least_picture_side = 16;
constexpr int most_picture_side = 8192;
constexpr int most_samples = 8;
constexpr float no_surface[] = {0, 0, 0, 0};

// Settings outside the range are pulled in, not refused: a width of 0 becomes 16, and 0 samples
// become 1.
FrameSettings within_limits(FrameSettings settings) {
    settings.width = std::clamp(settings.width, least_picture_side, most_picture_side);
    settings.height = std::clamp(settings.height, least_picture_side, most_picture_side);
    settings.samples = std::clamp(settings.samples, 1, most_samples);
    return settings;
}

// Lights that have neither strength nor shine would add nothing, so they alone do not call for the
// extra targets.
bool needs_surfaces(const FidelitySettings& look) {
    return (look.lights && (look.lights_strength > 0 || look.shine > 0)) || look.reflections || look.water;
}

// What the UI, and the world's next draw, take for granted.
void restore_default_states(eng::Device& device) {
    device.set_blend(device.get_blend({}));
    device.set_depth(device.get_depth({}));
    device.set_raster(device.get_raster({}));
}

}  // namespace

bool FramePipe::init(eng::Device& device) {
    device_ = &device;
    if (!passes_.init(device)) return false;
    finishing_ok_ = passes_.make_finishing_programs();
    // The light programs are not even tried without the finishing ones, so lights_ok_ implies
    // finishing_ok_ here.
    lights_ok_ = finishing_ok_ && passes_.make_light_programs();
    return true;
}

void FramePipe::load_sky_bodies(const std::filesystem::path& content_folder) {
    sky_bodies_.load(*device_, content_folder);
}

void FramePipe::begin_frame(const FrameSettings& frame_settings, const float clear[4]) {
    const FrameSettings asked = within_limits(frame_settings);
    // A picture that the card refused is asked for again every frame, as memory may have come free, but its refusal
    // is logged once a size.
    const bool resized =
        asked.width != settings_.width || asked.height != settings_.height || asked.samples != settings_.samples;
    if (resized || !targets_.picture) {
        targets_.make_picture_targets(*device_, asked.width, asked.height, asked.samples, resized);
    }
    // Must be stored before prepare_fidelity_targets, which reads the look and the fidelity switch
    // from settings_.
    settings_ = asked;
    surface_this_frame_ = false;
    // Emptied each frame, so that a frame whose world passes are skipped does not finish with the
    // last one's sun.
    sun_point_ = {};
    lights.clear();
    lights_drawn_ = 0;
    in_frame_ = targets_.picture != nullptr;
    if (!in_frame_) return;
    prepare_fidelity_targets();
    bind_and_clear(clear);
}

void FramePipe::prepare_fidelity_targets() {
    // Once this fails, finishes() is false, so the targets are not tried again until init sets the
    // flag anew.
    if (finishes()) finishing_ok_ = targets_.make_fidelity_targets(*device_);
    // finishes() is asked a second time because the line above may just have turned it off.
    if (!finishes() || !lights_ok_ || !needs_surfaces(settings_.look)) return;
    // A failure here also takes away the sun and the moon, since apply_world_passes asks for
    // lights_ok_ before drawing them.
    lights_ok_ = targets_.make_surface_targets(*device_);
    surface_this_frame_ = lights_ok_;
}

void FramePipe::bind_and_clear(const float clear[4]) {
    targets_.bind_picture(*device_);
    if (surface_this_frame_) {
        const eng::RenderTarget colour[] = {
            {targets_.picture.get()}, {targets_.surfaces.surface.get()}, {targets_.surfaces.albedo.get()}};
        device_->set_render_targets(colour, {targets_.depth.get()});
        device_->clear_color({targets_.surfaces.surface.get()}, no_surface);
        // Zeros mark the pixels that no surface is drawn on, which would otherwise keep the last
        // frame's values.
        device_->clear_color({targets_.surfaces.albedo.get()}, no_surface);
    }
    device_->clear_color({targets_.picture.get()}, clear);
    device_->clear_depth({targets_.depth.get()}, 1);
}

void FramePipe::apply_world_passes(const Camera& camera, const FrameSun& sun) {
    if (!in_frame_ || !finishes()) return;
    const FidelitySettings& look = settings_.look;
    const bool contact_shadow = look.shade != ShadeQuality::off && look.shade_strength > 0;
    const bool sky_body = look.sun && lights_ok_;
    const SunPoint sun_point = look.shafts && look.shafts_strength > 0 ? SunPoint::seen_by(camera, sun) : SunPoint{};
    // With nothing to do, the function leaves before touching any state, so the bindings of
    // begin_frame still hold.
    if (!contact_shadow && !sky_body && !surface_this_frame_ && sun_point.visibility == 0) return;

    const PictureView view(camera, targets_.width, targets_.height);
    set_view_constants(passes_.constants, camera, view);
    passes_.begin();
    // The passes below read the linear depth. If it cannot be made they are all skipped, and
    // sun_point_ stays empty, so end_frame gets no sun either.
    if (make_linear_depth(passes_, targets_)) {
        sun_point_ = sun_point;
        // The shadow multiplies what is already in the picture, so it comes before the lights and
        // the sky body, which it would otherwise darken.
        if (contact_shadow) draw_contact_shadow(passes_, targets_, look);
        if (surface_this_frame_) light_surfaces(view, sun);
        if (sky_body) sky_bodies_.draw_sky_body(passes_, targets_, view, sun, look.corona);
    }
    // The passes bind targets of their own; what is drawn next, such as smoke and sprites, needs
    // the picture back.
    targets_.bind_picture(*device_);
    restore_default_states(*device_);
}

void FramePipe::light_surfaces(const PictureView& view, const FrameSun& sun) {
    const SurfaceTargets& surfaces = targets_.surfaces;
    if (targets_.multisampled()) {
        device_->resolve(surfaces.surface_resolved.get(), surfaces.surface.get());
        device_->resolve(surfaces.albedo_resolved.get(), surfaces.albedo.get());
    }
    if (settings_.look.lights) lights_drawn_ = draw_lights(passes_, targets_, settings_.look, view, lights, sun);
    most_lights_drawn_ = std::max(most_lights_drawn_, lights_drawn_);
    if (settings_.look.reflections) draw_reflections(passes_, targets_);
}

void FramePipe::end_frame() {
    if (!in_frame_) return;
    // Cleared first, so a second call without a new begin_frame does nothing.
    in_frame_ = false;
    passes_.begin();
    if (targets_.multisampled()) device_->resolve(targets_.resolved.get(), targets_.picture.get());
    if (finishes()) {
        copy_to_window(finish_picture(passes_, targets_, settings_.look, sun_point_), settings_.look.sharpen);
    } else {
        copy_to_window(targets_.resolved, 0);
    }
    restore_default_states(*device_);
}

void FramePipe::copy_to_window(const Target& picture, float sharpen) {
    const eng::Viewport window = viewport_of(*device_->back_buffer());
    const eng::Viewport& output = settings_.output;
    // An output size of zero or less means the whole window's. Fractions are cut to whole pixels,
    // so a width of 800.6 becomes 800.
    const eng::Viewport area{std::floor(output.x), std::floor(output.y),
                             output.width > 0 ? std::floor(output.width) : window.width,
                             output.height > 0 ? std::floor(output.height) : window.height};
    device_->set_render_target(device_->back_buffer());
    passes_.constants.sharpen = sharpen;
    passes_.draw_over(area, passes_.programs.copy, {picture.get()}, PostBlend::opaque);
    // The UI draws next and needs the whole window, not the output area.
    device_->set_viewport(window);
}

}  // namespace brn
