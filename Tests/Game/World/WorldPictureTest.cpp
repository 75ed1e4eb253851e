// A match world on a real window and device: loaded from the sample data, fed the server's messages, and drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Cannons.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Data/Images/Png.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Gfx/Device.h"
#include "Engine/Math/Angles.h"
#include "Game/Render/FramePipe.h"
#include "Game/Render/TextureCache.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/World/CarriedWeapons.h"
#include "Game/World/GameWorld.h"
#include "Tests/Support/DeviceKinds.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/WaitUntil.h"
#include "Tests/Support/WorldRig.h"

namespace {

using namespace brn;

constexpr int width = 1280;
constexpr int height = 720;

// The log is caught from before the first of the world's services is made.
struct CaughtLog {
    test::LogCapture log;
};

class WorldPictureTest : public testing::Test, protected CaughtLog, protected test::WorldRig {
protected:
    WorldPictureTest() : WorldRig(test::device_kind(), {width, height}) {}

    void SetUp() override {
        ASSERT_TRUE(open(BRANNOCH_SAMPLE_DATA, "World"));
        frame_pipe.load_sky_bodies(BRANNOCH_SAMPLE_CONTENT);
    }

    // A server's message, come in before the next frame.
    void feed(eng::Bytes message) { session.match.match_queue.push_back({std::move(message), clock.now}); }

    void frame(GameWorld& world, float dt) {
        clock.advance(clock.now + dt);
        world.update(dt);
        const float clear[4] = {0, 0, 0, 1};
        device->begin_frame(clear);
        if (world.ready()) {
            frame_pipe.begin_frame(frame_settings, clear);
            world.draw_world();
            frame_pipe.end_frame();
        }
        device->present();
        window.input.end_frame();
    }

    // The world as it stands, drawn once more through the frame pipe with these settings, and read back.
    eng::Image drawn(GameWorld& world, const FrameSettings& settings) {
        const float clear[4] = {0, 0, 0, 1};
        device->begin_frame(clear);
        frame_pipe.begin_frame(settings, clear);
        world.draw_world();
        frame_pipe.end_frame();
        eng::Image image;
        EXPECT_TRUE(device->read_back_buffer(image));
        device->present();
        return image;
    }

    // A match of two soldiers who carry the weapon, the own one (1) first.
    static proto::MatchStart two_soldiers(const char* map, GameMode mode, uint16_t weapon, Side own_side,
                                          Side other_side) {
        proto::MatchStart start;
        start.settings.map = map;
        start.settings.mode = mode;
        start.soldier = 1;
        for (const uint32_t id : {1u, 2u}) {
            proto::MatchSoldier soldier;
            soldier.soldier = id;
            soldier.name = id == 1 ? "Own" : "Other";
            soldier.side = id == 1 ? own_side : other_side;
            soldier.force = base_forces().front().id;
            soldier.loadout[0] = weapon;
            start.soldiers.push_back(soldier);
        }
        return start;
    }

    // The world of the match, started and drawn until its loading has ended, ready or not.
    GameWorld& loaded(const proto::MatchStart& start) {
        clock.advance(eng::now_seconds());
        world_.emplace(services());
        GameWorld& world = *world_;
        world.start(start);
        float shown = 0;
        bool went_back = false;
        EXPECT_TRUE(test::wait_until([&] {
            frame(world, 0.016f);
            const float progress = world.load_progress();
            went_back = went_back || progress < shown;
            shown = progress;
            return world.ready() || world.load_failed();
        }));
        EXPECT_FALSE(went_back) << "the loading bar never goes back";
        if (world.ready()) {
            EXPECT_EQ(world.load_progress(), 1);
        }
        return world;
    }

    // The own soldier (1) spawns on the side with the weapon in hand, and a frame passes.
    void spawn_own(GameWorld& world, Side side, uint16_t weapon) {
        proto::SpawnRecord own;
        own.soldier = 1;
        own.side = side;
        own.health = 100;
        own.weapons[0] = weapon;
        world.on_message(proto::encode_spawn(own));
        frame(world, 0.016f);
    }

    // A match of two on the crossroad map, the own soldier spawned with the weapon in hand once it has loaded.
    GameWorld& spawned_on_crossroad(uint16_t weapon) {
        GameWorld& world = loaded(two_soldiers("crossroad", GameMode::team_deathmatch, weapon, Side::red, Side::blue));
        if (world.ready()) spawn_own(world, Side::red, weapon);
        return world;
    }

