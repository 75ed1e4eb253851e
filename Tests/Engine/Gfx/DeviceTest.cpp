// Every back end that the build has draws the same pictures: where things land, textures rewritten from the processor,
// what culling, depth and blending keep, several targets, a resolve and block formats.
#include "Tests/Engine/Gfx/DeviceFixture.h"

namespace eng::device_test {
namespace {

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

TEST_P(DeviceTest, ATextureRewrittenFromTheProcessorShowsItsNewRowsAndLeavesTheBoundTexturesAlone) {
    const uint8_t reds[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const uint8_t greens[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const SubresourceData red_data[] = {{reds, 8}};
    const SubresourceData green_data[] = {{greens, 8}};
    const auto changing = device->create_texture({.width = 2, .height = 2, .dynamic = true}, red_data);
    const auto steady = device->create_texture({.width = 2, .height = 2}, green_data);
    ASSERT_TRUE(changing && steady);

    // The rewrite comes between two draws that sample another texture, which both must show.
    device->set_sampler(0, device->get_sampler({Filter::point, Address::clamp}));
    device->set_texture(0, steady.get());
    draw(texture_program(), top_left_quarter({1, 1, 1, 1}));
    // Rows 12 bytes apart: the last four bytes of each are not the texture's.
    const uint8_t rewritten[] = {0,   0, 255, 255, 255, 255, 255, 255, 9, 9, 9, 9,
                                 255, 0, 0,   255, 255, 255, 0,   255, 9, 9, 9, 9};
    device->update_texture(changing.get(), rewritten, 12);
    draw(texture_program(), rectangle(0, 1, 1, 0, {1, 1, 1, 1}));
    device->set_texture(0, nullptr);
    expect_quarters(window_picture(), green, green, black, black);

    expect_quarters(look_at(changing.get()), blue, white, red, {255, 255, 0});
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
    // OpenGL ES makes its window without a depth buffer.
    const bool window_has_depth = GetParam() != DeviceKind::gles;
    for (const bool offscreen : {false, true}) {
        if (!offscreen && !window_has_depth) continue;
        for (const Case& each : cases) {
            SCOPED_TRACE(stringf("%s %s", each.name, offscreen ? "off screen" : "on the window"));
            if (offscreen) {
                aim_at(target.get(), depth.get());
            } else {
                aim_at(device->back_buffer(), device->depth_buffer());
            }
            draw(colour_program(), whole({0, 1, 0, 1}, 0.2f), {}, {.cull = Cull::none}, each.near_state);
            draw(colour_program(), whole({1, 0, 0, 1}, 0.8f), {}, {.cull = Cull::none}, each.far_state);
            const Image picture = offscreen ? look_at(target.get()) : window_picture();
            expect_quarters(picture, each.seen, each.seen, each.seen, each.seen);
        }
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
    // A depth target goes with a colour target of as many samples, as the menus' soldier pictures take them.
    EXPECT_EQ(device->supported_samples(TextureFormat::d32f, 4), 4);
    EXPECT_EQ(device->supported_samples(TextureFormat::d24s8, 4), 4);
    EXPECT_EQ(device->supported_samples(TextureFormat::bc1, 4), device->kind() == DeviceKind::gles ? 4 : 1);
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

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryBackEnd, DeviceTest, testing::ValuesIn(test::device_kinds()),
                         [](const auto& info) { return test::device_kind_name(info.param); });

}  // namespace eng::device_test
