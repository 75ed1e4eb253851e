// Every back end that the build has draws the same pictures. Most are drawn into textures, and then copied onto the
// window with point sampling, texel for pixel, to be read back.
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
#include "Tests/Support/WaitUntil.h"

namespace test {
extern const eng::ShaderSet probe_shaders;
}

namespace eng {
namespace {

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
std::vector<Vertex> rectangle(float left, float top, float right, float bottom, Colour colour, float z = 0.5f,
                              bool clockwise = true) {
    const Vertex top_left{left, top, z, colour.r, colour.g, colour.b, colour.a, 0, 0};
    const Vertex top_right{right, top, z, colour.r, colour.g, colour.b, colour.a, 1, 0};
    const Vertex bottom_left{left, bottom, z, colour.r, colour.g, colour.b, colour.a, 0, 1};
    const Vertex bottom_right{right, bottom, z, colour.r, colour.g, colour.b, colour.a, 1, 1};
    if (clockwise) return {top_left, top_right, bottom_left, top_right, bottom_right, bottom_left};
    return {top_left, bottom_left, top_right, top_right, bottom_left, bottom_right};
}

std::vector<Vertex> whole(Colour colour = {1, 1, 1, 1}, float z = 0.5f) {
    return rectangle(-1, 1, 1, -1, colour, z);
}

std::vector<Vertex> top_left_quarter(Colour colour, float z = 0.5f) {
    return rectangle(-1, 1, 0, 0, colour, z);
}

testing::AssertionResult has_colour(const Image& image, int x, int y, Rgba wanted, int tolerance = 3) {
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
void expect_quarters(const Image& image, Rgba top_left, Rgba top_right, Rgba bottom_left, Rgba bottom_right) {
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

TEST_P(DeviceTest, TheTopLeftIsTheTopLeftOnTheWindowInTexturesAndInTheirData) {
    draw(colour_program(), top_left_quarter({1, 0, 0, 1}));
    expect_quarters(window_picture(), red, black, black, black);

    aim_at(target.get());
    draw(colour_program(), top_left_quarter({1, 0, 0, 1}));
    expect_quarters(look_at(target.get()), red, black, black, black);

    // The first row of the data is the top of the texture.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const SubresourceData data[] = {{texels, 8}};
    const auto uploaded = device->create_texture({.width = 2, .height = 2}, data);
    ASSERT_TRUE(uploaded);
    expect_quarters(look_at(uploaded.get()), red, green, blue, white);

    // A row pitch of 0 means rows that follow each other with no gap.
    const SubresourceData packed[] = {{texels, 0}};
    const auto tight = device->create_texture({.width = 2, .height = 2}, packed);
    ASSERT_TRUE(tight);
    expect_quarters(look_at(tight.get()), red, green, blue, white);
}

TEST_P(DeviceTest, CullingTakesClockwiseFacesAsFrontOnTheWindowAndOffIt) {
    struct Case {
        Cull cull;
        Rgba clockwise;
        Rgba anticlockwise;
    };
    const Case cases[] = {{Cull::none, red, green}, {Cull::back, red, black}, {Cull::front, black, green}};
    for (const bool offscreen : {false, true}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(
                stringf("cull %d %s", static_cast<int>(each.cull), offscreen ? "off screen" : "on the window"));
            if (offscreen) aim_at(target.get());
            draw(colour_program(), rectangle(-1, 1, 0, -1, {1, 0, 0, 1}, 0.5f, true), {}, {.cull = each.cull});
            draw(colour_program(), rectangle(0, 1, 1, -1, {0, 1, 0, 1}, 0.5f, false), {}, {.cull = each.cull});
            const Image picture = offscreen ? look_at(target.get()) : window_picture();
            expect_quarters(picture, each.clockwise, each.anticlockwise, each.clockwise, each.anticlockwise);
        }
    }
}

TEST_P(DeviceTest, TheDepthTestKeepsTheNearerSurfaceOnlyWhenItIsOnAndWritten) {
    struct Case {
        const char* name;
        DepthDesc near_state;
        DepthDesc far_state;
        Rgba seen;
    };
    const Case cases[] = {{"test and write", {true, true}, {true, true}, green},
                          {"no test", {true, true}, {false, false}, red},
                          {"near not written", {true, false}, {true, true}, red},
                          {"far not written, still tested", {true, true}, {true, false}, green}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        aim_at(target.get(), depth.get());
        draw(colour_program(), whole({0, 1, 0, 1}, 0.2f), {}, {.cull = Cull::none}, each.near_state);
        draw(colour_program(), whole({1, 0, 0, 1}, 0.8f), {}, {.cull = Cull::none}, each.far_state);
        expect_quarters(look_at(target.get()), each.seen, each.seen, each.seen, each.seen);
    }
}

TEST_P(DeviceTest, BlendingMixesWithWhatTheTargetHolds) {
    struct Case {
        const char* name;
        BlendDesc blend;
        Rgba seen;
    };
    const Case cases[] = {
        {"alpha", {true, BlendFactor::src_alpha, BlendFactor::inv_src_alpha}, {128, 0, 128}},
        {"added", {true, BlendFactor::one, BlendFactor::one}, {255, 0, 255}},
        {"taken away", {true, BlendFactor::one, BlendFactor::one, BlendOp::reverse_subtract}, {0, 0, 255}},
        {"multiplied", {true, BlendFactor::dst_color, BlendFactor::zero}, {0, 0, 0}},
        {"not written", {.write_mask = 0}, blue},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        aim_at(target.get());
        draw(colour_program(), whole({0, 0, 1, 1}));
        draw(colour_program(), top_left_quarter({1, 0, 0, 0.5f}), each.blend);
        expect_quarters(look_at(target.get()), each.seen, blue, blue, blue);
    }
}

TEST_P(DeviceTest, OneDrawFillsSeveralTargetsAndTheWriteMaskPicksThem) {
    const auto second = make_target(TextureFormat::rgba8);
    ASSERT_TRUE(second);
    const RenderTarget both[] = {{target.get()}, {second.get()}};
    aim_at(both);
    draw(targets_program(), top_left_quarter({1, 0, 0, 1}));
    draw(targets_program(), rectangle(0, 0, 1, -1, {0, 0, 1, 1}), {.write_mask = 0x2});
    expect_quarters(look_at(target.get()), red, black, black, black);
    expect_quarters(look_at(second.get()), {0, 255, 255}, black, black, {255, 255, 0});
}

TEST_P(DeviceTest, FourSamplesResolveIntoSoftEdges) {
    ASSERT_EQ(device->supported_samples(TextureFormat::rgba8, 4), 4);
    ASSERT_EQ(device->supported_samples(TextureFormat::rgba8, 1), 1);
    const auto samples = make_target(TextureFormat::rgba8, 4);
    ASSERT_TRUE(samples);
    aim_at(samples.get());
    // The top left half, cut along the diagonal.
    const Vertex corner[] = {
        {-1, 1, 0.5f, 1, 1, 1, 1, 0, 0}, {1, 1, 0.5f, 1, 1, 1, 1, 0, 0}, {-1, -1, 0.5f, 1, 1, 1, 1, 0, 0}};
    draw(colour_program(), {std::begin(corner), std::end(corner)});
    device->resolve(target.get(), samples.get());
    const Image picture = look_at(target.get());

    EXPECT_TRUE(has_colour(picture, 4, 4, white));
    EXPECT_TRUE(has_colour(picture, picture_width - 4, picture_height - 4, black));
    int soft = 0;
    for (size_t at = 0; at < picture.pixels.size(); at += 4) {
        soft += picture.pixels[at] > 30 && picture.pixels[at] < 225;
    }
    EXPECT_GE(soft, picture_height / 2) << "pixels on the edge that are neither in nor out";
}

// Four 4x4 blocks of BC1 data and one of BC3, each block of one colour.
struct Bc1Block {
    uint16_t c0, c1;
    uint32_t indices;
};

TEST_P(DeviceTest, BlockCompressedTexturesDecodeAsTheirFormatSays) {
    // One run of the tests hides the driver's block formats, so that OpenGL ES decodes them on the CPU.
    const char* hidden = std::getenv("MESA_EXTENSION_OVERRIDE");
    if (GetParam() == DeviceKind::gles && hidden && std::string_view(hidden).find("s3tc") != std::string_view::npos) {
        ASSERT_TRUE(log.contains("DXT decoded")) << log.text();
    }
    // The bottom right block has c0 <= c1, so its index 2 is the mean of the two.
    const Bc1Block bc1[] = {
        {0xF800, 0xF800, 0}, {0x07E0, 0x07E0, 0}, {0x001F, 0x001F, 0}, {0x0000, 0xFFFF, 0xAAAAAAAA}};
    const SubresourceData bc1_data[] = {{bc1, 2 * sizeof(Bc1Block)}};
    const auto quarters = device->create_texture({.format = TextureFormat::bc1, .width = 8, .height = 8}, bc1_data);
    ASSERT_TRUE(quarters);
    expect_quarters(look_at(quarters.get()), red, green, blue, {128, 128, 128});

    // With c0 <= c1 index 3 is transparent black, also when the two colours are the same. Seen over white.
    const Bc1Block holes[] = {{0x07E0, 0x07E0, 0x00000000},
                              {0x07E0, 0x07E0, 0xFFFFFFFF},
                              {0x0000, 0xFFFF, 0xFFFFFFFF},
                              {0xFFFF, 0x0000, 0xFFFFFFFF}};
    const SubresourceData holes_data[] = {{holes, 2 * sizeof(Bc1Block)}};
    const auto see_through =
        device->create_texture({.format = TextureFormat::bc1, .width = 8, .height = 8}, holes_data);
    ASSERT_TRUE(see_through);
    aim_at(target.get());
    draw(colour_program(), whole({1, 1, 1, 1}));
    device->set_texture(0, see_through.get());
    device->set_sampler(0, device->get_sampler({Filter::point, Address::clamp}));
    draw(texture_program(), whole(), {true, BlendFactor::src_alpha, BlendFactor::inv_src_alpha});
    device->set_texture(0, nullptr);
    expect_quarters(look_at(target.get()), green, white, white, {85, 85, 85});

    // The smaller levels: 4x4 is one block, and 2x2 and 1x1 the corner of one.
    const Bc1Block levels[] = {{0xF800, 0xF800, 0}, {0xF800, 0xF800, 0}, {0xF800, 0xF800, 0}, {0xF800, 0xF800, 0},
                               {0x07E0, 0x07E0, 0}, {0x001F, 0x001F, 0}, {0xFFFF, 0xFFFF, 0}};
    const SubresourceData levels_data[] = {{&levels[0], 2 * sizeof(Bc1Block)},
                                           {&levels[4], sizeof(Bc1Block)},
                                           {&levels[5], sizeof(Bc1Block)},
                                           {&levels[6], sizeof(Bc1Block)}};
    const auto mipped =
        device->create_texture({.format = TextureFormat::bc1, .width = 8, .height = 8, .mips = 4}, levels_data);
    ASSERT_TRUE(mipped);
    aim_at(target.get());
    device->set_texture(0, mipped.get());
    device->set_sampler(0, device->get_sampler({Filter::point, Address::clamp}));
    const Rgba by_level[] = {red, green, blue, white};
    for (int level = 0; level < 4; ++level) {
        const float side = static_cast<float>(8 >> level);
        device->set_viewport({16.0f * static_cast<float>(level), 0, side, side});
        draw(texture_program(), whole());
    }
    device->set_texture(0, nullptr);
    const Image picture = look_at(target.get());
    for (int level = 0; level < 4; ++level) {
        EXPECT_TRUE(has_colour(picture, 16 * level, 0, by_level[level])) << "level " << level;
    }

    // In BC3 the colours always have four steps, whatever their order: index 2 is a third of the way.
    struct Bc3Block {
        uint8_t alpha[8];
        Bc1Block colour;
    };
    const Bc3Block bc3[] = {{{255, 255}, {0xFFFF, 0x0000, 0xAAAAAAAA}}};
    const SubresourceData bc3_data[] = {{bc3, sizeof bc3}};
    const auto grey = device->create_texture({.format = TextureFormat::bc3, .width = 4, .height = 4}, bc3_data);
    ASSERT_TRUE(grey);
    expect_quarters(look_at(grey.get()), {170, 170, 170}, {170, 170, 170}, {170, 170, 170}, {170, 170, 170});
}

TEST_P(DeviceTest, ABufferRewrittenBetweenDrawsGivesEachDrawItsOwnContents) {
    auto vertices = device->create_buffer(BufferKind::vertex, nullptr, 6 * sizeof(Vertex), true);
    ASSERT_TRUE(vertices);
    const auto bind = [&] {
        use(tint_program());
        device->set_vertex_buffer(vertices.get(), sizeof(Vertex));
    };
    const auto draw_from = [&](const std::vector<Vertex>& contents, Colour tint) {
        device->update_buffer(vertices.get(), contents.data(), contents.size() * sizeof(Vertex));
        set_constants({{tint.r, tint.g, tint.b, tint.a}, {}});
        bind();
        device->draw(Topology::triangles, 6);
    };
    aim_at(target.get());
    draw_from(top_left_quarter({}), {1, 0, 0, 1});
    draw_from(rectangle(0, 0, 1, -1, {}), {0, 1, 0, 1});
    expect_quarters(look_at(target.get()), red, black, black, green);

    // A frame later, buffers left alone still hold what was written last.
    aim_at(target.get());
    bind();
    device->draw(Topology::triangles, 6);
    expect_quarters(look_at(target.get()), black, black, black, green);
}

TEST_P(DeviceTest, ATextureIsNotSampledWhileItIsATargetAndIsAgainOnceOtherTargetsAreChosen) {
    const auto other = make_target(TextureFormat::rgba8);
    ASSERT_TRUE(other);
    aim_at(other.get());
    draw(colour_program(), whole({1, 0, 0, 1}));
    aim_at(target.get());
    draw(colour_program(), whole({0, 1, 0, 1}));
    const Viewport whole_picture{0, 0, picture_width, picture_height};
    device->set_sampler(0, device->get_sampler({Filter::point, Address::clamp}));

    // The target itself reads as no texture, which is black.
    device->set_texture(0, target.get());
    draw(texture_program(), top_left_quarter({}));

    // Drawn into the other texture, the first samples again once it is bound again.
    device->set_render_target(other.get());
    device->set_viewport(whole_picture);
    device->set_texture(0, target.get());
    draw(texture_program(), rectangle(0, 0, 1, -1, {}));

    // Choosing a bound texture as the target takes it out of its slot.
    device->set_render_target(target.get());
    device->set_viewport(whole_picture);
    draw(texture_program(), rectangle(0, 1, 1, 0, {}));
    device->set_texture(0, nullptr);

    expect_quarters(look_at(other.get()), red, red, red, green);
    expect_quarters(look_at(target.get()), black, black, green, green);
}

TEST_P(DeviceTest, AProgramThatCannotBeMadeIsNullAndSaysWhy) {
    // The DXIL table has a stand-in for the vertex stage only, so Direct3D 12 finds no code for the pixel stage;
    // OpenGL ES has no GLSL for it and Direct3D 11 finds no such entry in the HLSL.
    const uint8_t not_code[] = {0};
    const DxilShader vertex_only[] = {{"vs_probe", not_code, sizeof not_code}};
    ShaderSet missing = test::probe_shaders;
    missing.name = "missing";
    missing.dxil = vertex_only;
    std::string error;
    EXPECT_FALSE(device->create_program(missing, "vs_probe", "ps_nowhere", vertex_layout, &error));
    const char* expected = GetParam() == DeviceKind::gles    ? "no GLSL for missing ps_nowhere"
                           : GetParam() == DeviceKind::d3d12 ? "no DXIL for missing vs_probe/ps_nowhere"
                                                             : "ps_nowhere";
    EXPECT_NE(error.find(expected), std::string::npos) << error;

    // Code that does not compile: the compiler's own words.
    const std::string hlsl = std::string(test::probe_shaders.hlsl) +
                             "float4 ps_broken(Pixel input) : SV_Target { return undefined_name; }\n";
    std::vector<GlslShader> glsl(test::probe_shaders.glsl.begin(), test::probe_shaders.glsl.end());
    glsl.push_back(
        {"ps_broken",
         "#version 300 es\nprecision highp float;\nout vec4 colour;\nvoid main() { colour = undefined_name; }\n", 300});
    const ShaderSet broken{"broken", hlsl.c_str(), glsl, test::probe_shaders.bindings, {}};
    error.clear();
    EXPECT_FALSE(device->create_program(broken, "vs_probe", "ps_broken", vertex_layout, &error));
    EXPECT_NE(error.find("undefined_name"), std::string::npos) << error;
}

// A match asks for the same programs as the last one: it gets the ones made then, which still draw, and a program that
// failed is neither tried nor logged again.
TEST_P(DeviceTest, AKeptProgramIsMadeOnceForEachShadersAndLayout) {
    const std::vector<VertexElement> same_layout(std::begin(vertex_layout), std::end(vertex_layout));
    const std::string same_entry = "ps_colour";
    const auto kept_colour = device->get_program(test::probe_shaders, "vs_probe", "ps_colour", vertex_layout);
    ASSERT_TRUE(kept_colour);
    EXPECT_NE(kept_colour, programs[0]) << "made by create_program, which always makes one";
    EXPECT_EQ(device->get_program(test::probe_shaders, "vs_probe", same_entry.c_str(), same_layout), kept_colour);
    EXPECT_NE(device->get_program(test::probe_shaders, "vs_probe", "ps_tint", vertex_layout), kept_colour);
    EXPECT_NE(device->get_program(test::probe_shaders, "vs_probe", "ps_colour", std::span(vertex_layout).first(2)),
              kept_colour);

    aim_at(target.get());
    draw(kept_colour.get(), top_left_quarter({0, 1, 0, 1}));
    expect_quarters(look_at(target.get()), green, black, black, black);

    ShaderSet missing = test::probe_shaders;
    missing.name = "missing";
    std::string first_error;
    std::string second_error;
    EXPECT_FALSE(device->get_program(missing, "vs_probe", "ps_nowhere", vertex_layout, &first_error));
    const std::string logged = log.text();
    EXPECT_FALSE(device->get_program(missing, "vs_probe", "ps_nowhere", vertex_layout, &second_error));
    EXPECT_FALSE(first_error.empty());
    EXPECT_EQ(second_error, first_error);
    EXPECT_EQ(log.text(), logged);
}

// Direct3D 12 writes each new set of sixteen textures into a table of the frame's and has room for 7500 of them.
TEST_P(DeviceTest, EveryDrawOfAFrameDrawsThoughEachBindsTexturesInAnOrderNotSeenBefore) {
    constexpr int sets = 7501;
    constexpr const char* tables_gone = "D3D12: a frame used every texture table; waiting for the card to start over";
    const uint8_t light_texel[] = {255, 255, 255, 255};
    const uint8_t dark_texel[] = {0, 0, 0, 255};
    const SubresourceData light_data[] = {{light_texel, 4}};
    const SubresourceData dark_data[] = {{dark_texel, 4}};
    const auto light = device->create_texture({}, light_data);
    const auto dark = device->create_texture({}, dark_data);
    ASSERT_TRUE(light && dark);
    const auto red_quad = whole({1, 0, 0, 1});
    const auto green_quad = whole({0, 1, 0, 1});
    const auto earlier = device->create_buffer(BufferKind::vertex, red_quad.data(), 6 * sizeof(Vertex), false);
    const auto last = device->create_buffer(BufferKind::vertex, green_quad.data(), 6 * sizeof(Vertex), false);
    ASSERT_TRUE(earlier && last);

    aim_at(target.get());
    use(colour_program());
    for (int set = 0; set < sets; ++set) {
        for (int slot = 0; slot < texture_slots; ++slot) {
            device->set_texture(slot, (set >> slot & 1) != 0 ? light.get() : dark.get());
        }
        const bool is_last = set == sets - 1;
        device->set_vertex_buffer(is_last ? last.get() : earlier.get(), sizeof(Vertex));
        device->set_viewport({is_last ? 16.0f : 0.0f, 0, 8, 8});
        device->draw(Topology::triangles, 6);
    }
    for (int slot = 0; slot < texture_slots; ++slot) {
        device->set_texture(slot, nullptr);
    }
    const Image picture = look_at(target.get());
    EXPECT_TRUE(has_colour(picture, 4, 4, red));
    EXPECT_TRUE(has_colour(picture, 20, 4, green));
    EXPECT_TRUE(has_colour(picture, 36, 4, black));
    EXPECT_EQ(log.contains(tables_gone), GetParam() == DeviceKind::d3d12) << log.text();
}

// Direct3D 12 keeps sets of eight samplers in a heap with room for 256, and starts it over when it is full.
TEST_P(DeviceTest, SamplerSetsPastWhatTheHeapHoldsEachSampleWithTheirOwnSamplers) {
    constexpr int sets = 300;
    constexpr int cell = 8;
    constexpr int cells_a_row = picture_width / cell;
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const SubresourceData data[] = {{texels, 8}};
    const auto squares = device->create_texture({.width = 2, .height = 2}, data);
    ASSERT_TRUE(squares);
    Sampler* point = device->get_sampler({Filter::point, Address::clamp});
    Sampler* linear = device->get_sampler({Filter::linear, Address::clamp});
    Sampler* fillers[] = {device->get_sampler({Filter::point, Address::wrap}),
                          device->get_sampler({Filter::linear, Address::wrap}),
                          device->get_sampler({Filter::point, Address::border})};
    const auto quad = whole();
    const auto vertices = device->create_buffer(BufferKind::vertex, quad.data(), 6 * sizeof(Vertex), false);
    ASSERT_TRUE(vertices);

    aim_at(target.get());
    use(texture_program());
    device->set_vertex_buffer(vertices.get(), sizeof(Vertex));
    device->set_texture(0, squares.get());
    for (int set = 0; set < sets; ++set) {
        device->set_sampler(0, set % 2 == 0 ? point : linear);
        // The other seven slots make the set one not seen before.
        for (int slot = 1, rest = set / 2; slot < sampler_slots; ++slot, rest /= 3) {
            device->set_sampler(slot, fillers[rest % 3]);
        }
        device->set_viewport(
            {static_cast<float>(set % cells_a_row * cell), static_cast<float>(set / cells_a_row * cell), cell, cell});
        device->draw(Topology::triangles, 6);
    }
    device->set_texture(0, nullptr);

    // A cell's middle pixel lies in the bottom right texel, and linear filtering mixes in the other three.
    const Image picture = look_at(target.get());
    constexpr Rgba mixed{135, 159, 159};
    for (int set = 0; set < sets; ++set) {
        const int x = set % cells_a_row * cell + cell / 2;
        const int y = set / cells_a_row * cell + cell / 2;
        EXPECT_TRUE(has_colour(picture, x, y, set % 2 == 0 ? white : mixed, 8)) << "set " << set;
    }
}

// OpenGL ES offers neither; both Direct3Ds offer both.
TEST_P(DeviceTest, TheCardTimesMarksInAFrameAndTellsItsMemory) {
    constexpr int marks = 3;
    const auto timer = device->create_timer(marks);
    uint64_t usage = 0;
    uint64_t budget = 0;
    const bool told = device->video_memory(&usage, &budget);
    if (GetParam() == DeviceKind::gles) {
        EXPECT_FALSE(timer);
        EXPECT_FALSE(told);
        return;
    }
    ASSERT_TRUE(timer);
    ASSERT_TRUE(told);
    EXPECT_GT(budget, 0u);
    EXPECT_LE(usage, budget);

    double ms[marks + 1] = {-1, -1, -1, -1};
    bool reliable = false;
    EXPECT_FALSE(timer->read(ms, marks, &reliable)) << "before any frame";
    timer->begin();
    timer->mark(0);
    for (int layer = 0; layer < 50; ++layer) {
        aim_at(target.get());
        draw(colour_program(), whole({1, 0, 0, 1}));
    }
    timer->mark(1);
    timer->mark(marks);  // past the last: ignored
    timer->mark(2);
    timer->end();
    ASSERT_TRUE(test::wait_until([&] {
        device->present();
        device->begin_frame(clear_black);
        return timer->read(ms, marks + 1, &reliable);
    }));
    EXPECT_TRUE(reliable);
    EXPECT_EQ(ms[0], 0);
    EXPECT_GT(ms[1], 0) << "fifty full-window draws take some time";
    EXPECT_GE(ms[2], ms[1]);
    EXPECT_LT(ms[2], 10000);
    EXPECT_EQ(ms[marks], -1) << "only the marks that were used are written";
}

TEST_P(DeviceTest, ResizingGivesTheWindowsNewSizeToTheBackBufferAndTheFrame) {
    EXPECT_FALSE(device->resize(0, picture_height));
    EXPECT_FALSE(device->resize(picture_width, -1));
    EXPECT_TRUE(device->resize(picture_width, picture_height));
    device->present();

    constexpr int wider = picture_width + 80;
    constexpr int taller = picture_height + 40;
    window.set_display_mode(DisplayMode::windowed, wider, taller);
    ASSERT_TRUE(test::wait_until([&] {
        window.pump_messages();
        return window.width() == wider && window.height() == taller;
    }));
    ASSERT_TRUE(device->resize(wider, taller));
    EXPECT_EQ(device->width, wider);
    EXPECT_EQ(device->height, taller);
    device->begin_frame(clear_black);
    draw(colour_program(), top_left_quarter({1, 0, 0, 1}));
    const Image picture = window_picture();
    ASSERT_EQ(picture.width, static_cast<uint32_t>(wider));
    ASSERT_EQ(picture.height, static_cast<uint32_t>(taller));
    EXPECT_TRUE(has_colour(picture, wider / 2 - 3, taller / 2 - 3, red));
    EXPECT_TRUE(has_colour(picture, wider / 2 + 3, taller / 2 - 3, black));
    EXPECT_TRUE(has_colour(picture, wider / 2 - 3, taller / 2 + 3, black));
}

INSTANTIATE_TEST_SUITE_P(EveryBackEnd, DeviceTest, testing::ValuesIn(test::device_kinds()),
                         [](const auto& info) { return test::device_kind_name(info.param); });

}  // namespace
}  // namespace eng