    // A soldier as the server's snapshot shows one standing: alive and on the ground.
    static proto::SoldierSnapshot standing(uint32_t soldier, eng::Vec3 position, float yaw, int health,
                                           uint16_t weapon = no_weapon) {
        proto::SoldierSnapshot row;
        row.soldier = soldier;
        row.position = position;
        row.yaw = yaw;
        row.flags = SnapshotFlags::alive | SnapshotFlags::on_ground;
        row.health = health;
        row.weapon = weapon;
        return row;
    }

    // The own soldier's row of a snapshot: alive, and nothing more, since the world moves him itself.
    static proto::SoldierSnapshot own_row() {
        proto::SoldierSnapshot self;
        self.soldier = 1;
        self.flags = SnapshotFlags::alive;
        self.health = 100;
        return self;
    }

    // The same rows in `count` snapshots, ticks from 100 on, and a frame of `dt` after each.
    void feed_snapshots(GameWorld& world, const std::vector<proto::SoldierSnapshot>& rows, int count, float dt) {
        for (int i = 0; i < count; ++i) {
            proto::Snapshot snapshot;
            snapshot.tick = static_cast<uint32_t>(100 + i);
            snapshot.soldiers = rows;
            feed(proto::encode_snapshot(snapshot));
            frame(world, dt);
        }
    }

    // The other soldier's grenade goes off that far ahead of the own one, and a moment passes.
    void blast_ahead(GameWorld& world, uint16_t grenade, float distance_cm) {
        const WorldState& state = world.state();
        proto::Thrown blast;
        blast.soldier = 2;
        blast.weapon = grenade;
        blast.position = state.own.own_state.position + eng::ground_forward(state.own.yaw) * distance_cm;
        blast.exploded = true;
        world.on_message(proto::encode_thrown(blast));
        frame(world, 0.001f);
    }

    // By the first of the map's glows from which a lamp shows its corona: a lamp shows none from behind.
    bool stand_by_a_corona(GameWorld& world, const FrameSettings& settings) {
        for (size_t glow = 0; world.stand_by_glow(glow); ++glow) {
            frame(world, 0.016f);
            drawn(world, settings);
            if (world.describe_lamps().find(" 0 coronas") == std::string::npos) return true;
        }
        return false;
    }

    // Looking straight at the sun, however high it stands, from over the roofs.
    static void face_the_sun(GameWorld& world) {
        world.face_sun(0, 0, 0, true);
        WorldState& state = world.test_state();
        state.own.own_state.position.y += 2500;
        state.own.prev_state = state.own.own_state;
        const eng::Vec3 toward = eng::normalize(state.light.sun_dir * -1.0f);
        float best = -2;
        for (int pitch = -89; pitch <= 89; ++pitch) {
            const float along = eng::dot(eng::direction_from_angles(state.own.yaw, static_cast<float>(pitch)), toward);
            if (along > best) {
                best = along;
                state.own.pitch = static_cast<float>(pitch);
            }
        }
    }

    // The lines of the log at error level.
    std::string errors() const {
        std::string lines;
        std::istringstream text(log.text());
        for (std::string line; std::getline(text, line);) {
            if (line.find("[error]") != std::string::npos) lines += line + "\n";
        }
        return lines;
    }

    // Pixels that are all but black. The sample map in daylight has none, and faces painted from a palette showed
    // black specks on some drivers.
    static size_t black_pixels(const eng::Image& image) {
        constexpr uint8_t darkest_lit = 12;
        size_t black = 0;
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            black += std::max({image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]}) < darkest_lit;
        }
        return black;
    }

    static void save(const eng::Image& image, const char* name) {
        const char* folder = std::getenv("BRANNOCH_PICTURES");
        if (!folder) return;
        const eng::Bytes png = eng::encode_png(image);
        eng::write_file_atomic(std::filesystem::path(folder) / name, png.data(), png.size());
    }

    FrameSettings frame_settings{.width = width, .height = height};
    std::optional<GameWorld> world_;  // last, so that it goes before what it draws with
};

