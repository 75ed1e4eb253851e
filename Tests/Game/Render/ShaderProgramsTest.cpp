// Every program of the world's and the frame's shader sets compiles and links on the device. The renderer turns a
// feature off with a warning when one of them fails, so a failure would otherwise show only as a missing effect.
#include <gtest/gtest.h>

#include <memory>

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
        ASSERT_TRUE(window.create({.title = "Shaders", .width = 320, .height = 240, .passive = true}));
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

}  // namespace
