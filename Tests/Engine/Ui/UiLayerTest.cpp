// The UI layer on a real window and device.
#include "Engine/Ui/UiLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Core/Image.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Platform/Window.h"
#include "Engine/Ui/Toasts.h"
#include "Tests/Support/DeviceKinds.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Pictures/KeptPictures.h"
#include "Tests/Support/WaitUntil.h"

namespace eng {
namespace {

// Each test gets its own window, device and UI, and draws whole frames through frame(), which
// leaves what was drawn in picture for the test to look at. The members are destroyed in reverse
// order, so the UI goes before the device and window that it was started with, and the log
// outlives them all.
class UiLayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.create({.title = "UI", .width = 800, .height = 600, .passive = true})) << log.text();
        ASSERT_TRUE(device->init(window.native_handle(), window.width(), window.height(), {.vsync = false}));
        // The padding and the blue are marks for the tests: the added 6 shows whether the style
        // was built from a fresh one, and pure blue on a black frame tells a toast from what lies
        // behind it.
        ASSERT_TRUE(ui.init(window, *device, [this](ImGuiStyle& style) {
            ++styles_made;
            style.FramePadding.x += 6;
            style.Colors[ImGuiCol_PopupBg] = {0, 0, 1, 1};
        }));
    }

    // The last frame of each test.
    void TearDown() override { test::keep_picture(picture); }

    void frame(
        float scale = 1, const std::function<void()>& contents = [] {}) {
        constexpr float black[4] = {0, 0, 0, 1};
        window.pump_messages();
        device->begin_frame(black);
        ui.begin(scale);
        contents();
        ui.end();
        // Read after the UI has drawn and before present, which may leave the back buffer
        // undefined. A failed ASSERT leaves only this function, so the test itself goes on.
        ASSERT_TRUE(device->read_back_buffer(picture));
        device->present();
    }

    test::LogCapture log;
    Window window;
    std::unique_ptr<Device> device = create_device(test::device_kind());
    UiLayer ui;
    Image picture;
    int styles_made = 0;
};

TEST_F(UiLayerTest, TheStyleIsMadeAfreshForEachScale) {
    for (const float scale : {1.0f, 1.01f, 9.0f, 2.0f}) {
        frame(scale);
    }
    EXPECT_EQ(styles_made, 3);
    // With ImGui's default padding of 4 this is 2 * (4 + 6) = 20: the callback's change is scaled
    // too, and is made once, not added again for each earlier scale.
    EXPECT_EQ(ImGui::GetStyle().FramePadding.x, 2 * (ImGuiStyle().FramePadding.x + 6));
    EXPECT_EQ(ImGui::GetStyle().FontScaleMain, 2);
}

TEST_F(UiLayerTest, ATestRunsPointerAndQueuedClickPressAButton) {
    int clicks = 0;
    const auto form = [&] {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::Begin("form", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
        clicks += ImGui::Button("Join", {100, 100});
        ImGui::End();
    };
    const auto click_at = [&](ImVec2 pointer) {
        ui.test_pointer = pointer;
        // The first two frames let the window take its size and be found under the pointer; press
        // and release then come in separate frames, and the button reports its click on the
        // release.
        for (const bool down : {false, false, true, false}) {
            ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, down);
            frame(1, form);
        }
    };
    click_at({50, 50});
    EXPECT_EQ(clicks, 1);
    click_at(UiLayer::no_pointer);
    EXPECT_EQ(clicks, 1);
}

// Asked between frames, as the game asks before it reads a click or a key.
TEST_F(UiLayerTest, ThePointerIsTheUisOverItsWindowsAndTheKeysWhileAnItemIsHeld) {
    const auto bar = [&] {
        ImGui::SetNextWindowPos({0, 500});
        ImGui::SetNextWindowSize({800, 100});
        ImGui::Begin("bar", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::Button("Pause", {100, 50});
        ImGui::End();
    };
    struct Case {
        ImVec2 pointer;
        bool button_down;
        bool pointer_claimed;
        bool keys_claimed;
    };
    const Case cases[] = {
        {{400, 200}, false, false, false},  // over the match beside the bar
        {{400, 550}, false, true, false},   // over the bar, beside its button
        {{20, 520}, true, true, true},      // holding the button
        {UiLayer::no_pointer, false, false, false},
    };
    for (const Case& c : cases) {
        ui.test_pointer = c.pointer;
        // ImGui finds the hovered window from those of the frame before, so the claims need a few
        // frames to settle. The button held in the third case is let go in the fourth.
        for (int i = 0; i < 3; ++i) {
            ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, c.button_down);
            frame(1, bar);
        }
        EXPECT_EQ(ui.has_pointer(), c.pointer_claimed) << c.pointer.x << ", " << c.pointer.y;
        EXPECT_EQ(ui.has_keyboard(), c.keys_claimed) << c.pointer.x << ", " << c.pointer.y;
    }
}