TEST_F(WorldPictureTest, AMatchLoadsAndDrawsTheMapTheSoldiersAndTheGunInHand) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    proto::MatchStart start = two_soldiers("missile", GameMode::team_deathmatch, rifle->id, Side::red, Side::blue);
    start.settings.third_person = true;
    GameWorld& world = loaded(start);
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    EXPECT_EQ(errors(), "");                                 // a post pass that fails leaves the frame without it
    EXPECT_EQ(world.loading_picture(), "qv_l_missile.jpg");  // the one that the map's world script names

    spawn_own(world, Side::red, rifle->id);
    const WorldState& state = world.state();
    ASSERT_TRUE(state.own.own_alive);

    // The other soldier stands five metres ahead of the own one, facing him.
    const eng::Vec3 ahead = state.own.own_state.position + eng::ground_forward(state.own.yaw) * 500;
    feed_snapshots(world, {standing(2, ahead, state.own.yaw + 180, 100, rifle->id), own_row()}, 30, 0.033f);
    const WorldSoldier& other = *state.find(2);
    EXPECT_FALSE(other.bones.empty()) << "he is posed";
    EXPECT_TRUE(other.model);

    eng::Image image;
    ASSERT_TRUE(device->read_back_buffer(image)) << errors();
    ASSERT_EQ(image.width, static_cast<uint32_t>(width));
    size_t lit = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        lit += image.pixels[i] + image.pixels[i + 1] > 40;
    EXPECT_GT(lit, image.pixels.size() / 4 / 2) << "most of the picture shows the map";
    EXPECT_LT(black_pixels(image), image.pixels.size() / 4 / 1000) << "black specks";
    save(image, "world.png");

    EXPECT_EQ(world.nearest_soldier_id(), 2u);
    ASSERT_TRUE(world.face_nearest_soldier());
    EXPECT_NE(world.describe_observed().find("Other plays l_us"), std::string::npos) << world.describe_observed();
    EXPECT_NEAR(world.state().own.yaw, state.own.yaw, 0.5f) << "he was straight ahead";

    // He runs across and shoots; a grenade goes off beside him; the camera goes behind the own soldier.
    window.input.set_key(settings.key(Action::camera), true);
    for (int i = 0; i < 12; ++i) {
        proto::Snapshot snapshot;
        snapshot.tick = static_cast<uint32_t>(200 + i);
        const eng::Vec3 side = eng::ground_right(state.own.yaw);
        proto::SoldierSnapshot row =
            standing(2, ahead + side * (static_cast<float>(i) * 20), state.own.yaw + 90, 100, rifle->id);
        row.velocity = side * 600;
        row.flags |= SnapshotFlags::firing;
        snapshot.soldiers = {row, own_row()};
        feed(proto::encode_snapshot(snapshot));
        if (i == 6) {
            proto::Thrown blast;
            blast.soldier = 2;
            blast.weapon = weapon_by_name("m67") ? weapon_by_name("m67")->id : no_weapon;
            blast.position = ahead - side * 300;
            blast.exploded = true;
            feed(proto::encode_thrown(blast));
        }
        if (i >= 8) {
            proto::Shot shot;
            shot.soldier = 2;
            shot.weapon = rifle->id;
            shot.origin = row.position + eng::Vec3{0, 140, 0};
            shot.point = state.own.own_state.position + eng::Vec3{-300, 100, 0};
            feed(proto::encode_shot(shot));
        }
        frame(world, 0.033f);
        window.input.set_key(settings.key(Action::camera), false);
    }
    EXPECT_TRUE(state.third_person);
    EXPECT_FALSE(state.effects.blasts.empty());
    EXPECT_NE(state.find(2)->clip, "l_us") << "his legs run";
    ASSERT_TRUE(device->read_back_buffer(image));
    EXPECT_LT(black_pixels(image), image.pixels.size() / 4 / 1000) << "black specks";
    save(image, "world-behind.png");
}

TEST_F(WorldPictureTest, PirateModeDrawsTheCannonsABallInFlightAndAWeaponOnTheGround) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    GameWorld& world = loaded(two_soldiers("pirateship", GameMode::pirate, rifle->id, Side::red, Side::blue));
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    EXPECT_FALSE(world.state().radar_image.empty()) << "the loader built the floorplan";

    spawn_own(world, Side::red, rifle->id);

    const std::span<const Cannon> places = map_cannons("pirateship");
    ASSERT_EQ(places.size(), 6u);
    proto::ModeState mode;
    for (uint8_t i = 0; i < places.size(); ++i) {
        proto::ModeObject cannon;
        cannon.kind = ModeObjectKind::cannon;
        cannon.index = i;
        cannon.position = places[i].position;
        mode.objects.push_back(cannon);
    }
    world.on_message(proto::encode_mode_state(mode));
    ASSERT_TRUE(world.stand_by_mode_object(ModeObjectKind::cannon));
    const WorldState& state = world.state();
    // A rifle lies a metre ahead of him, and a ball flies past the cannon.
    const eng::Vec3 ahead = eng::ground_forward(state.own.yaw);
    proto::ModeObject lying;
    lying.kind = ModeObjectKind::dropped_weapon;
    lying.value = rifle->id;
    lying.position = state.own.own_state.position + ahead * 220;
    lying.seconds_left = 20;
    mode.objects.push_back(lying);
    world.on_message(proto::encode_mode_state(mode));
    proto::CannonShot shot;
    shot.cannon = 0;
    shot.position = places[0].position + eng::Vec3{0, 150, 0};
    shot.velocity = places[0].facing * 900 + eng::Vec3{0, 300, 0};
    world.on_message(proto::encode_cannon_shot(shot));
    // The other soldier stands by the cannon, so that a posed hand gives the lying rifle its size.
    feed_snapshots(world, {standing(2, places[0].position + eng::Vec3{0, 0, 150}, 90, 100, rifle->id)}, 20, 0.016f);
    EXPECT_EQ(world.nearest_ground_weapon(), nullptr) << "2.2 m is out of reach";
    EXPECT_NE(world.describe_cannon_ball().find("s old at"), std::string::npos) << world.describe_cannon_ball();
    eng::Image image;
    ASSERT_TRUE(device->read_back_buffer(image));
    save(image, "world-pirate.png");
}

