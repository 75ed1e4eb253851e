// What the device tests share: a window, a device of the kind that the test is for, the probe shaders, and ways to
// draw rectangles and to read the pictures back. Most are drawn into textures, and then copied onto the window with
// point sampling, texel for pixel, to be read back.
#pragma once

#include "Engine/Gfx/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "Engine/Core/Image.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Window.h"
#include "Tests/Support/DeviceKinds.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Pictures/KeptPictures.h"
#include "Tests/Support/WaitUntil.h"

namespace test {
extern const eng::ShaderSet probe_shaders;
}

namespace eng::device_test {

// The window's least size; not square, so that a picture on its side shows.
constexpr int picture_width = 640;
constexpr int picture_height = 480;

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
};

constexpr Rgba black{0, 0, 0};
constexpr Rgba red{255, 0, 0};
constexpr Rgba green{0, 255, 0};
constexpr Rgba blue{0, 0, 255};
constexpr Rgba white{255, 255, 255};

struct Vertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

constexpr VertexElement vertex_layout[] = {{VertexSemantic::position, VertexFormat::float3, 0},
                                           {VertexSemantic::color, VertexFormat::float4, 12},
                                           {VertexSemantic::texcoord, VertexFormat::float2, 28}};

// The constant buffer of the probe shaders.
struct ProbeConstants {
    float tint[4] = {};
    float offset[4] = {};
};

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

// A rectangle in clip space (y up) as two triangles wound clockwise on the screen, or the other way round.
inline std::vector<Vertex> rectangle(float left, float top, float right, float bottom, Colour colour, float z = 0.5f,
                                     bool clockwise = true) {
    const Vertex top_left{left, top, z, colour.r, colour.g, colour.b, colour.a, 0, 0};
    const Vertex top_right{right, top, z, colour.r, colour.g, colour.b, colour.a, 1, 0};
    const Vertex bottom_left{left, bottom, z, colour.r, colour.g, colour.b, colour.a, 0, 1};
    const Vertex bottom_right{right, bottom, z, colour.r, colour.g, colour.b, colour.a, 1, 1};
    if (clockwise) return {top_left, top_right, bottom_left, top_right, bottom_right, bottom_left};
    return {top_left, bottom_left, top_right, top_right, bottom_left, bottom_right};
}

inline std::vector<Vertex> whole(Colour colour = {1, 1, 1, 1}, float z = 0.5f) {
    return rectangle(-1, 1, 1, -1, colour, z);
}

inline std::vector<Vertex> top_left_quarter(Colour colour, float z = 0.5f) {
    return rectangle(-1, 1, 0, 0, colour, z);
}

inline testing::AssertionResult has_colour(const Image& image, int x, int y, Rgba wanted, int tolerance = 3) {
    if (x < 0 || y < 0 || x >= static_cast<int>(image.width) || y >= static_cast<int>(image.height)) {
        return testing::AssertionFailure()
               << "(" << x << ", " << y << ") is outside the picture of " << image.width << "x" << image.height;
    }
    const uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4];
    const bool near = std::abs(pixel[0] - wanted.r) <= tolerance && std::abs(pixel[1] - wanted.g) <= tolerance &&
                      std::abs(pixel[2] - wanted.b) <= tolerance;
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int{pixel[0]} << " " << int{pixel[1]}
                                       << " " << int{pixel[2]} << ", not " << wanted.r << " " << wanted.g << " "
                                       << wanted.b;
}

// What is drawn in the middle of each quarter: top left, top right, bottom left, bottom right.
inline void expect_quarters(const Image& image, Rgba top_left, Rgba top_right, Rgba bottom_left, Rgba bottom_right) {
    const int left = picture_width / 4;
    const int right = picture_width * 3 / 4;
    const int top = picture_height / 4;
    const int bottom = picture_height * 3 / 4;
    EXPECT_TRUE(has_colour(image, left, top, top_left)) << "top left";
    EXPECT_TRUE(has_colour(image, right, top, top_right)) << "top right";
    EXPECT_TRUE(has_colour(image, left, bottom, bottom_left)) << "bottom left";
    EXPECT_TRUE(has_colour(image, right, bottom, bottom_right)) << "bottom right";
}