TEST_F(UiLayerTest, ToastsAppearInTheirCornerBelowTheTopBand) {
    ui.top_band = 100;
    ui::notify_set_corner(ui::Corner::top_right);
    ui::notify_push(ui::ToastKind::info, 600000, "%s", "Joined.");
    // The toast may take some frames to appear, so frames are drawn until its blue is there; its
    // ten minutes keep it from ending first.
    EXPECT_TRUE(test::wait_until([&] { return frame(), picture.at(750, 130)[2] == 255; }));
    EXPECT_EQ(picture.at(750, 95)[2], 0);
    ui::notify_clear();
    frame();
    EXPECT_EQ(picture.at(750, 130)[2], 0);
}

// The dim behind a modal window reaches a pixel past every edge of the screen, and is drawn all the same.
TEST_F(UiLayerTest, AModalWindowDimsWhatLiesBehindIt) {
    const auto question = [] {
        ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {800, 600}, IM_COL32_WHITE);
        // ImGui takes the dim colour when the modal window begins, so it is pushed before that. An
        // alpha of 128 in black over white leaves 255 - 128 = 127, below the 160 asked for; the
        // dim fades in, hence the wait.
        ImGui::PushStyleColor(ImGuiCol_ModalWindowDimBg, IM_COL32(0, 0, 0, 128));
        if (!ImGui::IsPopupOpen("question")) ImGui::OpenPopup("question");
        ImGui::SetNextWindowPos({300, 250});
        ImGui::SetNextWindowSize({200, 100});
        if (ImGui::BeginPopupModal("question", nullptr, ImGuiWindowFlags_NoDecoration)) ImGui::EndPopup();
        ImGui::PopStyleColor();
    };
    EXPECT_TRUE(test::wait_until([&] { return frame(1, question), picture.at(10, 10)[0] < 160; }))
        << "behind the window: " << int{picture.at(10, 10)[0]};
    EXPECT_LT(picture.at(790, 590)[0], 160);
}

// A picture drawn at an eighth of its size is read from its smaller mips, on every renderer: mip 0 is red and the
// others are green, so a renderer that kept to mip 0 would show red.
TEST_F(UiLayerTest, APictureDrawnSmallIsReadFromItsSmallerMips) {
    constexpr int size = 256;
    constexpr int mips = 5;
    std::vector<std::vector<uint32_t>> levels;
    std::vector<SubresourceData> contents;
    for (int mip = 0; mip < mips; ++mip) {
        const int side = size >> mip;
        levels.emplace_back(static_cast<size_t>(side) * side, mip == 0 ? 0xff0000ffu : 0xff00ff00u);
        // The pointers stay good while levels grows, since moving the inner vectors keeps their
        // buffers. Each row is side * 4 bytes long.
        contents.push_back({levels.back().data(), static_cast<uint32_t>(side * 4)});
    }
    const std::shared_ptr<Texture> texture =
        device->create_texture({.width = size, .height = size, .mips = mips}, contents);
    ASSERT_TRUE(texture);
    frame(1, [&] {
        // The picture is 256 / 8 = 32 pixels across, the side of mip 3, and the centre looked at
        // below is at 116, 116.
        ImGui::GetBackgroundDrawList()->AddImage(ImTextureRef(texture->ui_handle()), {100, 100},
                                                 {100 + size / 8, 100 + size / 8});
    });
    const uint8_t* centre = picture.at(100 + size / 16, 100 + size / 16);
    EXPECT_LT(centre[0], 64) << "red " << int{centre[0]} << ", green " << int{centre[1]};
    EXPECT_GT(centre[1], 192);
}

TEST_F(UiLayerTest, TheFacesHaveTheWeightsAndWidthsThatTheLayoutsAssume) {
    frame(1, [&] {
        const auto width = [](ImFont* font) { return font->CalcTextSizeA(100, FLT_MAX, 0, "Team Battle 12/16").x; };
        const UiFonts& fonts = ui.fonts();
        EXPECT_NEAR(width(fonts.tahoma), 665, 30);
        // A bold face that had fallen back on the regular one would pass the width check below, so
        // the two are told apart first.
        EXPECT_NE(fonts.tahoma_bold, fonts.tahoma);
        EXPECT_LT(width(fonts.tahoma_bold), 1.2f * width(fonts.tahoma));
        for (ImFont* font : {fonts.regular, fonts.semibold, fonts.tahoma, fonts.tahoma_bold, fonts.malgun_bold}) {
            EXPECT_TRUE(font->IsGlyphInFont(0xB7)) << font->GetDebugName();
        }
    });
}

// Start-up builds a new one for each render device that it tries.
TEST_F(UiLayerTest, CanBeStartedAgain) {
    frame();
    ui.shutdown();
    // Between shutdown and the next init a push is turned down with 0 in place of an id.
    EXPECT_EQ(ui::notify_push(ui::ToastKind::info, 0, "Nobody is listening."), 0);
    ASSERT_TRUE(ui.init(window, *device));
    frame();
    EXPECT_EQ(ui.scale(), 1);
}

}  // namespace
}  // namespace eng