// Five soldiers in a row, each caught in the middle of a motion: going down into a crouch, pushing off for a jump,
// strafing with his legs turned to the run, swinging a machete, and crouch-walking while he looks up.
TEST_F(WorldPictureTest, SoldiersCrouchJumpStrafeAndSwingABlade) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    const WeaponDef* machete = weapon_by_name("machete");
    ASSERT_TRUE(rifle && machete);
    proto::MatchStart start = two_soldiers("missile", GameMode::team_deathmatch, rifle->id, Side::red, Side::blue);
    for (uint32_t id = 3; id <= 6; ++id) {
        proto::MatchSoldier soldier = start.soldiers.back();
        soldier.soldier = id;
        soldier.name = "Other " + std::to_string(id);
        start.soldiers.push_back(soldier);
    }
    for (proto::MatchSoldier& soldier : start.soldiers)
        soldier.loadout[2] = machete->id;
    settings.hide_weapon = true;  // the row is in the middle of the view
    GameWorld& world = loaded(start);
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    spawn_own(world, Side::red, rifle->id);
    const WorldState& state = world.state();

    const eng::Vec3 forward = eng::ground_forward(state.own.yaw);
    const eng::Vec3 side = eng::ground_right(state.own.yaw);
    const eng::Vec3 row_middle = state.own.own_state.position + forward * 560;
    constexpr int frames = 40;
    for (int i = 0; i < frames; ++i) {
        const int left = frames - i;  // frames until the picture
        proto::Snapshot snapshot;
        snapshot.tick = static_cast<uint32_t>(100 + i);
        for (uint32_t id = 2; id <= 6; ++id) {
            proto::SoldierSnapshot row = standing(id, row_middle + side * (static_cast<float>(id) - 4) * 150,
                                                  state.own.yaw + 180, 100, rifle->id);
            switch (id) {
                case 2:
                    if (left <= 6) row.flags |= SnapshotFlags::crouched;
                    break;
                case 3:
                    if (left <= 5) {
                        row.flags = SnapshotFlags::alive;
                        row.velocity = {0, 330, 0};
                        row.position.y += static_cast<float>(6 - left) * 9;
                    }
                    break;
                case 4:
                    row.velocity = side * -320;
                    row.position = row.position + row.velocity * (static_cast<float>(i - frames) * 0.033f);
                    break;
                case 5: row.weapon = machete->id; break;
                case 6:
                    row.flags |= SnapshotFlags::crouched;
                    row.velocity = forward * -110;
                    row.position = row.position + row.velocity * (static_cast<float>(i - frames) * 0.033f);
                    row.pitch = 45;
                    break;
            }
            snapshot.soldiers.push_back(row);
        }
        feed(proto::encode_snapshot(snapshot));
        if (left == 9) {
            proto::Shot swing;
            swing.soldier = 5;
            swing.weapon = machete->id;
            swing.origin = row_middle + side * 150 + eng::Vec3{0, 140, 0};
            swing.point = swing.origin - forward * 80;
            feed(proto::encode_shot(swing));
        }
        frame(world, 0.033f);
    }
    EXPECT_EQ(state.find(2)->clip, "l_ud") << "going down";
    EXPECT_EQ(state.find(3)->clip, "l_uj_00") << "pushing off";
    EXPECT_NEAR(std::fabs(state.find(4)->leg_turn), 70, 1) << "legs turned to the run";
    EXPECT_EQ(state.find(5)->clip2, "u_01_shoot_jungle_machete");
    EXPECT_EQ(state.find(6)->clip, "l_dwf_01");
    eng::Image image;
    ASSERT_TRUE(device->read_back_buffer(image));
    EXPECT_LT(black_pixels(image), image.pixels.size() / 4 / 1000) << "black specks";
    save(image, "world-motions.png");
}

