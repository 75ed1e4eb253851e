/*
 * Presses keys for one frame at a time and checks which mode messages ModeKeys sends for items,
 * undead skills and kinds, and cannons. What a key does depends on the mode state, so the tests
 * write the records there first, or pass them through apply_mode_state, whose effect on bodies and
 * sides is checked as well. The fake hooks keep the messages sent in the latest frame, which the
 * tests then decode.
 */
#include <gtest/gtest.h>

#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/Msg.h"
#include "Common/Rules/Modes.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/Settings.h"
#include "Game/World/LocalInput.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

constexpr uint32_t own_id = 7;

class ModeKeysTest : public testing::Test {
protected:
    ModeKeysTest() {
        world.own_id = own_id;
        // These are set so that the keys have an effect; the item test later lets go of the mouse
        // and expects silence.
        world.ready = true;
        world.own.own_alive = true;
        world.input.mouse_captured = true;
        world.room.mode = GameMode::horror2;
        world.soldier(own_id).model_key = "artc";
    }

    void own_record(ModeRole role, Undead kind, uint8_t rank = 1, uint8_t status = 0) {
        proto::ModeSoldier entry;
        entry.soldier = own_id;
        entry.role = role;
        entry.kind = kind;
        entry.rank = rank;
        entry.status = status;
        // The list is replaced, so the own record is the sole one afterwards. It goes in directly,
        // without what apply_mode_state does besides storing it.
        world.mode.state.soldiers = {entry};
    }

    // Presses the keys for one frame and returns the kinds of what was sent.
    std::vector<uint8_t> frame(std::initializer_list<int> pressed) {
        // Cleared at the start and not at the end, so that a test can still decode the messages
        // after the call.
        hooks.sent.clear();
        for (const int key : pressed)
            keys.set_key(key, true);
        mode_keys.mode_keys(1);
        for (const int key : pressed)
            keys.set_key(key, false);
        // Closes the frame after the release, so that the same key counts as newly pressed in the
        // next call.
        keys.end_frame();
        std::vector<uint8_t> kinds;
        // The first byte of a message is its kind.
        for (const eng::Bytes& message : hooks.sent)
            kinds.push_back(message.front());
        return kinds;
    }

    static uint8_t kind(proto::Msg msg) { return static_cast<uint8_t>(msg); }

    WorldState world;
    Settings settings;
    eng::InputState keys;
    eng::PadState pad;
    bool pad_active = false;
    // Input is built from the members above it, and mode_keys further down from input, the hooks
    // and the items, so the order of declaration has to stay.
    LocalInput input{world, settings, keys, pad, pad_active};
    test::FakeHooks hooks;
    // Holds a count per item, indexed by HorrorItemType. The tests change it after mode_keys is
    // built and expect the next frame to see the new counts.
    std::array<uint16_t, horror_item_count> items{};
    ModeKeys mode_keys{world, hooks, input, keys, items};
};

TEST_F(ModeKeysTest, TurningUndeadChangesBodyAndSideAndTurningBackRestoresThem) {
    world.soldier(3).model_key = "delta";
    // A human's clip does not fit the undead body, so the test sets one to see it emptied by the
    // change.
    world.soldier(3).clip = "l_us";
    proto::ModeState state;
    proto::ModeSoldier driller;
    driller.soldier = 3;
    driller.role = ModeRole::zombie;
    driller.kind = Undead::driller;
    state.soldiers = {driller};
    int dressed = 0;
    // Stands in for giving a human body back; it counts its calls and restores the model key.
    const auto dress = [&](WorldSoldier& soldier) {
        ++dressed;
        soldier.model_key = "delta";
    };
    // The empty fourth argument offers no undead bodies, which is why the model is null below
    // while the key is set.
    apply_mode_state(world, state, 5, {}, dress);
    const WorldSoldier& turned = *world.find(3);
    EXPECT_EQ(turned.model_key, "undead:zdriller");
    EXPECT_EQ(turned.model, nullptr) << "an undead body that was not loaded is not drawn as a human";
    EXPECT_TRUE(turned.clip.empty());
    EXPECT_EQ(turned.side, Side::red);
    EXPECT_EQ(world.find(own_id)->side, Side::blue) << "without a record he is human";
    EXPECT_EQ(world.mode.received_at, 5);

    // Without a record the soldier is human again. The own soldier had no record either time, yet
    // he brings no call of dress, which is kept for one who was undead before.
    state.soldiers.clear();
    apply_mode_state(world, state, 6, {}, dress);
    EXPECT_EQ(world.find(3)->model_key, "delta");
    EXPECT_EQ(world.find(3)->side, Side::blue);
    EXPECT_EQ(dressed, 1) << "a human body is given back once, not every record";
}

TEST_F(ModeKeysTest, ItemKeysSendOnlyWhatThePlayerHoldsAndTheUndeadUseTheirOwn) {
    settings.keys[index_of(Action::item_1)] = 'Z';
    settings.keys[index_of(Action::item_2)] = 'X';
    EXPECT_TRUE(frame({'Z', 'X'}).empty()) << "no items held";
    items[static_cast<size_t>(HorrorItemType::rescue_kit)] = 1;
    items[static_cast<size_t>(HorrorItemType::silver_bullet)] = 2;
    EXPECT_EQ(frame({'Z', 'X'}).size(), 2u) << "two keys in one frame send two messages";
    proto::UseHorrorItem used;
    ASSERT_TRUE(proto::decode_use_horror_item(hooks.sent[0], used));
    EXPECT_EQ(used.item, HorrorItemType::rescue_kit);

    // The same key now stands for another item, as the undead have a list of their own.
    own_record(ModeRole::zombie, Undead::zombie);
    EXPECT_TRUE(frame({'Z'}).empty()) << "an undead's first item is Blood Sucking, which he lacks";
    items[static_cast<size_t>(HorrorItemType::blood_sucking)] = 1;
    ASSERT_EQ(frame({'Z'}).size(), 1u);
    ASSERT_TRUE(proto::decode_use_horror_item(hooks.sent[0], used));
    EXPECT_EQ(used.item, HorrorItemType::blood_sucking);

    world.input.mouse_captured = false;
    EXPECT_TRUE(frame({'Z'}).empty()) << "keys typed into the chat do nothing";
}

