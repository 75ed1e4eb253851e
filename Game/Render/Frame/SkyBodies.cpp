// Their sizes, their colours, and the moon's calendar.
#include "Game/Render/Frame/SkyBodies.h"

#include <algorithm>
#include <cmath>

#include "Data/Images/Decode.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Game/Textures/TextureUpload.h"

namespace brn {
namespace {

// Loads the corona and moon pictures once, then adds one glowing disc to the frame's picture, the
// moon at night and the sun otherwise. The body's direction is turned into view space, and from
// that come a rectangle on the screen and the shader constants for its size, colour and moon cell.
// The sky_body program then draws over that rectangle alone, reading the linear depth, which must
// have been made earlier in the frame.
struct BodySize {
    float disc_degrees;
    float corona_degrees;
    float corona_share;  // of the player's setting
};

constexpr BodySize sun_size{1.5f, 15, 1};
constexpr BodySize moon_size{2.3f, 8, 0.5f};
constexpr eng::Vec3 moon_colour{0.95f, 0.95f, 0.86f};
constexpr float corona_corner_reach = 1.45f;  // the picture is a square
constexpr float body_distance_cm = 1000;      // any will do: only the angles count

constexpr double seconds_per_day = 86400;
constexpr double known_new_moon_day = 10962.76;  // since 1970: 6 January 2000
constexpr double lunar_month_days = 29.530588853;
constexpr int sheet_columns = 4;
constexpr int sheet_rows = 6;
constexpr int first_shown_phase = 3;
constexpr int last_shown_phase = 20;

std::shared_ptr<eng::Texture> load_picture(eng::Device& device, const std::filesystem::path& folder, const char* name) {
    const auto file = eng::read_file(folder / name);
    eng::Image image;
    // This text stands when the file cannot be read, because the decoder is then not called and
    // cannot set its own.
    std::string error = "not found (Fidelity's sky goes without it)";
    if (file && qv::decode_wic_image(*file, image, error)) return texture_from_image(device, image, true);
    eng::log_print(eng::LogLevel::warn, "Frame: %s: %s", name, error.c_str());
    return nullptr;
}

// Nearly white, with a little of the sunlight's hue.
eng::Vec3 disc_colour(const eng::Vec3& sunlight) {
    // The floor of 0.05 keeps black sunlight from causing a division by zero.
    const float brightest = std::max({sunlight.x, sunlight.y, sunlight.z, 0.05f});
    // Sunlight of {2, 1.6, 1} is scaled to {1, 0.8, 0.5} and ends as {1, 0.92, 0.8}.
    return lerp(eng::Vec3{1, 1, 1}, sunlight / brightest, 0.4f);
}

// Cells run left to right, then down. Phase 13 is column 1 of row 3, so its corner is at u 0.25, v
// 0.5.
Float4 sheet_cell(int phase) {
    constexpr float width = 1.0f / sheet_columns;
    constexpr float height = 1.0f / sheet_rows;
    return {static_cast<float>(phase % sheet_columns) * width, static_cast<float>(phase / sheet_columns) * height,
            width, height};
}

}  // namespace

int moon_phase(uint64_t unix_seconds) {
    const double months = (static_cast<double>(unix_seconds) / seconds_per_day - known_new_moon_day) / lunar_month_days;
    // Only the fraction of the month counts, and floor keeps it positive for dates before the
    // known new moon. Ten days after that moon the fraction is 0.339, which gives phase 8.
    const auto phase = static_cast<int>((months - std::floor(months)) * sheet_columns * sheet_rows);
    return std::clamp(phase, first_shown_phase, last_shown_phase);
}

void SkyBodies::load(eng::Device& device, const std::filesystem::path& content_folder) {
    corona_.texture = load_picture(device, content_folder / "fidelity", "corona.png");
    moon_ = load_picture(device, content_folder / "fidelity", "moon.png");
}

void SkyBodies::draw_sky_body(PostPasses& passes, const FrameTargets& targets, const PictureView& view,
                              const FrameSun& sun, float corona_strength) const {
    const eng::Vec3 toward = view.view.transform_vector(normalize(sun.toward));
    // The direction has length one, so this drops a body more than about 87 degrees from the
    // view's axis, as well as those behind the eye.
    if (toward.z <= 0.05f) return;
    const BodySize size = sun.night ? moon_size : sun_size;
    const float corona_reach = std::tan(eng::radians(size.corona_degrees));
    const auto rect =
        view.light_rect(toward * body_distance_cm, std::tan(corona_reach) * corona_corner_reach * body_distance_cm);
    if (!rect) return;

    PostConstants& constants = passes.constants;
    const eng::Vec3 up = view.view.transform_vector({0, 1, 0});
    constants.sun_view = {toward, 0};
    // Within about 11 degrees of straight up or down, the up vector is too nearly parallel to the
    // body's direction to orient the picture, so the x axis takes its place.
    constants.sun_up = {std::abs(dot(up, toward)) > 0.98f ? eng::Vec3{1, 0, 0} : up, 0};
    constants.body = {std::tan(eng::radians(size.disc_degrees)), corona_reach,
                      corona() ? corona_strength * size.corona_share : 0, 0};
    constants.body_colour = {sun.night ? moon_colour : disc_colour(sun.colour), flag(sun.night && moon_)};
    constants.body_uv = sheet_cell(moon_phase(eng::unix_seconds()));

    // A picture that is not there, or not wanted, is stood in for by the depth, so that every input is bound.
    eng::Texture* const depth = targets.finishing.linear_depth.get();
    eng::Texture* const corona_picture = corona_.texture ? corona_.texture.get() : depth;
    eng::Texture* const moon_picture = sun.night && moon_ ? moon_.get() : depth;
    // draw_over draws into whatever is bound, so the picture has to be bound first.
    passes.device().set_render_target(targets.picture.get());
    passes.draw_over(*rect, passes.programs.sky_body, {depth, corona_picture, moon_picture}, PostBlend::added);
}

}  // namespace brn
