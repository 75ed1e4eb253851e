#include "Tools/SampleData/Effects/SkyBodies.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Files.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Noise.h"

namespace sample {
namespace {

constexpr float pi = 3.14159265f;
constexpr int corona_side = 256;
constexpr int phase_side = 128;
constexpr int sheet_columns = 4;
constexpr int sheet_rows = 6;
constexpr int phases = sheet_columns * sheet_rows;
constexpr uint32_t maria_seed = 2024;

// Grey highlands with darker seas, the same on every phase.
float moon_albedo(float x, float y) {
    const float u = x * 0.5f + 0.5f;
    const float v = y * 0.5f + 0.5f;
    const float seas = smoothstep(0.5f, 0.62f, fractal_noise(u, v, 3, 4, maria_seed));
    const float grain = fractal_noise(u, v, 24, 2, maria_seed + 1);
    // Dim enough that the sky's own glow round the moon, to which it is added, does not burn it out.
    return (0.62f - 0.24f * seas) * (0.9f + 0.2f * grain);
}

// One phase in a cell: x and y run from -1 to 1 across it, y up. The sun goes round the moon once over the phases, so
// that the lit side grows from the right to full and shrinks to the left.
Colour moon_phase(int phase, float x, float y) {
    const float rim = std::hypot(x, y);
    const float inside = 1 - smoothstep(0.94f, 0.99f, rim);
    if (inside <= 0) return black;
    const float z = std::sqrt(std::max(0.0f, 1 - rim * rim));
    const float turn = 2 * pi * (static_cast<float>(phase) + 0.5f) / phases;
    const float facing = x * std::sin(turn) - z * std::cos(turn);
    const float lit = smoothstep(-0.04f, 0.08f, facing);
    const float limb = 0.75f + 0.25f * z;
    const float earthshine = 0.025f;
    const float level = moon_albedo(x, y) * limb * std::max(lit, earthshine) * inside;
    return Colour{level, level, level * 0.96f, 1};
}

bool write_png(const std::filesystem::path& file, const eng::Image& image, std::string& error) {
    const std::vector<uint8_t> bytes = encode_png(image);
    if (eng::write_file_atomic(file, bytes.data(), bytes.size())) return true;
    error = "cannot write " + file.string();
    return false;
}

}  // namespace

eng::Image corona_picture() {
    return render_image(corona_side, corona_side, [](float u, float v) {
        const float r = std::hypot(u * 2 - 1, v * 2 - 1);
        const float fade = std::max(0.0f, 1 - r);
        // A wide soft halo and a tight bright core, and faint rays that break its roundness.
        const float rays = 0.85f + 0.15f * std::pow(std::fabs(std::cos(std::atan2(v * 2 - 1, u * 2 - 1) * 6)), 8.0f);
        const float level = std::min(1.0f, (0.55f * fade * fade + 0.45f * std::pow(fade, 10.0f)) * rays);
        return Colour{level, level * 0.97f, level * 0.9f, 1};
    });
}

eng::Image moon_sheet() {
    return render_image(phase_side * sheet_columns, phase_side * sheet_rows, [](float u, float v) {
        const int column = std::min(static_cast<int>(u * sheet_columns), sheet_columns - 1);
        const int row = std::min(static_cast<int>(v * sheet_rows), sheet_rows - 1);
        const float x = (u * sheet_columns - static_cast<float>(column)) * 2 - 1;
        const float y = 1 - (v * sheet_rows - static_cast<float>(row)) * 2;
        return moon_phase(row * sheet_columns + column, x, y);
    });
}

bool write_sky_bodies(const std::filesystem::path& content_folder, std::string& error) {
    const std::filesystem::path folder = content_folder / "fidelity";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "cannot make " + folder.string() + ": " + failure.message();
        return false;
    }
    return write_png(folder / "corona.png", corona_picture(), error) &&
           write_png(folder / "moon.png", moon_sheet(), error);
}

}  // namespace sample