TEST_F(ModeKeysTest, ChoosingAKindHonoursTheLevelAndQuietsTheSkillKeys) {
    settings.keys[index_of(Action::weapon_2)] = 'Q';
    own_record(ModeRole::zombie, Undead::boss, 1, ModeStatus::choosing_class);
    EXPECT_TRUE(frame({'Q'}).empty()) << "no skills while a choice is wanted";
    // The key 2 marks the second kind, and enter would confirm it. At rank 1 the confirmation is
    // refused but the mark stays, so the choice is 1, counted from 0.
    EXPECT_TRUE(frame({'2', eng::key::enter}).empty()) << "Driller needs level 2";
    EXPECT_EQ(world.mode.undead_choice, 1);
    // From 1 the two presses go to 0 and then round to 3, the last of four kinds.
    frame({eng::key::left});
    frame({eng::key::left});
    EXPECT_EQ(world.mode.undead_choice, 3) << "left wraps round";
    EXPECT_EQ(frame({eng::key::down}), std::vector{kind(proto::Msg::undead_class)});
    proto::ChooseUndeadClass choice;
    ASSERT_TRUE(proto::decode_undead_class(hooks.sent[0], choice));
    EXPECT_EQ(choice.kind, Undead::hunter);
    EXPECT_TRUE(world.mode.choice_sent);

    // The record still has the choosing status here; it is the choice_sent flag that frees the
    // skill keys.
    EXPECT_EQ(frame({'Q'}), std::vector{kind(proto::Msg::undead_skill)}) << "once chosen, the skills work again";
    world.mode.state.cooldowns[0] = 0.5f;
    EXPECT_TRUE(frame({'Q'}).empty()) << "cooling down";

    own_record(ModeRole::zombie, Undead::boss, 2, ModeStatus::choosing_class);
    // A later record may still ask for the choice, since the answer takes time. If that cleared
    // the flag, the choice would open again after it was made.
    apply_mode_state(world, world.mode.state, 2, {}, {});
    EXPECT_TRUE(world.mode.choice_sent) << "still asked: the choice stays sent";
    // The status is now 0, so the question is settled and the flag goes down, ready for the next
    // time a choice is asked for.
    own_record(ModeRole::zombie, Undead::boss, 2);
    apply_mode_state(world, world.mode.state, 3, {}, {});
    EXPECT_FALSE(world.mode.choice_sent);
}

TEST_F(ModeKeysTest, CannonsAreMannedByTheFirstListedFireOnlyWhenLoadedAndAreLeftAtAnyTime) {
    world.room.mode = GameMode::pirate;
    settings.keys[index_of(Action::use)] = 'E';
    settings.keys[index_of(Action::shoot)] = 'F';
    // For a cannon the value is the id of the soldier who mans it, 0 for nobody, and seconds_left
    // is what remains of the reload.
    const auto cannon = [](uint8_t index, eng::Vec3 at, uint32_t manned_by, float reload) {
        proto::ModeObject object;
        object.kind = ModeObjectKind::cannon;
        object.index = index;
        object.position = at;
        object.value = manned_by;
        object.seconds_left = reload;
        return object;
    };
    // The index differs from the place in the list, so the command must carry the cannon's own
    // index. The cannons are 100, 50 and 500 away, and the last is out of reach.
    world.mode.state.objects = {cannon(4, {100, 0, 0}, 0, 0), cannon(2, {50, 0, 0}, 0, 0),
                                cannon(1, {500, 0, 0}, 0, 0)};
    EXPECT_FALSE(mans_cannon(world));
    ASSERT_EQ(frame({'E'}).size(), 1u);
    proto::CannonCommand command;
    ASSERT_TRUE(proto::decode_cannon(hooks.sent[0], command));
    EXPECT_EQ(command.action, proto::CannonAction::man);
    EXPECT_EQ(command.cannon, 4) << "the first listed within reach, not the nearest";

    // Manning is read from the object's record and not from the command sent, so the test writes
    // the own id there itself.
    world.mode.state.objects[0].value = own_id;
    world.mode.state.objects[0].seconds_left = 2;
    EXPECT_TRUE(mans_cannon(world));
    EXPECT_TRUE(frame({'F'}).empty()) << "still reloading";
    // Leaving works during the reload too, and it is the one message sent when both keys are down.
    ASSERT_EQ(frame({'E', 'F'}).size(), 1u) << "one message a frame";
    ASSERT_TRUE(proto::decode_cannon(hooks.sent[0], command));
    EXPECT_EQ(command.action, proto::CannonAction::leave);
    world.mode.state.objects[0].seconds_left = 0;
    ASSERT_EQ(frame({'F'}).size(), 1u);
    ASSERT_TRUE(proto::decode_cannon(hooks.sent[0], command));
    EXPECT_EQ(command.action, proto::CannonAction::fire);
    EXPECT_NEAR(command.aim.z, 1, 1e-5f) << "along the view";

    world.room.mode = GameMode::team_battle;
    // The object still names the own soldier, but outside the pirate mode that does not count, and
    // the use key sends nothing.
    EXPECT_FALSE(mans_cannon(world));
    EXPECT_TRUE(frame({'E'}).empty());
}

}  // namespace