// What the soldiers brought is read while the match loads, but only the base weapons go on the card then: a pack
// weapon's model is put there when it is first drawn, and one that nobody brought is read then too.
TEST_F(WorldPictureTest, PackWeaponsArePreparedWhenFirstDrawn) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    WeaponDef talon = *rifle;
    talon.id = first_pack_weapon;
    talon.code = "x:p1:talon";
    talon.name = "x/p1/bhw/qv_a_talon";
    talon.carried = "p1/qv_a_talon";
    WeaponDef broken = talon;
    broken.id = first_pack_weapon + 1;
    broken.carried = "p1/qv_a_nothing";
    pack::mount({.weapons = {talon, broken}});
    auto read = load_carried(assets, {rifle->id});
    ASSERT_TRUE(read.at(rifle->carried));
    std::map<std::string, std::shared_ptr<const qv::CarriedModel>> brought{{talon.carried, read.at(rifle->carried)}};

    CarriedModels carried;
    carried.take(std::move(brought));
    EXPECT_EQ(carried.carried_model(talon.id), nullptr) << "nothing goes on the card before the renderer works";
    TextureCache textures;
    textures.init(device.get(), &assets);
    carried.start(assets, *device, textures);
    carried.prepare_base_weapons();
    EXPECT_EQ(carried.prepared_count(), 0u) << "no base weapon was brought";
    EXPECT_EQ(carried.prepared(talon.id), nullptr);

    const PreparedCarried* drawn = carried.carried_model(talon.id);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->gpu);
    EXPECT_TRUE(drawn->flame) << "its muzzle is known from the first draw";
    EXPECT_EQ(carried.carried_model(talon.id), drawn) << "prepared once";
    EXPECT_EQ(carried.prepared(talon.id), drawn);

    EXPECT_FALSE(carried.was_read(rifle->carried));
    EXPECT_NE(carried.carried_model(rifle->id), nullptr) << "a weapon nobody brought is read when first drawn";
    EXPECT_EQ(carried.carried_model(broken.id), nullptr);
    EXPECT_EQ(carried.carried_model(broken.id), nullptr);
    const std::string text = log.text();
    const size_t first = text.find("Carried p1/qv_a_nothing");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Carried p1/qv_a_nothing", first + 1), std::string::npos) << "a failure is tried once";
    EXPECT_EQ(carried.prepared_count(), 2u);
    pack::unmount_all();
}

// Through the scope the eye sees the world alone: neither the gun in hand nor, from behind, his own body. The
// picture with the gun hidden by the setting is the yardstick.
TEST_F(WorldPictureTest, TheScopeShowsNoGunAndNoOwnBody) {
    const WeaponDef* rifle = weapon_by_name("psg1");
    ASSERT_TRUE(rifle && rifle->has_scope);
    GameWorld& world = loaded(two_soldiers("missile", GameMode::team_deathmatch, rifle->id, Side::red, Side::blue));
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    spawn_own(world, Side::red, rifle->id);
    world.switch_weapon_now(0);
    for (int i = 0; i < 20; ++i)
        frame(world, 0.016f);

    // Frames that let no time pass, so that nothing but the drawing differs; a few, since some back ends read back a
    // picture that is a frame or two old.
    const auto picture = [&](bool gun_hidden) {
        settings.hide_weapon = gun_hidden;
        for (int i = 0; i < 3; ++i)
            frame(world, 0);
        eng::Image image;
        EXPECT_TRUE(device->read_back_buffer(image));
        return image;
    };
    const auto differing = [](const eng::Image& a, const eng::Image& b) {
        size_t count = 0;
        for (size_t i = 0; i + 3 < std::min(a.pixels.size(), b.pixels.size()); i += 4) {
            const int most = std::max({std::abs(a.pixels[i] - b.pixels[i]), std::abs(a.pixels[i + 1] - b.pixels[i + 1]),
                                       std::abs(a.pixels[i + 2] - b.pixels[i + 2])});
            count += most > 24;
        }
        return count;
    };
    const size_t pixels = static_cast<size_t>(width) * height;
    EXPECT_GT(differing(picture(false), picture(true)), pixels / 100) << "unscoped, the gun shows";

    world.set_scope(0, 2);
    frame(world, 0.016f);
    const eng::Image scoped = picture(false);
    EXPECT_LT(differing(scoped, picture(true)), pixels / 2000) << "scoped, it does not";
    save(scoped, "world-scoped.png");

    world.test_state().third_person = true;
    frame(world, 0.016f);
    const eng::Image behind = picture(false);
    world.test_state().third_person = false;
    frame(world, 0.016f);
    EXPECT_LT(differing(behind, picture(false)), pixels / 2000) << "nor does his body when he scopes from behind";
}

