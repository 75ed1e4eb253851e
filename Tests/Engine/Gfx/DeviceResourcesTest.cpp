// Every back end that the build has draws the same pictures: buffers rewritten between draws, textures that are
// targets, programs that fail, many tables of textures and samplers, timers and resizing.
#include "Tests/Engine/Gfx/DeviceFixture.h"

namespace eng::device_test {
namespace {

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

    // Waiting for the card within a frame (here to read the window back) starts the upload memory over: buffers
    // uploaded before the wait are uploaded again, not read where later uploads now lie.
    auto other = device->create_buffer(BufferKind::vertex, nullptr, 6 * sizeof(Vertex), true);
    ASSERT_TRUE(other);
    aim_at(target.get());
    draw_from(top_left_quarter({}), {1, 0, 0, 1});
    Image ignored;
    ASSERT_TRUE(device->read_back_buffer(ignored));
    const std::vector<Vertex> bottom_left = rectangle(-1, 0, 0, -1, {});
    device->update_buffer(other.get(), bottom_left.data(), bottom_left.size() * sizeof(Vertex));
    use(tint_program());
    device->set_vertex_buffer(other.get(), sizeof(Vertex));
    device->draw(Topology::triangles, 6);
    bind();
    device->draw(Topology::triangles, 6);
    expect_quarters(look_at(target.get()), red, black, red, black);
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

// Direct3D 12 keeps the views of depth targets in a heap of 1024. Past that a depth target cannot be made, and the
// views of those that were made stay theirs.
TEST_P(DeviceTest, DepthTargetsPastWhatTheHeapHoldsFailAndLeaveTheOthersWhole) {
    constexpr int tried = 1100;
    const auto make = [&] {
        return device->create_texture({.format = TextureFormat::d24s8, .width = 4, .height = 4, .render_target = true});
    };
    std::vector<std::shared_ptr<Texture>> made;
    int failed = 0;
    for (int i = 0; i < tried; ++i) {
        if (auto texture = make()) {
            made.push_back(std::move(texture));
        } else {
            ++failed;
        }
    }
    const bool bounded = GetParam() == DeviceKind::d3d12;
    EXPECT_EQ(failed > 0, bounded) << failed;
    EXPECT_EQ(log.contains("D3D12: descriptor heap full (1024)"), bounded);

    // The nearer green is kept, in a depth target made before and in the window's own.
    std::vector<Texture*> kept_depths{depth.get()};
    if (GetParam() != DeviceKind::gles) kept_depths.push_back(device->depth_buffer());
    for (Texture* kept_depth : kept_depths) {
        Texture* colour = kept_depth == depth.get() ? target.get() : device->back_buffer();
        aim_at(colour, kept_depth);
        draw(colour_program(), whole({0, 1, 0, 1}, 0.2f), {}, {.cull = Cull::none}, {true, true});
        draw(colour_program(), whole({1, 0, 0, 1}, 0.8f), {}, {.cull = Cull::none}, {true, true});
        const Image picture = colour == target.get() ? look_at(target.get()) : window_picture();
        expect_quarters(picture, green, green, green, green);
    }

    // One given back makes room for one more.
    made.pop_back();
    EXPECT_TRUE(make());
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

}  // namespace
}  // namespace eng::device_test
