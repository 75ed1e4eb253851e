#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Radio.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/Settings.h"
#include "Game/World/LocalInput.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

class LocalInputTest : public testing::Test {
protected:
    LocalInputTest() { world.own.own_alive = true; }

    void tap(int key) {
        keys.set_key(key, true);
        input.update(0.016f, 1, {});
        keys.set_key(key, false);
        keys.end_frame();
    }

    WorldState world;
    Settings settings;
    eng::InputState keys;
    eng::PadState pad;
    bool pad_active = false;
    LocalInput input{world, settings, keys, pad, pad_active};
};

TEST_F(LocalInputTest, EscapeOpensTheMenuAndGivesTheMouseBack) {
    EXPECT_TRUE(input.update(0.016f, 1, {}));
    EXPECT_TRUE(world.input.mouse_captured);
    tap(eng::key::escape);
    EXPECT_TRUE(world.input.menu_open);
    EXPECT_FALSE(world.input.mouse_captured);
    EXPECT_FALSE(input.update(0.016f, 1, {}));
    EXPECT_FALSE(input.update(0.016f, 1, {.overlay_open = true})) << "an open dialog has the keys too";
}

TEST_F(LocalInputTest, TheMouseTurnsTheViewAndTheKeysMoveHim) {
    keys.dx = 100;
    keys.dy = 2000;
    input.update(0.016f, 1, {});
    EXPECT_NEAR(world.own.yaw, 100 * settings.sensitivity * 0.066f, 1e-3f);
    EXPECT_EQ(world.own.pitch, -88) << "the pitch stops short of straight down";

    keys.set_key(settings.key(Action::go), true);
    keys.set_key(settings.key(Action::strafe_left), true);
    keys.set_key(settings.key(Action::jump), true);
    const MoveInput move = input.move_input(true);
    EXPECT_EQ(move.forward, 1);
    EXPECT_EQ(move.right, -1);
    EXPECT_TRUE(move.buttons & InputBits::jump);
    EXPECT_EQ(input.move_input(false).forward, 0) << "nothing moves him while the keys are not his";

    // A jump tapped so quickly that the key is up again by the end of a long frame still jumps, that frame only.
    keys.set_key(settings.key(Action::jump), false);
    keys.end_frame();
    keys.set_key(settings.key(Action::jump), true);
    keys.set_key(settings.key(Action::jump), false);
    EXPECT_TRUE(input.move_input(true).buttons & InputBits::jump);
    keys.end_frame();
    EXPECT_FALSE(input.move_input(true).buttons & InputBits::jump);
}

TEST_F(LocalInputTest, ARadioMenuTakesADigitAndCloses) {
    int said_menu = -1;
    int said_line = -1;
    input.radio = [&](int menu, int line) {
        said_menu = menu;
        said_line = line;
    };
    tap(settings.key(Action::radio_general));
    EXPECT_EQ(world.input.radio_menu, 1);
    EXPECT_TRUE(world.input.radio_shown);
    tap('3');
    EXPECT_EQ(said_menu, 1);
    EXPECT_EQ(said_line, 2);
    EXPECT_EQ(world.input.radio_menu, -1);

    tap(eng::key::enter);
    EXPECT_TRUE(world.input.chat_open);
    EXPECT_EQ(world.input.chat_scope, 0);
}

