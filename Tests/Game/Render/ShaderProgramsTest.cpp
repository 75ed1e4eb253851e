// Every program of the world's and the frame's shader sets compiles and links on the device. The renderer turns a
// feature off with a warning when one of them fails, so a failure would otherwise show only as a missing effect.
// A few frame passes are also run on single pixels with chosen inputs, and their results compared with the formulas,
// so that every form of the set (the text compiled by the card's driver, and the translated or compiled ones) is
// seen to compute the same.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Core/Image.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Game/Render/Frame/PostPasses.h"
#include "Game/Render/Shaders/ShaderSets.h"
#include "Game/Render/WorldPipeline.h"
#include "Tests/Support/DeviceKinds.h"
#include "Tests/Support/LogCapture.h"

namespace {

using namespace brn;

class ShaderProgramsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.create({.title = "Shaders", .width = 320, .height = 240, .passive = true})) << log.text();
        ASSERT_TRUE(device->init(window.native_handle(), 320, 240, {.vsync = false}));
    }

    test::LogCapture log;
    eng::Window window;
    std::unique_ptr<eng::Device> device = eng::create_device(test::device_kind());
};

TEST_F(ShaderProgramsTest, EveryWorldProgramIsMade) {
    ASSERT_EQ(world_shaders.glsl.size(), 15u) << "a new entry point needs a program here";
    WorldPipeline pipeline;
    ASSERT_TRUE(pipeline.init(*device)) << log.text();
    const WorldPipeline::Programs& made = pipeline.programs;
    for (const auto* program : {&made.level, &made.sky, &made.model, &made.lines, &made.sprite, &made.sprite_alpha,
                                &made.level_surfaces, &made.model_surfaces, &made.shadow}) {
        EXPECT_TRUE(*program) << log.text();
    }
    EXPECT_EQ(pipeline.shadow_error, "");
    EXPECT_FALSE(log.contains("World shaders")) << log.text();
}

TEST_F(ShaderProgramsTest, EveryFrameProgramIsMade) {
    ASSERT_EQ(post_shaders.glsl.size(), 19u) << "a new entry point needs a program here";
    PostPasses passes;
    ASSERT_TRUE(passes.init(*device)) << log.text();
    EXPECT_TRUE(passes.make_finishing_programs()) << log.text();
    EXPECT_TRUE(passes.make_light_programs()) << log.text();
    const PostPasses::Programs& made = passes.programs;
    for (const auto* program :
         {&made.copy, &made.linearize, &made.contact_shadow, &made.contact_shadow_blur, &made.contact_shadow_apply,
          &made.glow_prefilter, &made.glow_down, &made.glow_up, &made.final, &made.edge_smoothing, &made.shaft_mask,
          &made.shaft_blur, &made.light, &made.sun_glint, &made.sky_body, &made.reflections, &made.reflections_apply}) {
        EXPECT_TRUE(*program) << log.text();
    }
    // Made only where a picture can be multisampled.
    if (device->supported_samples(eng::TextureFormat::rgba8, 8) > 1) {
        EXPECT_TRUE(made.linearize_multisampled) << log.text();
    }
    EXPECT_FALSE(log.contains("did not compile")) << log.text();
}

// Each case is one pixel of the window, drawn by one pass from inputs of one texel each.
class FramePassTest : public ShaderProgramsTest {
protected:
    using Rgb = std::array<float, 3>;

    void SetUp() override {
        ShaderProgramsTest::SetUp();
        ASSERT_TRUE(passes.init(*device)) << log.text();
        ASSERT_TRUE(passes.make_finishing_programs()) << log.text();
        ASSERT_TRUE(passes.make_light_programs()) << log.text();
        device->begin_frame(black);
        device->set_render_target(device->back_buffer());
        passes.begin();
    }

