// Driving the UI frame by frame.
#include "Tests/Game/Ui/UiTest.h"

#include <algorithm>

#include "Data/Images/Png.h"
#include "Game/Ui/Kit/SharpButtons.h"

namespace brn::ui {
namespace {

constexpr int width = 1024;
constexpr int height = 768;
// The time the UI is told has passed in each frame, whatever the frame really took.
constexpr float frame_seconds = 0.25f;

}  // namespace

// The layer needs both the window and the device, so the order matters. The kit then gets pointers
// to this fixture's own store and fonts, which TearDown() has to take back.
void UiTest::SetUp() {
    ASSERT_TRUE(window.create({.title = "UI", .width = width, .height = height, .passive = true}));
    ASSERT_TRUE(device->init(window.native_handle(), width, height, {.vsync = false}));
    ASSERT_TRUE(layer.init(window, *device, apply_client_theme));
    // Frames take real time, and how long must not decide what counts as a double click.
    ImGui::GetIO().MouseDoubleClickTime = 0;
    store.device = device.get();
    store.assets = &data.assets;
    set_images(&store);
    set_fonts(&layer.fonts());
    set_click_sound([this] { ++click_sounds; });
    set_viewport(width, height);
}

// The fixture's members are destroyed after this, so the kit must not keep pointers to them or a
// callback that holds `this`. Sharp buttons are switched on again in case a test turned them off.
void UiTest::TearDown() {
    set_images(nullptr);
    set_fonts(nullptr);
    set_click_sound({});
    kit::set_sharp_ui(true);
}

// Stacks the strips into one picture 4 wide, each beginning where the last ended, and passes it
// through the real sheet loader. A strip can have at most four frames, as there are four colours.
void UiTest::load_strips(const std::vector<Strip>& strips) {
    constexpr uint8_t frame_colours[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    eng::Image sheet = {.width = 4};
    std::vector<qv::AtlasSprite> sprites;
    for (const Strip& strip : strips) {
        const int top = static_cast<int>(sheet.height);
        sprites.push_back({strip.name, 0, 0, top, 4, top + strip.frame_height * strip.frame_count});
        sheet.height = static_cast<uint32_t>(sprites.back().y1);
        for (int pixel = 0; pixel < 4 * sprites.back().height(); ++pixel) {
            std::ranges::copy(frame_colours[pixel / 4 / strip.frame_height], std::back_inserter(sheet.pixels));
        }
    }
    data.add(LibraryKind::lobby, {test::text_file("strips.spr", qv::write_sprite_list("strips.png", sprites)),
                                  {"strips.png", eng::encode_png(sheet)}});
    ASSERT_TRUE(store.load_sheets(data.assets));
    // A sprite must not be found before its sheet is uploaded.
    EXPECT_FALSE(store.find_sprite(strips.front().name)) << "the loader may still be at work";
    store.upload_sheets(*device);
}

// Stops short of presenting, so that colour_at() can read the finished picture before it is handed
// over.
void UiTest::draw() {
    constexpr float background[4] = {0, 0, 0, 1};
    window.pump_messages();
    device->begin_frame(background);
    set_frame_time(now() + frame_seconds, frame_seconds);
    layer.begin(1);
    if (in_screen) kit::begin_screen("##test");
    contents();
    if (in_screen) kit::end_screen();
    layer.end();
}

void UiTest::frame() {
    draw();
    device->present();
}

// The pointer is kept still for three frames, so that widgets which go by an earlier frame's hover
// have caught up.
void UiTest::hover(ImVec2 place) {
    layer.test_pointer = place;
    for (int settling = 0; settling < 3; ++settling) {
        frame();
    }
}

// Press and release fall in separate frames, so the widgets see the button held for one frame.
void UiTest::click(ImVec2 place, ImGuiMouseButton button) {
    hover(place);
    for (const bool down : {true, false}) {
        ImGui::GetIO().AddMouseButtonEvent(button, down);
        frame();
    }
}

void UiTest::tap(ImVec2 place) {
    layer.test_pointer = place;
    // The position is queued ahead of the press, so that both reach the UI in the same frame.
    ImGui::GetIO().AddMousePosEvent(place.x, place.y);
    for (const bool down : {true, false}) {
        ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, down);
        frame();
    }
}

void UiTest::turn_wheel(ImVec2 place, float notches) {
    hover(place);
    ImGui::GetIO().AddMouseWheelEvent(0, notches);
    frame();
}

void UiTest::press(ImGuiKey key) {
    for (const bool down : {true, false}) {
        ImGui::GetIO().AddKeyEvent(key, down);
        frame();
    }
}

ImU32 UiTest::colour_at(uint32_t x, uint32_t y) {
    draw();
    eng::Image picture;
    EXPECT_TRUE(device->read_back_buffer(picture));
    device->present();
    const uint8_t* pixel = picture.at(x, y);
    // Full alpha is put in, so that the result compares equal to an opaque colour.
    return IM_COL32(pixel[0], pixel[1], pixel[2], 255);
}

}  // namespace brn::ui