TEST_F(WorldPictureTest, AMapThatCannotBeReadEndsTheLoadingWithTheReason) {
    proto::MatchStart start;
    start.settings.map = "no_such_map";
    start.soldier = 1;
    GameWorld& world = loaded(start);
    ASSERT_TRUE(world.load_failed());
    EXPECT_EQ(world.load_step().rfind("The map could not be read: ", 0), 0u) << world.load_step();
    EXPECT_FALSE(world.ready());
}

// Whoever joins a running match was not loaded with it: he takes a loaded body of his force, else any human one.
TEST_F(WorldPictureTest, AJoinerTakesALoadedBodyOfHisForceElseAnotherHumanOne) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    proto::MatchStart start = two_soldiers("missile", GameMode::team_battle, rifle->id, Side::red, Side::blue);
    start.soldiers[1].force = 1;
    for (const PartDef& part : base_parts()) {
        if (part.kind == PartKind::worn && part.force == 1) {
            start.soldiers[1].parts = {part.id};
            break;
        }
    }
    ASSERT_FALSE(start.soldiers[1].parts.empty());
    GameWorld& world = loaded(start);
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    const std::string delta_key = world.state().find(2)->model_key;
    ASSERT_EQ(delta_key, "1," + std::to_string(start.soldiers[1].parts[0]));

    struct Case {
        uint32_t soldier;
        uint8_t force;
        const char* key;
    };
    const Case cases[] = {{5, 1, delta_key.c_str()}, {6, 3, "0"}};
    for (const Case& c : cases) {
        proto::SpawnRecord spawn;
        spawn.soldier = c.soldier;
        spawn.side = Side::blue;
        spawn.health = 100;
        spawn.force = c.force;
        spawn.weapons[0] = rifle->id;
        world.on_message(proto::encode_spawn(spawn));
        const WorldSoldier* joiner = world.state().find(c.soldier);
        ASSERT_TRUE(joiner);
        EXPECT_EQ(joiner->model_key, c.key) << int(c.force);
        EXPECT_TRUE(joiner->model) << int(c.force);
    }
}

TEST_F(WorldPictureTest, HorrorModeTwoTurnsASoldierIntoTheUndeadKindTheServerNames) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    GameWorld& world = loaded(two_soldiers("missile", GameMode::horror2, rifle->id, Side::blue, Side::blue));
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();

    spawn_own(world, Side::blue, rifle->id);
    const WorldState& state = world.state();
    proto::ModeState mode;
    proto::ModeSoldier driller;
    driller.soldier = 2;
    driller.role = ModeRole::zombie;
    driller.kind = Undead::driller;
    mode.soldiers = {driller};
    world.on_message(proto::encode_mode_state(mode));
    const WorldSoldier& other = *state.find(2);
    EXPECT_EQ(other.model_key, "undead:zdriller");
    EXPECT_TRUE(other.model) << "the loader raised the mode's undead";
    EXPECT_EQ(other.side, Side::red);
    proto::SpawnRecord risen;
    risen.soldier = 2;
    risen.side = Side::red;
    risen.health = 1000;
    risen.force = base_forces().front().id;
    world.on_message(proto::encode_spawn(risen));
    EXPECT_EQ(other.model_key, "undead:zdriller") << "he spawns as the undead he is";
    EXPECT_TRUE(other.model);

    const eng::Vec3 ahead = state.own.own_state.position + eng::ground_forward(state.own.yaw) * 400;
    feed_snapshots(world, {standing(2, ahead, state.own.yaw + 180, 1000)}, 30, 0.033f);
    EXPECT_FALSE(other.bones.empty()) << "the undead is posed";
    ASSERT_TRUE(world.face_nearest_undead());
    for (int i = 0; i < 3; ++i)
        frame(world, 0.016f);
    eng::Image image;
    ASSERT_TRUE(device->read_back_buffer(image));
    save(image, "world-undead.png");

    mode.soldiers.clear();
    world.on_message(proto::encode_mode_state(mode));
    EXPECT_EQ(other.side, Side::blue);
    EXPECT_EQ(other.model_key.rfind("undead:", 0), std::string::npos) << "back in his own body";
    EXPECT_TRUE(other.model);
}

// The summed brightness of a picture, and how far two pictures of one size differ, as a mean over their channels.
uint64_t brightness(const eng::Image& image) {
    uint64_t sum = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
    return sum;
}

// The share of pixels of which some channel differs by more than a quarter of its range: a finish shifts tones
// smoothly, while a target that nothing wrote shows as blocks of noise.
double share_far_apart(const eng::Image& a, const eng::Image& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
    size_t far = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        far += most > 64;
    }
    return static_cast<double>(far) / static_cast<double>(a.pixels.size() / 4);
}