    std::shared_ptr<eng::Texture> colour(Rgb rgb, float alpha = 1) {
        std::array<uint8_t, 4> texel{};
        for (size_t i = 0; i < 3; ++i)
            texel[i] = static_cast<uint8_t>(std::lround(rgb[i] * 255));
        texel[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        return texture(eng::TextureFormat::rgba8, texel.data());
    }

    std::shared_ptr<eng::Texture> depth(float centimetres) { return texture(eng::TextureFormat::r32f, &centimetres); }

    // Draws the next case's pixel; `expected` is what the formula gives.
    void draw(const PostPasses::Program& program, PostPasses::Inputs inputs, Rgb expected) {
        passes.draw_over({static_cast<float>(expected_.size()), 0, 1, 1}, program, inputs, PostBlend::opaque);
        expected_.push_back(expected);
    }

    void expect_drawn() {
        eng::Image picture;
        ASSERT_TRUE(device->read_back_buffer(picture));
        device->present();
        for (uint32_t x = 0; x < expected_.size(); ++x) {
            for (size_t channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(picture.at(x, 0)[channel], expected_[x][channel] * 255, 2.0)
                    << "case " << x << ", channel " << channel;
            }
        }
    }

    PostPasses passes;

private:
    std::shared_ptr<eng::Texture> texture(eng::TextureFormat format, const void* texel) {
        const eng::SubresourceData data{.pixels = texel};
        auto made = device->create_texture({.format = format}, {&data, 1});
        kept_.push_back(made);
        return made;
    }

    static constexpr float black[4] = {0, 0, 0, 1};
    std::vector<Rgb> expected_;
    std::vector<std::shared_ptr<eng::Texture>> kept_;
};

TEST_F(FramePassTest, TheFinishedPictureFollowsExposureGlowShaftsToneCurveAndGrade) {
    const auto picture = colour({0.8f, 0.4f, 0.2f});
    const auto none = colour({0, 0, 0});
    PostConstants& constants = passes.constants;
    const auto draw_final = [&](eng::Texture* input, eng::Texture* glow, eng::Texture* shafts, Rgb expected) {
        draw(passes.programs.final, {input, glow, shafts}, expected);
    };

    // As drawn, with no grade: the input itself.
    constants.finish = {0, 0, 1, 0};
    draw_final(picture.get(), none.get(), none.get(), {0.8f, 0.4f, 0.2f});

    // Glow by its intensity, shafts by their strength and 0.55.
    const auto grey = colour({0.2f, 0.2f, 0.2f});
    const auto shafts = colour({0.4f, 0.4f, 0.4f});
    constants.bloom = {0, 0, 0.5f, 0};
    constants.shaft = {0, 0, 1, 0};
    const float lifted = 0.2f + 0.5f * 0.2f + 0.4f * 0.55f;
    draw_final(grey.get(), grey.get(), shafts.get(), {lifted, lifted, lifted});
    constants.bloom = {};
    constants.shaft = {};

    // Twice the exposure under the soft shoulder: what passes 0.85 bends toward 1, the rest stays.
    constants.finish = {1, 0, 2, 0};
    const float shoulder = 0.85f + 0.15f * (1 - std::exp(-(1.6f - 0.85f) / 0.15f));
    draw_final(picture.get(), none.get(), none.get(), {shoulder, 0.8f, 0.4f});

    // The filmic curve also steepens the middle.
    constants.finish = {2, 0, 1, 0};
    const auto filmic = [](float c) { return c + 0.45f * (c * c * (3 - 2 * c) - c); };
    draw_final(picture.get(), none.get(), none.get(), {filmic(0.8f), filmic(0.4f), filmic(0.2f)});

    // No saturation leaves the luma, and contrast 2 pulls it away from the middle.
    constants.finish = {0, 0, 1, 0};
    constants.saturation = 0;
    constants.contrast = 2;
    const float luma = 0.2126f * 0.8f + 0.7152f * 0.4f + 0.0722f * 0.2f;
    const float graded = (luma - 0.5f) * 2 + 0.5f;
    draw_final(picture.get(), none.get(), none.get(), {graded, graded, graded});
    expect_drawn();
}

TEST_F(FramePassTest, ALightPoolsOnASurfaceWithinItsReachAndNowhereElse) {
    PostConstants& constants = passes.constants;
    // The view is so narrow that every pixel looks straight ahead, at the one depth of the depth texture.
    constants.proj = {1e-4f, 1e-4f, 10, 100000};
    constants.camera_right = {1, 0, 0, 0};
    constants.camera_up = {0, 1, 0, 0};
    constants.camera_forward = {0, 0, 1, 0};
    constants.light_colour = {1, 1, 1, 4};
    constants.light_glint = {1, 0, 0, 0};
    const auto at = depth(500);
    const auto toward_eye = colour({0.5f, 0, 0}, 0);  // the normal (0, 0, -1), packed; no shine
    const auto albedo = colour({0.8f, 0.4f, 0.2f}, 1);
    const auto unlit = colour({0.8f, 0.4f, 0.2f}, 0.04f);

    // A metre in front of the surface, with a reach of two: a window of 0.75, squared, over 1 + 8 x 0.25.
    constants.light_position = {0, 0, 400, 200};
    const float pooled = 4 * 0.75f * 0.75f / 3;
    draw(passes.programs.light, {at.get(), toward_eye.get(), albedo.get()},
         {0.8f * pooled, 0.4f * pooled, 0.2f * pooled});
    // The same light on a surface that takes none.
    draw(passes.programs.light, {at.get(), toward_eye.get(), unlit.get()}, {0, 0, 0});
    // Exactly its reach away.
    constants.light_position = {0, 0, 300, 200};
    draw(passes.programs.light, {at.get(), toward_eye.get(), albedo.get()}, {0, 0, 0});
    expect_drawn();
}

TEST_F(FramePassTest, TheSkyHasNoContactShadowAndAnUnsharpenedCopyIsTheInput) {
    PostConstants& constants = passes.constants;
    constants.proj = {1, 0.75f, 10, 100000};
    constants.contact_shadow = {60, 1, 2, 1};
    constants.contact_shadow_samples = 8;
    const auto sky = depth(95000);
    draw(passes.programs.contact_shadow, {sky.get()}, {1, 1, 1});
    const auto picture = colour({0.8f, 0.4f, 0.2f});
    constants.sharpen = 0;
    draw(passes.programs.copy, {picture.get()}, {0.8f, 0.4f, 0.2f});
    expect_drawn();
}

}  // namespace