class DeviceTest : public testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            window.create({.title = "Device", .width = picture_width, .height = picture_height, .passive = true}))
            << log.text();
        ASSERT_EQ(window.width(), picture_width);
        ASSERT_EQ(window.height(), picture_height);
        device = create_device(GetParam());
        ASSERT_TRUE(device->init(window.native_handle(), picture_width, picture_height, {.vsync = false}))
            << log.text();
        ASSERT_EQ(device->kind(), GetParam());
        for (const char* entry : {"ps_colour", "ps_tint", "ps_texture", "ps_targets"}) {
            std::string error;
            programs.push_back(device->create_program(test::probe_shaders, "vs_probe", entry, vertex_layout, &error));
            ASSERT_TRUE(programs.back()) << entry << ": " << error;
        }
        target = make_target(TextureFormat::rgba8);
        depth = make_target(TextureFormat::d24s8);
        ASSERT_TRUE(target && depth);
        constants = device->create_buffer(BufferKind::constant, nullptr, sizeof(ProbeConstants), true);
        ASSERT_TRUE(constants);
        device->begin_frame(clear_black);
    }

    void TearDown() override {
        if (device) device->present();
    }

    std::shared_ptr<Texture> make_target(TextureFormat format, int samples = 1) {
        return device->create_texture({.format = format,
                                       .width = picture_width,
                                       .height = picture_height,
                                       .samples = samples,
                                       .render_target = true});
    }

    Program* colour_program() const { return programs[0].get(); }
    Program* tint_program() const { return programs[1].get(); }
    Program* texture_program() const { return programs[2].get(); }
    Program* targets_program() const { return programs[3].get(); }

    // Into the whole of `colour`, cleared to black, with the depth target when one is given.
    void aim_at(std::span<const RenderTarget> colour, Texture* depth_texture = nullptr) {
        device->set_render_targets(colour, {depth_texture});
        device->set_viewport(viewport_of(*colour[0].texture));
        for (const RenderTarget& each : colour) {
            device->clear_color(each, clear_black);
        }
        if (depth_texture) device->clear_depth({depth_texture}, 1);
    }

    void aim_at(Texture* colour, Texture* depth_texture = nullptr) {
        const RenderTarget one[] = {{colour}};
        aim_at(one, depth_texture);
    }

    // The program and states of a draw, with the probe's constants; by default no culling, blending or depth.
    void use(Program* program, const BlendDesc& blend = {}, const RasterDesc& raster = {.cull = Cull::none},
             const DepthDesc& depth_state = {false, false}) {
        device->set_program(program);
        device->set_blend(device->get_blend(blend));
        device->set_raster(device->get_raster(raster));
        device->set_depth(device->get_depth(depth_state));
        device->set_constant_buffer(0, constants.get());
    }

    void draw(Program* program, const std::vector<Vertex>& vertices, const BlendDesc& blend = {},
              const RasterDesc& raster = {.cull = Cull::none}, const DepthDesc& depth_state = {false, false}) {
        auto buffer =
            device->create_buffer(BufferKind::vertex, vertices.data(), vertices.size() * sizeof(Vertex), false);
        ASSERT_TRUE(buffer);
        use(program, blend, raster, depth_state);
        device->set_vertex_buffer(buffer.get(), sizeof(Vertex));
        device->draw(Topology::triangles, static_cast<uint32_t>(vertices.size()));
        kept.push_back(std::move(buffer));
    }

    void set_constants(const ProbeConstants& values) { device->update_buffer(constants.get(), &values, sizeof values); }

    // The window as drawn so far; the next frame then begins.
    Image window_picture() {
        Image picture;
        EXPECT_TRUE(device->read_back_buffer(picture));
        EXPECT_EQ(picture.width, static_cast<uint32_t>(device->width));
        EXPECT_EQ(picture.height, static_cast<uint32_t>(device->height));
        test::keep_picture(picture);
        device->present();
        device->begin_frame(clear_black);
        return picture;
    }

    // The texture, copied onto the window texel for pixel.
    Image look_at(Texture* texture) {
        device->prepare_sampling(texture);
        device->set_render_target(device->back_buffer());
        device->set_viewport({0, 0, picture_width, picture_height});
        device->set_texture(0, texture);
        device->set_sampler(0, device->get_sampler({Filter::point, Address::clamp}));
        draw(texture_program(), whole());
        device->set_texture(0, nullptr);
        return window_picture();
    }

    static constexpr float clear_black[4] = {0, 0, 0, 1};

    test::LogCapture log;
    Window window;
    std::unique_ptr<Device> device;
    std::vector<std::shared_ptr<Program>> programs;
    std::shared_ptr<Texture> target;
    std::shared_ptr<Texture> depth;
    std::shared_ptr<Buffer> constants;
    std::vector<std::shared_ptr<Buffer>> kept;  // until the card has drawn with them
};

}  // namespace eng::device_test