double mean_difference(const eng::Image& a, const eng::Image& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 255;
    uint64_t sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (i % 4 != 3) sum += static_cast<uint64_t>(std::abs(a.pixels[i] - b.pixels[i]));
    return static_cast<double>(sum) / static_cast<double>(a.pixels.size() / 4 * 3);
}

// Fidelity fully on: the level and the soldiers write the surface targets, so a blast lights the ground round it;
// glow, reflections and water run over it, and the picture stays the map's.
TEST_F(WorldPictureTest, FidelityLightsTheMapWithABlastAndKeepsThePicture) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    const WeaponDef* grenade = weapon_by_name("m67");
    ASSERT_TRUE(rifle && grenade);
    GameWorld& world = spawned_on_crossroad(rifle->id);
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    ASSERT_TRUE(world.face_water()) << "the fountain";
    frame(world, 0.016f);
    blast_ahead(world, grenade->id, 400);
    const WorldState& state = world.state();
    ASSERT_FALSE(state.effects.blasts.empty());

    FrameSettings fidelity = frame_settings;
    fidelity.fidelity = true;
    fidelity.look.reflections = true;
    fidelity.look.water = true;
    fidelity.look.clouds = true;
    fidelity.look.glow = true;
    const eng::Image lit = drawn(world, fidelity);
    EXPECT_TRUE(frame_pipe.finishes());
    EXPECT_TRUE(frame_pipe.surface_this_frame());
    EXPECT_GE(frame_pipe.lights_drawn(), 1);
    FrameSettings unlit_settings = fidelity;
    unlit_settings.look.lights_strength = 0;
    unlit_settings.look.shine = 0;
    const eng::Image unlit = drawn(world, unlit_settings);
    FrameSettings dry_settings = fidelity;
    dry_settings.look.water = false;
    const eng::Image dry = drawn(world, dry_settings);
    const eng::Image plain = drawn(world, frame_settings);
    save(lit, "world-fidelity.png");
    save(plain, "world-plain.png");

    EXPECT_LT(black_pixels(lit), lit.pixels.size() / 4 / 1000) << "black specks";
    EXPECT_GT(brightness(lit), brightness(unlit) + brightness(unlit) / 12) << "the blast lights the ground";
    EXPECT_GT(mean_difference(lit, dry), 0.2) << "the fountain's water mirrors the sky";
    EXPECT_LT(share_far_apart(unlit, plain), 0.012) << "Fidelity finishes the picture and keeps it";
    EXPECT_EQ(errors(), "");
    EXPECT_FALSE(log.contains("did not compile")) << log.text();
}

// Fidelity fully on, and each of its switches turned back alone, in a view where that switch has something to do:
// the fountain for the water and its reflections, the sun for its disc, shafts and clouds, a lamp for its corona.
TEST_F(WorldPictureTest, EachFidelitySwitchAloneChangesThePicture) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    const WeaponDef* grenade = weapon_by_name("m67");
    ASSERT_TRUE(rifle && grenade);
    GameWorld& world = spawned_on_crossroad(rifle->id);
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();

    FrameSettings full = frame_settings;
    full.fidelity = true;
    FidelitySettings& look = full.look;
    look.shade = ShadeQuality::high;
    look.shafts = look.coronas = look.reflections = look.water = look.clouds = true;
    look.curve = ToneCurve::filmic;
    // Where he spawned, before anything moves: the same on every back end.
    save(drawn(world, full), "fidelity-full.png");
    save(drawn(world, frame_settings), "fidelity-off.png");

    enum class View { water, sun, lamp };
    struct Switch {
        const char* name;
        View view;
        void (*turn_back)(FidelitySettings&);
    };
    const Switch switches[] = {
        {"contact shadows", View::water, [](FidelitySettings& s) { s.shade = ShadeQuality::off; }},
        {"glow", View::sun, [](FidelitySettings& s) { s.glow = false; }},
        {"shafts", View::sun, [](FidelitySettings& s) { s.shafts = false; }},
        {"lights", View::water, [](FidelitySettings& s) { s.lights = false; }},
        {"coronas", View::lamp, [](FidelitySettings& s) { s.coronas = false; }},
        {"reflections", View::water, [](FidelitySettings& s) { s.reflections = false; }},
        {"water", View::water, [](FidelitySettings& s) { s.water = false; }},
        {"clouds", View::sun, [](FidelitySettings& s) { s.clouds = false; }},
        {"sun", View::sun, [](FidelitySettings& s) { s.sun = false; }},
        {"tone curve", View::water, [](FidelitySettings& s) { s.curve = ToneCurve::as_drawn; }},
        {"dither", View::water, [](FidelitySettings& s) { s.dither = false; }},
        {"edge smoothing", View::water, [](FidelitySettings& s) { s.smooth_edges = false; }},
    };

    const auto face = [&](View view) {
        switch (view) {
            case View::water: ASSERT_TRUE(world.face_water()); break;
            case View::sun: face_the_sun(world); break;
            case View::lamp: ASSERT_TRUE(stand_by_a_corona(world, full)) << world.describe_lamps(); break;
        }
        frame(world, 0.016f);
        blast_ahead(world, grenade->id, 400);  // for the lights
    };
    for (const Switch& which : switches) {
        face(which.view);
        const eng::Image on = drawn(world, full);
        FrameSettings without = full;
        which.turn_back(without.look);
        const eng::Image off = drawn(world, without);
        EXPECT_GT(mean_difference(on, off), 0.05) << which.name;
        save(on, (std::string(which.name) + "-on.png").c_str());
        save(off, (std::string(which.name) + "-off.png").c_str());
    }
    EXPECT_EQ(errors(), "");
}

