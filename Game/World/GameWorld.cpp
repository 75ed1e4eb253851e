/*
 * Runs one match on the client, from its start record to the result. start fills the shared state
 * and sets the loader going; update then polls the loader until the world is ready, and after that
 * applies messages, flies grenades, moves the own soldier and poses the bodies, while draw_world
 * draws the result. The parts built in the constructor work on the same state_ and call back into
 * this object for sounds, effects and messages to the server. Two flags steer it: replay keeps the
 * world from sending, and playback also replaces the own soldier's controls with an observer.
 */
#include "Game/World/GameWorld.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/MapCaps.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Radio.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/LightmapBrightness.h"
#include "Data/Maps/Map.h"
#include "Data/Maps/MapCatalog.h"
#include "Data/Movement/Stance.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"
#include "Engine/Platform/Window.h"
#include "Game/Client/Controller.h"
#include "Game/Client/FrameClock.h"
#include "Game/Client/MapList.h"
#include "Game/Render/Camera.h"
#include "Game/Render/FramePipe.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Choices.h"
#include "Game/Settings/Settings.h"
#include "Game/World/EffectDrawing.h"
#include "Game/World/HudProbes.h"
#include "Game/World/KillEffectChoice.h"
#include "Game/World/ModeEvents.h"
#include "Game/World/OwnActions.h"
#include "Game/World/ScopeArt.h"
#include "Game/World/ScreenProjection.h"
#include "Game/World/ThirdPersonCamera.h"