TEST_F(LocalInputTest, ThePadWalksARadioMenuAndSaysTheLineWithoutJumping) {
    pad_active = true;
    std::vector<std::pair<int, int>> said;
    input.radio = [&](int menu, int line) { said.emplace_back(menu, line); };
    const auto press = [&](uint32_t buttons) {
        pad.previous_buttons = pad.buttons;
        pad.buttons = buttons;
        input.update(0.016f, 1, {});
    };
    press(eng::pad::dpad_up);
    press(0);
    ASSERT_EQ(world.input.radio_menu, 1);
    press(eng::pad::dpad_down);
    EXPECT_EQ(world.input.radio_choice, 1);
    EXPECT_FALSE(world.third_person) << "the d-pad walking the lines is not the camera key";
    press(0);
    press(eng::pad::dpad_up);
    press(eng::pad::dpad_up);
    EXPECT_EQ(world.input.radio_choice, 0) << "held, it moves once";
    press(0);
    press(eng::pad::dpad_up);
    EXPECT_EQ(world.input.radio_choice, radio_menu_size(RadioMenu::general) - 1) << "up from the top wraps";
    EXPECT_EQ(world.input.radio_menu, 1) << "the d-pad walking the lines does not close the menu";
    press(0);
    press(eng::pad::a);
    EXPECT_EQ(said, (std::vector<std::pair<int, int>>{{1, radio_menu_size(RadioMenu::general) - 1}}));
    EXPECT_EQ(world.input.radio_menu, -1);
    EXPECT_FALSE(input.move_input(true).buttons & InputBits::jump) << "the A that said the line does not jump";
    press(0);
    press(eng::pad::a);
    EXPECT_TRUE(input.move_input(true).buttons & InputBits::jump);

    press(eng::pad::dpad_left);
    press(eng::pad::b);
    EXPECT_EQ(world.input.radio_menu, -1);
    EXPECT_FALSE(input.move_input(true).buttons & InputBits::crouch);
    EXPECT_EQ(said.size(), 1u) << "B closes without a word";
}

// A jump takes a fresh press on the ground, so a press made in the air is spent and he lands with the key down. The
// test run's jump, held from the air onto a floor at five frames a second, then lets go for a frame and presses again,
// while a player's held key stays down until he lets it go himself.
TEST_F(LocalInputTest, TheTestRunsJumpPressesAgainOnceAPressWasSpentInTheAir) {
    eng::CollisionWorld floor;
    const std::vector<eng::Vec3> corners{{-1000, 0, -1000}, {1000, 0, -1000}, {1000, 0, 1000}, {-1000, 0, 1000}};
    const std::vector<uint32_t> indices{0, 2, 1, 0, 3, 2};
    floor.build(corners, indices);
    const eng::CollisionWorld* collision = &floor;
    const qv::Map* map = nullptr;
    OwnMovement mover(world, map, collision);
    world.own.own_state.position = {0, 60, 0};
    world.test.test_jump = true;
    int landings = 0;
    bool took_off = false;
    for (int frame = 0; frame < 15 && !took_off; ++frame) {
        const bool was_on_ground = world.own.own_state.on_ground;
        mover.step(0.2f, input.move_input(true), 1, 1);
        landings += !was_on_ground && world.own.own_state.on_ground;
        took_off = landings > 0 && !world.own.own_state.on_ground;
    }
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(took_off);

    world.test.test_jump = false;
    world.own.own_state.on_ground = true;
    world.own.own_state.jump_held = true;
    keys.set_key(settings.key(Action::jump), true);
    EXPECT_TRUE(input.move_input(true).buttons & InputBits::jump) << "a player's key is his own";
}

// Held Alt shows the macro list; a digit then says its macro, and with a radio menu open it says a line instead.
TEST_F(LocalInputTest, AltAndADigitSayAChatMacro) {
    std::vector<std::string> sent;
    input.say_macro = [&](const std::string& text) { sent.push_back(text); };
    int radio_lines = 0;
    input.radio = [&](int, int) { ++radio_lines; };
    settings.macros[0] = "On my way";
    settings.macros[9] = "Thanks";
    keys.set_key(eng::key::alt, true);
    input.update(0.016f, 1, {});
    EXPECT_TRUE(world.input.radio_shown) << "the list is up while Alt is held";
    for (const int digit : {'1', '3', '0'})
        tap(digit);
    EXPECT_EQ(sent, (std::vector<std::string>{"On my way", "Thanks"})) << "the empty third macro says nothing";

    keys.set_key(eng::key::alt, true);
    tap(settings.key(Action::radio_command));
    keys.set_key(eng::key::alt, true);
    tap('1');
    EXPECT_EQ(radio_lines, 1);
    EXPECT_EQ(sent.size(), 2u) << "the digit said the radio line";

    world.replay = true;
    keys.set_key(eng::key::alt, true);
    tap('1');
    EXPECT_EQ(sent.size(), 2u) << "a recording says nothing";
    keys.set_key(eng::key::alt, false);
    input.update(0.016f, 1, {});
    EXPECT_FALSE(world.input.radio_shown);
}