// A client folder with the maps and the soldiers only: a linked file where the system allows it, else a copy.
std::filesystem::path maps_and_soldiers_only() {
    const std::filesystem::path from = BRANNOCH_SAMPLE_DATA;
    const std::filesystem::path to = std::filesystem::temp_directory_path() / "brannoch-maps-and-soldiers";
    std::error_code error;
    std::filesystem::remove_all(to, error);
    for (const char* library : {"area", "lobby", "force"}) {
        std::filesystem::create_directories(to / library, error);
        for (const auto& file : std::filesystem::directory_iterator(from / library, error)) {
            const std::filesystem::path target = to / library / file.path().filename();
            std::filesystem::create_hard_link(file.path(), target, error);
            if (error) std::filesystem::copy_file(file.path(), target, error);
        }
    }
    return to;
}

// No gun models, no effect or HUD pictures and no sounds: each is missed where it is asked for, and the match
// goes on and is drawn, shots, a blast and Fidelity included.
TEST_F(WorldPictureTest, AMatchGoesOnWithoutItsGunsPicturesAndSounds) {
    const std::filesystem::path folder = maps_and_soldiers_only();
    ASSERT_TRUE(assets.set_client_folder(folder));
    const WeaponDef* rifle = weapon_by_name("ak74");
    const WeaponDef* grenade = weapon_by_name("m67");
    ASSERT_TRUE(rifle && grenade);
    GameWorld& world = spawned_on_crossroad(rifle->id);
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    const WorldState& state = world.state();
    ASSERT_TRUE(state.own.own_alive);

    const eng::Vec3 ahead = state.own.own_state.position + eng::ground_forward(state.own.yaw) * 500;
    blast_ahead(world, grenade->id, 500);
    proto::Shot shot;
    shot.soldier = 2;
    shot.weapon = rifle->id;
    shot.origin = ahead + eng::Vec3{0, 140, 0};
    shot.point = state.own.own_state.position + eng::Vec3{-300, 100, 0};
    world.on_message(proto::encode_shot(shot));
    for (int i = 0; i < 10; ++i)
        frame(world, 0.033f);
    FrameSettings fidelity = frame_settings;
    fidelity.fidelity = true;
    const eng::Image picture = drawn(world, fidelity);

    EXPECT_TRUE(world.ready());
    EXPECT_FALSE(world.load_failed());
    EXPECT_TRUE(state.own.own_alive);
    EXPECT_FALSE(state.effects.blasts.empty());
    EXPECT_LT(black_pixels(picture), picture.pixels.size() / 4 / 1000) << "black specks";
    EXPECT_TRUE(log.contains("Texture mark/dust1.tga")) << "the effect pictures were asked for and missed";
    EXPECT_EQ(errors(), "");
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

// The options window can be opened in a match: a new brightness shows on the next frame.
TEST_F(WorldPictureTest, TheBrightnessSettingTakesHoldInTheMiddleOfAMatch) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    GameWorld& world = spawned_on_crossroad(rifle->id);
    ASSERT_TRUE(world.ready()) << world.load_step() << "\n" << errors();
    const auto mean = [](const eng::Image& image) {
        double sum = 0;
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
        return sum / static_cast<double>(image.pixels.size() / 4 * 3);
    };
    settings.brightness = 0.5f;
    const double dim = mean(drawn(world, frame_settings));
    settings.brightness = 2;
    const double bright = mean(drawn(world, frame_settings));
    EXPECT_GT(bright, dim * 1.3) << "dim " << dim << ", bright " << bright;
    EXPECT_EQ(world.state().light.exposure, 2);
}

}  // namespace