namespace brn {

namespace {

constexpr double cannon_ball_keep_s = 10;

// A minimum gap, tested once a frame, so the real rate can be lower: at 144 frames a second four
// frames last 27.8 ms and five 34.7 ms, which gives about 29 records a second.
constexpr float state_send_interval = 1.0f / 30;

// Used both for the record sent to the server and for the own entry among the soldiers, so the two
// cannot disagree about what he is doing.
uint16_t state_flags(const WorldState& world) {
    const OwnSoldier& own = world.own;
    uint16_t flags = 0;
    if (own.own_alive) flags |= SnapshotFlags::alive;
    if (own.own_state.crouched) flags |= SnapshotFlags::crouched;
    if (own.own_state.on_ground) flags |= SnapshotFlags::on_ground;
    if (own.reload_timer > 0) flags |= SnapshotFlags::reloading;
    if (own.scoped) flags |= SnapshotFlags::zoomed;
    if (own.firing) flags |= SnapshotFlags::firing;
    if (own.walking) flags |= SnapshotFlags::walking;
    if (own.own_state.on_ladder) flags |= SnapshotFlags::on_ladder;
    return flags;
}

}  // namespace

// The parameter is moved into services_ first, and everything after it reads the member, never the
// emptied parameter. C++ builds members in the order of their declaration, whatever the order
// here, so a member must be declared after those it uses while it is built. The level and
// collision views get their values later, in finish_loading.
GameWorld::GameWorld(WorldServices services)
    : services_(std::move(services)),
      sounds(services_.sounds),
      loader_(services_.assets, services_.maps, sounds),
      effects_(state_, services_.settings, collision_view_),
      applier_(state_, *this, services_.settings, collision_view_),
      input_(state_, services_.settings, services_.window.input, services_.controller.state(),
             services_.controller.pad_active),
      mover_(state_, level_view_, collision_view_),
      shooter_(state_, *this, collision_view_),
      weapon_(state_, *this, services_.settings, input_, shooter_, collision_view_),
      remotes_(state_),
      guns_(state_, models_, view_, services_.settings, services_.picture_size),
      observer_(state_, collision_view_),
      mode_keys_(state_, *this, input_, services_.window.input, services_.session.inventory.held.horror_items),
      mode_drawing_(state_, renderer, models_, services_.device),
      lights_(state_, level_view_, collision_view_),
      camera_(state_, services_.settings, collision_view_),
      scene_(state_, renderer, level_draw_, models_, effects_.textures, view_, observer_, lights_, mode_drawing_,
             services_.settings, services_.frame_pipe, collision_view_),
      probes_(state_, mover_, *this, level_view_, collision_view_) {
    // These callbacks capture this, so they hold good only while the object stays alive at the
    // same address.
    probes_.has_carried_model = [this](uint16_t weapon) { return models_.carried.carried_model(weapon) != nullptr; };
    shooter_.view = &view_;
    weapon_.view = &view_;
    input_.radio = [this](int menu, int line) { radio(menu, line); };
    input_.say_macro = [this](const std::string& text) {
        services_.session.social.chat(proto::ChatScope::match, text);
    };
    input_.save_settings = [this] {
        // Tested when it is called, not when it is set up; without a callback the request does
        // nothing.
        if (services_.save_settings) services_.save_settings();
    };
    weapon_.quick_switch = [this] {
        return services_.session.inventory.has_part_for_class(ItemType::quick_switch, services_.session.clock);
    };
}

// A radio line goes to the server, which has everybody hear it; a replay only plays it.
void GameWorld::radio(int menu, int line) {
    const uint8_t group = static_cast<uint8_t>(menu);
    const uint8_t phrase = static_cast<uint8_t>(line);
    if (!state_.replay) {
        send(proto::encode_radio({group, phrase}), true);
        return;
    }
    // The voice follows the own soldier's force. If he is not in the world, force 0 is looked up
    // instead, and a force that is not found gives the man's voice.
    const WorldSoldier* self = state_.find(state_.own_id);
    const ForceDef* force = force_def(self ? self->force : 0);
    radio_sound(group, phrase, force && force->art_key() == "mulan");
}

// The loader first: it writes into the members that go after it.
GameWorld::~GameWorld() {
    loader_.wait();
    // The window and the sounds are services that outlast the match, so the mouse is given back
    // and the match's sounds are ended here.
    services_.window.set_captured(false);
    services_.sounds.stop_match_sounds();
}

double GameWorld::now() const {
    return services_.clock.now;
}

// Everything the start record says goes into state_ before the loader is started in the last line,
// since the loader is given that state.
void GameWorld::start(const proto::MatchStart& start, bool replay) {
    state_.room = start.settings;
    state_.replay = replay;
    state_.own_id = start.soldier;
    state_.seed = start.seed;
    // The generator depends on the record's seed alone, so starting again from the same record
    // gives the same sequence of numbers.
    state_.random.seed(start.seed ^ world_seed_mask);
    state_.third_person = false;
    for (const proto::MatchSoldier& entry : start.soldiers) {
        WorldSoldier soldier;
        soldier.id = entry.soldier;
        soldier.name = entry.name;
        soldier.side = entry.side;
        soldier.force = entry.force;
        soldier.weapons = entry.loadout;
        soldier.shown_xp = entry.xp;
        soldier.name_colour = entry.name_colour;
        soldier.spray = entry.spray;
        soldier.perks = entry.perks;
        soldier.parts = entry.parts;
        soldier.model_key = soldier_model_key(entry.force, entry.parts);
        // Three copies of the same loadout begin equal here: the weapons now carried, those he
        // started with and those he keeps.
        soldier.start_weapons = entry.loadout;
        soldier.kept_weapons = entry.loadout;
        state_.soldiers[entry.soldier] = std::move(soldier);
        // The own soldier lives in two places: as an entry among the soldiers, like everybody
        // else, and in state_.own, which his controls and weapons work on. update_own_soldier
        // copies the second to the first.
        if (entry.soldier == state_.own_id) {
            state_.own.side = entry.side;
            state_.own.loadout = entry.loadout;
            state_.own.kept_weapons = entry.loadout;
            state_.own.start_loadout = entry.loadout;
        }
    }
    // The loader makes ready the radio files of the language that will be heard.
    sounds.radio_language = radio_voice_language(services_.settings.radio_voice);
    loader_.start(start, state_);
}

void GameWorld::start_replay(const proto::MatchStart& start) {
    state_.playback = true;
    // The parameter hides the method of the same name, hence this->. The flag passed on makes
    // playback a replay too, which silences the sending methods.
    this->start(start, true);
}

// Called by update on each frame until the world is ready. False means that the loader is still at
// work; further calls after the end return true without repeating the steps below.
bool GameWorld::finish_loading() {
    // Must be read before the loader runs, because the loader is handed state_ and the once-only
    // steps below depend on how things stood before this call.
    const bool was_ready = state_.ready;
    const MatchLoader::Targets targets{state_,           models_, renderer, renderer_ok, level_draw_,
                                       services_.device, bodies_, view_,    effects_,    &services_.images};
    if (!loader_.finish_loading(targets)) return false;
    if (was_ready) return true;
    // Plain pointers into objects that models_ owns: they are good for as long as models_ keeps
    // this level and this collision world.
    level_view_ = models_.level.get();
    collision_view_ = models_.collision.get();
    load_effect_textures();
    state_.light.exposure = services_.settings.brightness;
    // The session is told last, once the views and the effects' pictures are in place. Playback
    // has nobody to tell.
    if (!state_.playback) services_.session.match.match_loaded();
    return true;
}

// Once the loader is done: the effects' pictures, the two case models and the sprays that the soldiers carry.
void GameWorld::load_effect_textures() {
    effects_.textures.load(renderer.textures);
    for (size_t i = 0; i < models_.case_models.size(); ++i) {
        // A model already on the graphics device is not uploaded twice, and a missing one leaves
        // its place empty.
        if (models_.case_models[i] && !models_.gpu_cases[i])
            models_.gpu_cases[i] = upload_model(services_.device, renderer.textures, *models_.case_models[i]);
    }
    effects_.case_models = {models_.gpu_cases[0] != nullptr, models_.gpu_cases[1] != nullptr};
    for (const auto& [id, soldier] : state_.soldiers) {
        // Soldiers who carry the same spray share one picture. A number that names no known spray
        // is skipped.
        if (brn::spray(soldier.spray) && !state_.effects.spray_textures.contains(soldier.spray))
            load_spray_texture(soldier.spray);
    }
}

float GameWorld::spread(float recoil_factor) const {
    return weapon_.spread(recoil_factor);
}

const WeaponDef* GameWorld::weapon_in_slot(int slot) const {
    return slot_weapon(state_.own, slot);
}

// Empties the queue on each call. A message is taken off before it is handled, so a handler that
// adds another finds the queue in order, and the new one is still handled in the same call.
void GameWorld::pump_messages() {
    if (state_.playback) {
        std::deque<eng::Bytes>& queue = state_.replay_queue;
        while (!queue.empty()) {
            const eng::Bytes message = std::move(queue.front());
            queue.pop_front();
            on_message(message);
        }
        return;
    }
    std::deque<FedMessage>& queue = services_.session.match.match_queue;
    while (!queue.empty()) {
        const FedMessage message = std::move(queue.front());
        queue.pop_front();
        // A live message carries the time it arrived besides the time it is applied, which can be
        // later when it waited for a frame or for the loading to end.
        applier_.on_message(message.bytes, now(), message.arrived);
    }
}

void GameWorld::on_message(eng::ByteSpan message) {
    applier_.on_message(message, now());
}

void GameWorld::push_replay_message(eng::ByteSpan message, bool seeking) {
    // While seeking, messages take effect at once, without waiting for an update, and kinds that
    // do not matter then are dropped by their first byte. The empty test comes first because an
    // empty message has no first byte. Otherwise the message waits for pump_messages.
    if (seeking) {
        if (!message.empty() && skipped_while_seeking(message.front())) return;
        on_message(message);
    } else {
        state_.replay_queue.emplace_back(message.begin(), message.end());
    }
}

void GameWorld::reset_for_seek() {
    brn::reset_for_seek(state_);
}

float GameWorld::aspect() const {
    const eng::PixelSize& size = services_.picture_size;
    // A picture without height, as a minimised window may have, would mean a division by zero, so
    // 16:9 stands in.
    return size.height < 1 ? 16.0f / 9 : static_cast<float>(size.width) / static_cast<float>(size.height);
}

void GameWorld::update(float dt) {
    // Until the loader is done nothing else runs and messages stay in their queue. The frame that
    // completes the loading returns here too, so the first full update comes one frame later.
    if (!state_.ready) {
        finish_loading();
        return;
    }
    const double time = now();
    // Messages go first, so that the rest of the frame works on the newest state.
    pump_messages();
    sounds.update(time);
    // Counted down here between messages and held at zero, so it never shows a negative time.
    state_.round.round_clock = std::max(state_.round.round_clock - dt, 0.0f);
    expire_tracers_and_smoke(state_, time);
    // A ball that has flown 10 s has long left the map, wherever it is.
    if (state_.room.mode == GameMode::pirate) {
        std::erase_if(state_.effects.cannon_balls,
                      [time](const CannonBall& ball) { return time - ball.launch_time > cannon_ball_keep_s; });
    }
    // The list returned holds the grenades that burst in this step. Their effects happen here for
    // all throwers alike, but just the own ones are reported to the server.
    for (const Grenade& grenade : fly_grenades(state_, collision_view_, *this, dt, time)) {
        if (!weapon_def(grenade.weapon)) continue;  // an unknown throwable bursts without anything
        spawn_explosion(grenade.position, grenade.weapon);
        flash_own_soldier(state_, collision_view_, grenade, time);
        if (grenade.own) report_burst(grenade);
        sounds.explosion(grenade.weapon, grenade.position);
    }
    effects_.update(dt, time);
    if (!state_.playback) {
        update_own_soldier(dt);
        mode_keys_.mode_keys(time);
        // The weapon is updated even when he may not act; the flag tells it to take no orders
        // while he is dead, a menu, chat or dialog is open, text is being typed or the match is
        // over.
        const bool can_act = state_.own.own_alive && !state_.input.chat_open && !state_.input.menu_open &&
                             !state_.round.match_over && input_allowed() && !ui_takes_text();
        weapon_.update_weapon(dt, time, can_act, services_.window.input.wheel);
    }
    view_.pose_view_model(state_, services_.settings.viewmodel_fov);
    if (state_.own.scoped) prepare_scope_art();
    remotes_.update_other_soldiers(time);
    const bool own_casts_shadow = services_.settings.shadows == Shadows::sun;
    for (auto& [id, soldier] : state_.soldiers) {
        const bool own = state_.is_own(id);
        // In first person his own body is out of sight, so its animation is left out, unless the
        // sun is to cast its shadow.
        if (own && !state_.third_person && !own_casts_shadow) continue;
        bodies_.animate_soldier(soldier, state_.move, dt, time);
        // The own soldier's steps are handled in update_own_soldier, from his movement steps;
        // counting them here too would sound them twice.
        if (!own) other_footsteps(soldier, time);
    }
    guns_.place_soldier_guns(time);
    if (state_.playback) {
        const bool dialog = overlay_open();
        // An open dialog claims both pointer and keyboard, so the observer's camera stays put
        // behind it. The other two callbacks may be unset and then claim nothing.
        const bool pointer_busy = dialog || (services_.ui_has_pointer && services_.ui_has_pointer());
        const bool keyboard_busy = dialog || (services_.ui_has_keyboard && services_.ui_has_keyboard());
        state_.camera.fov = services_.settings.fov;
        observer_.update_observer(dt, services_.window.input, services_.settings.sensitivity, aspect(), pointer_busy,
                                  keyboard_busy);
        // The mouse is held only while the window has the focus, so switching to another program
        // frees it.
        services_.window.set_captured(observer_.capture_mouse && services_.window.focused());
        services_.sounds.set_listener(state_.camera.eye, state_.camera.yaw);
    }
    // Comes last because by now the camera of this frame is set, by update_own_soldier in play or
    // by the observer in playback.
    guns_.place_tracers(time, aspect());
}

void GameWorld::other_footsteps(const WorldSoldier& soldier, double now) {
    if (!soldier.alive || soldier.hidden) {
        // Forgetting him drops his stride, so that when he appears again, perhaps elsewhere, the
        // distance between does not count as walking.
        sounds.forget_soldier(soldier.id);
        return;
    }
    const uint16_t flags = soldier.flags;
    const bool quiet = (flags & SnapshotFlags::crouched) || (flags & SnapshotFlags::walking);
    const MatchSounds::StepResult step =
        sounds.footsteps(soldier.id, soldier.position, soldier.velocity, (flags & SnapshotFlags::on_ground) != 0,
                         (flags & SnapshotFlags::on_ladder) != 0, quiet, false, now);
    if (step.step) state_.own.others_footsteps += 1;
    // A landing raises dust even when no step falls on the same frame, but only steps are counted
    // above.
    if (step.step || step.landed) effects_.spawn_step_dust(soldier.position, step.material, step.landed, now);
}

void GameWorld::draw_world() {
    if (!state_.ready || !renderer_ok) return;
    // The options window may change the brightness in the middle of a match.
    state_.light.exposure = services_.settings.brightness;
    scene_.draw_world(now());
}

void GameWorld::report_burst(const Grenade& grenade) {
    // Leaves before the report is worked out; send_shot would refuse it in a replay anyway.
    if (state_.replay) return;
    send_shot(burst_report(state_, collision_view_, grenade));
}

// Collects presses, not held keys, for the view of a dead soldier. Several devices may add to it
// in one frame: a left click and a right shoulder button together give two steps forward. With a
// dialog, menu or chat open it stays empty, so clicks meant for those do not move the camera.
DownViewInput GameWorld::down_view_input() const {
    DownViewInput input;
    if (overlay_open() || state_.input.menu_open || state_.input.chat_open) return input;
    const eng::InputState& keys = services_.window.input;
    if (keys.was_pressed(eng::key::mouse_left)) input.steps.push_back(1);
    if (keys.was_pressed(eng::key::mouse_right)) input.steps.push_back(-1);
    if (keys.was_pressed(eng::key::space)) ++input.toggles;
    // A new touch on the FIRE button steps on, one on JUMP switches the view.
    if (touch_action_held(state_.touch, static_cast<int>(index_of(Action::shoot)))) input.steps.push_back(1);
    if (touch_action_held(state_.touch, static_cast<int>(index_of(Action::jump)))) ++input.toggles;
    if (services_.controller.pad_active) {
        const eng::PadState& pad = services_.controller.state();
        if (pad.was_pressed(eng::pad::right_shoulder)) input.steps.push_back(1);
        if (pad.was_pressed(eng::pad::left_shoulder)) input.steps.push_back(-1);
        if (pad.was_pressed(eng::pad::a)) ++input.toggles;
    }
    return input;
}

// A callback that was not set counts as no dialog. input_allowed is the exact opposite of this.
bool GameWorld::overlay_open() const {
    return services_.dialog_open && services_.dialog_open();
}

bool GameWorld::ui_takes_text() const {
    // GetIO needs a current ImGui context, so the context is tested first and without one the
    // answer is no.
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput;
}

bool GameWorld::input_allowed() const {
    return !(services_.dialog_open && services_.dialog_open());
}

// The order matters: touch buttons, then keys, then movement, then camera and the record to the
// server, so that one frame's input is already in what is shown and sent. The copy into the list
// of soldiers comes last, once all of it is settled.
void GameWorld::update_own_soldier(float dt) {
    const double time = now();
    update_touch_controls();
    const InputFrame frame{
        .window_focused = services_.window.focused(), .overlay_open = !input_allowed(), .text_input = ui_takes_text()};
    // False when the controls are not being read; the movement input is still made and the mover
    // still stepped, so a soldier in the air goes on falling while a menu is open.
    const bool reading = input_.update(dt, time, frame);
    services_.window.set_captured(state_.input.mouse_captured);
    const MoveInput input = input_.move_input(reading);
    if (reading && input_.action_pressed(Action::spray)) place_spray(state_, collision_view_, *this, time);
    OwnSoldier& own = state_.own;
    // Set before anything below uses it: the footsteps are quiet when he walks, and state_flags
    // puts it into the record sent.
    own.walking = (input.buttons & InputBits::walk) != 0;
    own.move_buttons = input.buttons;

    const OwnPace pace = own_pace(state_);
    const OwnMovement::Steps steps = mover_.step(dt, input, pace.speed, pace.jump);
    // A death ends his stride and any jump: the life after his respawn starts on fresh feet.
    if (!own.own_alive) {
        sounds.forget_soldier(state_.own_id);
    } else if (steps.taken > 0) {
        const MatchSounds::StepResult step =
            sounds.footsteps(state_.own_id, own.own_state.position, own.own_state.velocity, own.own_state.on_ground,
                             own.own_state.on_ladder, own.walking || own.own_state.crouched, true, time);
        if (step.step) own.own_footsteps += 1;
        if (step.step || step.landed)
            effects_.spawn_step_dust(own.own_state.position, step.material, step.landed, time);
    }
    place_camera();
    send_state();

    if (WorldSoldier* soldier = state_.find(state_.own_id)) {
        // The drawn position goes to his body, as it does to the camera, while the server is sent
        // own_state.position. Mixing them up would set the body apart from the view.
        soldier->position = mover_.drawn_state().position;
        soldier->velocity = own.own_state.velocity;
        soldier->yaw = own.yaw;
        soldier->pitch = own.pitch;
        soldier->flags = state_flags(state_);
        // A slot outside the loadout, such as -1, reads as no weapon instead of indexing past the
        // array.
        soldier->weapon = own.slot >= 0 && own.slot < static_cast<int>(loadout_size)
                              ? own.loadout[static_cast<size_t>(own.slot)]
                              : no_weapon;
        soldier->alive = own.own_alive;
        // Clamped before narrowing: -5 would otherwise wrap round to 65531 and look like full
        // health.
        soldier->health = static_cast<uint16_t>(std::clamp(own.own_health, 0, 0xFFFF));
    }
}

void GameWorld::place_camera() {
    const double time = now();
    // The normal view is always placed first. When he is dead the down view may then replace it,
    // and the listener is set after both, so that he hears from where the camera ended up.
    camera_.place(time, mover_.drawn_state(), mover_.drawn_eye_lift(), aspect());
    // While he is down the camera may follow somebody else.
    if (!state_.own.own_alive) observer_.update_down_view(time, aspect(), down_view_input());
    services_.sounds.set_listener(state_.camera.eye, state_.camera.yaw);
}

void GameWorld::send_state() {
    if (state_.replay) return;
    const double time = now();
    OwnSoldier& own = state_.own;
    if (time - own.last_state_sent < state_send_interval) return;
    // Noted before the record is built; a late frame moves the next one back with it, so missed
    // records are not made up for in a burst.
    own.last_state_sent = time;
    proto::SoldierState record;
    record.step = own.step_count;
    record.position = own.own_state.position;
    record.velocity = own.own_state.velocity;
    record.yaw = own.yaw;
    record.pitch = own.pitch;
    record.flags = state_flags(state_);
    // The record has no way to say that no slot is chosen: -1 is sent as 0, and a number too high
    // as the last slot.
    record.slot = static_cast<uint8_t>(std::clamp(own.slot, 0, static_cast<int>(loadout_size) - 1));
    record.buttons = own.move_buttons;
    // Sent as unreliable. A lost record need not be repeated, since the next one carries the whole
    // state again.
    services_.session.link.send_message(proto::encode_soldier_state(record), false);
}

// ---- WorldHooks

void GameWorld::spawn_blood(const eng::Vec3& point, const eng::Vec3& direction, bool body_visible) {
    effects_.spawn_blood(point, direction, body_visible, now());
}

void GameWorld::spawn_impact(const eng::Vec3& point, const eng::Vec3& normal) {
    effects_.spawn_impact(point, normal, now());
}

void GameWorld::spawn_case(const eng::Vec3& point, const eng::Vec3& right, const eng::Vec3& up,
                           const eng::Vec3& forward, const eng::Vec3& velocity, uint16_t weapon) {
    effects_.spawn_case(point, right, up, forward, velocity, weapon, now());
}

void GameWorld::spawn_explosion(const eng::Vec3& point, uint16_t weapon) {
    const float shake = effects_.spawn_explosion(point, weapon, now());
    // The effects return how strongly the burst is felt, and zero leaves the pad still. In a
    // replay it does not shake, as nobody is playing.
    if (shake > 0 && !state_.replay) services_.controller.rumble(shake, 0.35f);
}

void GameWorld::attack_sound(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) {
    // The own attack is passed without a place, whatever the caller gave; other soldiers keep
    // theirs.
    sounds.attack(soldier, weapon, state_.is_own(soldier) ? std::nullopt : at);
}

void GameWorld::weapon_drawn_sound(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) {
    sounds.weapon_drawn(soldier, weapon, at);
}

void GameWorld::reload_sound(uint32_t soldier, uint16_t weapon, float seconds, const std::optional<eng::Vec3>& at) {
    sounds.reload(soldier, weapon, seconds, at);
}

void GameWorld::body_hit_sound(const eng::Vec3& at, HitZone zone, bool own, bool woman) {
    sounds.body_hit(at, zone, own, woman, false);
}

void GameWorld::impact_sound(const eng::Vec3& point, const eng::Vec3& direction, bool knife) {
    sounds.impact(point, direction, knife);
}

void GameWorld::explosion_sound(uint16_t weapon, const eng::Vec3& at) {
    sounds.explosion(weapon, at);
}

void GameWorld::grenade_bounce_sound(const eng::Vec3& point, const eng::Vec3& direction) {
    sounds.grenade_bounce(point, direction);
}

void GameWorld::radio_sound(uint8_t menu, uint8_t line, bool woman) {
    // Read from the settings on each call, so a language changed during the match is heard from
    // the next radio line on.
    sounds.radio_language = radio_voice_language(services_.settings.radio_voice);
    sounds.radio(menu, line, woman);
}

void GameWorld::empty_gun_sound() {
    sounds.empty_gun();
}

void GameWorld::send(eng::Bytes message, bool reliable) {
    // The test for a replay sits here and in the other sending methods, so callers may send
    // without asking; in a replay the message is simply dropped.
    if (state_.replay) return;
    services_.session.link.send_message(std::move(message), reliable);
}

void GameWorld::send_shot(const proto::Shoot& shot) {
    if (state_.replay) return;
    services_.session.match.send_shot(shot, true);
}

void GameWorld::send_cannon(const proto::CannonCommand& command) {
    if (state_.replay) return;
    services_.session.match.send_cannon(command, true);
}

void GameWorld::send_undead_class(Undead kind) {
    if (state_.replay) return;
    services_.session.match.send_undead_class(kind);
}

void GameWorld::spray_sound(const eng::Vec3& at) {
    services_.sounds.play_listed("Spray", "Default", at);
}

void GameWorld::apply_mode_state(const proto::ModeState& state) {
    // brn:: picks the free function, which this method's name would otherwise hide. It calls
    // dress_soldier for the bodies whose look has to be set anew.
    brn::apply_mode_state(state_, state, now(), bodies_.loaded.soldier_models,
                          [this](WorldSoldier& soldier) { dress_soldier(soldier); });
}

bool GameWorld::to_screen(const eng::Vec3& point, float design_width, float design_height, eng::Vec3& screen) const {
    const std::optional<eng::Vec3> projected = brn::to_screen(state_.camera, point, design_width, design_height);
    // The caller's variable is written only when the point can be projected; on false it keeps its
    // old value.
    if (projected) screen = *projected;
    return projected.has_value();
}

// A pad in play that reports activity: a stick moved, or a button went down or up.
bool GameWorld::pad_used() const {
    const Controller& controller = services_.controller;
    return controller.pad_active && controller.state().active;
}

// Before the keys are read, so that a button held on the screen counts as its action's key.
void GameWorld::update_touch_controls() {
    eng::Window& window = services_.window;
    const InputState& input = state_.input;
    const bool dialog = services_.dialog_open && services_.dialog_open();
    const WeaponDef* weapon = weapon_in_slot(state_.own.slot);
    // Built from the same conditions that keep the weapon from acting, so the buttons on the
    // screen give way to chat, menus, dialogs and typing too.
    const TouchFrame frame{
        .may_act = !input.chat_open && !input.menu_open && !state_.round.match_over && !dialog && !ui_takes_text(),
        .alive = state_.own.own_alive,
        .aim_shown = weapon && weapon->has_scope,
        .other_input = key_hides_touch_controls(window.input) || pad_used(),
    };
    const eng::PixelSize size = window.size();
    state_.touch.update(static_cast<float>(size.width), static_cast<float>(size.height), window.touches(),
                        services_.settings.touch, frame);
}

// Read on the first look through each scope, so that the HUD only draws it.
void GameWorld::prepare_scope_art() {
    const WeaponDef* weapon = weapon_in_slot(state_.own.slot);
    if (!weapon) return;
    state_.scope_art.get(scope_picture_name(*weapon), services_.assets, &services_.images);
}

float GameWorld::zoom_factor() const {
    const WeaponDef* weapon = weapon_in_slot(state_.own.slot);
    // 1 means no magnification: no weapon, no scope in use, or a weapon without a zoom value.
    // Scope level 1 gives the first step, any other level the full zoom.
    if (!weapon || !state_.own.scoped || weapon->zoom <= 0) return 1;
    return state_.own.scope_level == 1 ? weapon->first_zoom_step() : weapon->zoom;
}

void GameWorld::on_mode_event(const proto::ModeEvent& event) {
    // The rules for an event live in apply_mode_event, which changes the state itself and uses
    // these callbacks for what it cannot reach: sounds, effects and the mover. place_own moves him
    // without turning his view.
    const ModeEventActions actions{
        .kill_effect = [this](const char* effect) { set_kill_effect(effect, false); },
        .special_point_sound = [this] { sounds.special_point(); },
        .explosion = [this](const eng::Vec3& point) { spawn_explosion(point, no_weapon); },
        .place_own = [this](const eng::Vec3& point) { mover_.teleport(point, state_.own.yaw, state_.own.pitch); },
    };
    apply_mode_event(state_, event, now(), actions);
}

void GameWorld::choose_kill_effect(uint16_t kill_flags) {
    sounds.announce_kill(kill_flags);
    RoundState& round = state_.round;
    // The pictures are read on first use, so a match without a kill never loads them.
    // set_kill_effect and test_kill_effect make the same test, as any of the three may come first.
    if (!round.kill_effects.loaded) round.kill_effects.load(services_.assets);
    round.kill_effect = kill_effect_name(state_.room.mode, own_is_undead(state_), kill_flags);
    round.kill_effect_time = now();
    round.kill_effect_wall = (kill_flags & KillFlags::wall_shot) != 0;
}

void GameWorld::set_kill_effect(const char* name, bool wall) {
    RoundState& round = state_.round;
    if (!round.kill_effects.loaded) round.kill_effects.load(services_.assets);
    // A null name becomes an empty one, because a string must not be assigned from a null pointer.
    round.kill_effect = name ? name : "";
    round.kill_effect_time = now();
    round.kill_effect_wall = wall;
}

const char* GameWorld::test_kill_effect(int row) {
    const KillEffectTestRow* test = kill_effect_test_row(row);
    // Null tells the caller that there is no such row, and then neither sound nor picture is
    // touched.
    if (!test) return nullptr;
    if (!state_.round.kill_effects.loaded) state_.round.kill_effects.load(services_.assets);
    sounds.announce_kill(test->flags);
    return brn::test_kill_effect(state_, row, now());
}

void GameWorld::sample_kill_feed(bool streak) {
    brn::sample_kill_feed(state_, services_.assets, streak, now());
}

void GameWorld::push_feed_line(const std::string& text, uint32_t colour) {
    std::deque<FeedLine>& lines = state_.round.feed_lines;
    lines.push_back(FeedLine{text, colour, now()});
    // The oldest lines go first. The new line is added before the trimming, so it is counted in
    // the limit.
    while (lines.size() > max_kill_lines)
        lines.pop_front();
}

void GameWorld::load_spray_texture(uint16_t spray_id) {
    const Spray* row = brn::spray(spray_id);
    if (!row || !renderer_ok) return;
    const TextureEntry* entry = renderer.textures.load(qv1::data::LibraryKind::effect, std::nullopt, row->texture,
                                                       TextureCache::Variant::keyed);
    // A picture that failed to load is not entered, so draw_effects skips its marks and a later
    // call may try again.
    if (entry->texture) state_.effects.spray_textures[spray_id] = entry;
}

void GameWorld::set_horror_item_count(uint8_t item, uint16_t count) {
    auto& counts = services_.session.inventory.held.horror_items;
    // The item number comes from outside, so one beyond the table is ignored instead of written
    // past its end.
    if (item < counts.size()) counts[item] = count;
}

// His body as the mode and his look have it; a soldier who joined a running match was not in the start record, so
// his name comes from the room's members.
void GameWorld::dress_soldier(WorldSoldier& soldier) {
    // A soldier without a record in the mode is dressed as an ordinary one, which also undoes an
    // earlier change of kind.
    const proto::ModeSoldier* record = find_undead(soldier.id);
    dress_body(soldier, record ? record->kind : Undead::none, bodies_.loaded.soldier_models);
    // A name already known is kept. Replays are left out, since the room now open has nothing to
    // do with the match recorded.
    if (soldier.name.empty() && !state_.replay) {
        if (const auto& room = services_.session.lobby.room) {
            for (const proto::RoomMember& member : room->members) {
                if (member.id == soldier.id) soldier.name = member.code_name;
            }
        }
    }
}

void GameWorld::spawn_own(const proto::SpawnRecord& spawn) {
    mover_.spawn(spawn, now());
    // The first place of the loadout that holds a weapon, else the last.
    size_t first_held = loadout_size - 1;
    // With places 0 and 1 empty and a weapon in 2, the loop stops at 2. The last place is not
    // tested, because it is the answer anyway when all before it are empty, even if it is empty
    // too.
    for (size_t slot = 0; slot < first_held; ++slot) {
        if (state_.own.loadout[slot] != no_weapon) {
            first_held = slot;
            break;
        }
    }
    select_weapon(static_cast<int>(first_held));
    // One line a life: what the soldier came back with is what the shop and the loadout gave him.
    const WeaponDef* held = weapon_.in_hand();
    eng::log_print(eng::LogLevel::info, "Spawned holding %s", held ? held->display_name.c_str() : "nothing");
}

eng::Vec3 GameWorld::spawn_point(Side side, uint8_t group) {
    return choose_spawn(level_view_, state_.room.mode, side, group).position;
}

void GameWorld::select_weapon(int slot) {
    weapon_.select(slot, now());
}

void GameWorld::rumble(float strength, float seconds) {
    services_.controller.rumble(strength, seconds);
}

void GameWorld::show_result() {
    services_.window.set_captured(false);
    // Both are needed: update_own_soldier sets the window's capture from this flag on each frame,
    // so freeing the window alone would not last.
    state_.input.mouse_captured = false;
    state_.round.result_wanted = true;
}

bool GameWorld::take_result_request() {
    // Reading clears the request, so a result asked for once is handed out once, however often the
    // caller polls.
    return std::exchange(state_.round.result_wanted, false);
}

}  // namespace brn