// The notice of a hidden HUD names the key that is bound to bring it back; the blood toggle is kept at once.
TEST_F(LocalInputTest, TheHudAndBloodTogglesSayWhatTheyDid) {
    int saves = 0;
    input.save_settings = [&] { ++saves; };
    tap(settings.key(Action::hide_hud));
    EXPECT_TRUE(world.input.hud_hidden);
    EXPECT_EQ(world.input.notice, "[HUD off]   Press H to bring it back.");
    tap(settings.key(Action::hide_hud));
    EXPECT_FALSE(world.input.hud_hidden);
    EXPECT_EQ(world.input.notice, "[HUD on]");
    settings.keys[index_of(Action::hide_hud)] = eng::key::f9;
    tap(eng::key::f9);
    EXPECT_EQ(world.input.notice, "[HUD off]   Press F9 to bring it back.");
    EXPECT_EQ(saves, 0);

    const bool blood = settings.blood;
    tap(settings.key(Action::blood));
    EXPECT_NE(settings.blood, blood);
    EXPECT_EQ(world.input.notice, blood ? "[Blood effect off]" : "[Blood effect on]");
    EXPECT_EQ(saves, 1);
}

// Through a scope the mouse turns the view slower, the more it magnifies, and the player's scope speed scales that.
TEST_F(LocalInputTest, AScopeSlowsTheLookByItsMagnification) {
    const WeaponDef* rifle = nullptr;
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.has_scope && weapon.zoom >= 4) rifle = &weapon;
    }
    ASSERT_TRUE(rifle);
    world.own.loadout[0] = rifle->id;
    world.input.mouse_captured = true;
    const auto turned = [&] {
        world.own.yaw = 0;
        keys.dx = 10;
        input.update(0.016f, 1, {});
        return world.own.yaw;
    };
    const float plain = turned();
    world.own.scoped = true;
    world.own.scope_level = 2;
    const float full = std::clamp(rifle->scope_look / rifle->zoom, 0.05f, 1.0f);
    EXPECT_NEAR(turned() / plain, full, 1e-4f);
    world.own.scope_level = 1;
    const float half = std::clamp(rifle->scope_look / std::max(rifle->zoom / 2, 2.0f), 0.05f, 1.0f);
    EXPECT_NEAR(turned() / plain, half, 1e-4f) << "the half level magnifies half as much";
    EXPECT_GT(half, full);
    settings.scope_speed = 2;
    EXPECT_NEAR(turned() / plain, 2 * half, 1e-4f);
    world.own.scoped = false;
    EXPECT_NEAR(turned(), plain, 1e-5f);
}

// While a text field of the UI has the keys, typing neither opens the chat nor moves the soldier.
TEST_F(LocalInputTest, ATextFieldHasTheKeysLikeTheChatBox) {
    keys.set_key(eng::key::enter, true);
    keys.set_key(settings.key(Action::scores), true);
    EXPECT_FALSE(input.update(0.016f, 1, {.text_input = true}));
    EXPECT_FALSE(world.input.chat_open);
    EXPECT_FALSE(world.input.scores_shown);
    EXPECT_FALSE(world.input.mouse_captured);
}

// In Horror Mode 2 the arrow keys choose the undead kind while the choice is open, and turn the view once it is sent.
TEST_F(LocalInputTest, TheArrowKeysDoNotTurnWhileAnUndeadKindIsChosen) {
    world.room.mode = GameMode::horror2;
    world.own_id = 1;
    proto::ModeSoldier record;
    record.soldier = 1;
    record.status = ModeStatus::choosing_class;
    world.mode.state.soldiers.push_back(record);
    keys.set_key(settings.key(Action::turn_right), true);
    input.update(0.1f, 1, {});
    EXPECT_EQ(world.own.yaw, 0);
    world.mode.choice_sent = true;
    input.update(0.1f, 1, {});
    EXPECT_NEAR(world.own.yaw, 14, 1e-4f);
}

}  // namespace
