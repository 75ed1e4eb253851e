/*
 * Applies the server's mode state to the soldiers and turns key presses into mode commands.
 * apply_mode_state stores the newest state and derives each soldier's body, side and marks from
 * it; the small queries and the key handlers then read that stored state. The handlers send
 * requests and leave their outcome to the server; locally they change only the undead choice and
 * the mark that it was sent. That mark hides the choice until a state arrives in which the server
 * no longer asks for one.
 */
#include "Game/World/ModeKeys.h"

#include "Common/Protocol/MatchActions.h"
#include "Common/Rules/Modes.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/KeyCodes.h"
#include "Game/World/LocalInput.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

// Starts the model key of every undead body, which is how apply_mode_state knows that a soldier
// must be dressed as a human again.
constexpr const char* undead_prefix = "undead:";

bool horror_mode(GameMode mode) {
    return mode == GameMode::horror || mode == GameMode::horror2;
}

// The three item keys, each with what a human and what an undead uses.
struct ItemKey {
    Action action;
    HorrorItemType human;
    HorrorItemType undead;
};
constexpr ItemKey item_keys[] = {
    {Action::item_1, HorrorItemType::rescue_kit, HorrorItemType::blood_sucking},
    {Action::item_2, HorrorItemType::silver_bullet, HorrorItemType::shout_of_anger},
    {Action::item_3, HorrorItemType::blind_cleanse, HorrorItemType::undead_speed_up},
};

// The keys of the undead skill slots, in slot order.
constexpr Action skill_keys_by_slot[undead_skill_slots] = {Action::weapon_2, Action::weapon_3, Action::weapon_4,
                                                           Action::reload, Action::zoom};

// The pointer leads into the state's own list, so it must not be kept once a new state is applied.
// Null means that the soldier has no record.
const proto::ModeSoldier* record_of(const proto::ModeState& state, uint32_t soldier) {
    for (const proto::ModeSoldier& entry : state.soldiers) {
        if (entry.soldier == soldier) return &entry;
    }
    return nullptr;
}

}  // namespace

const proto::ModeSoldier* own_mode_record(const WorldState& world) {
    return record_of(world.mode.state, world.own_id);
}

bool is_undead(const WorldState& world) {
    // The test setting wins over the server's record.
    if (world.test.undead != Undead::none) return true;
    const proto::ModeSoldier* own = own_mode_record(world);
    return own && is_undead(own->role);
}

bool choosing_undead(const WorldState& world) {
    if (!horror_mode(world.room.mode) || world.mode.choice_sent) return false;
    const proto::ModeSoldier* own = own_mode_record(world);
    return own && (own->status & ModeStatus::choosing_class);
}

bool mans_cannon(const WorldState& world) {
    // A free cannon has value 0, so without the check an own id still at 0 would seem to man it.
    if (world.room.mode != GameMode::pirate || world.own_id == 0) return false;
    for (const proto::ModeObject& object : world.mode.state.objects) {
        if (object.kind == ModeObjectKind::cannon && object.value == world.own_id) return true;
    }
    return false;
}

void apply_mode_state(WorldState& world, const proto::ModeState& state, double now,
                      const std::map<std::string, std::shared_ptr<const qv::Model>>& models,
                      const std::function<void(WorldSoldier&)>& dress) {
    world.mode.state = state;
    world.mode.received_at = now;
    const bool horror = horror_mode(world.room.mode);
    for (auto& [id, soldier] : world.soldiers) {
        const proto::ModeSoldier* entry = record_of(state, id);
        if (entry && entry->kind != Undead::none) {
            const std::string key = undead_prefix + std::string(undead_kind(entry->kind).model);
            // The body changes only when the key differs; otherwise every state would clear the
            // clips and restart the animation.
            if (key != soldier.model_key) {
                soldier.model_key = key;
                const auto found = models.find(key);
                // An undead body that was not loaded leaves him undrawn rather than human.
                soldier.model = found == models.end() ? nullptr : found->second;
                // The clips belonged to the former body and do not carry over to the new one.
                soldier.clip.clear();
                soldier.clip2.clear();
            }
        } else if (soldier.model_key.empty() || soldier.model_key.starts_with(undead_prefix)) {
            if (dress) dress(soldier);
        }
        // In the horror modes the role decides the side: undead are Red and all others Blue,
        // including a soldier without a record. Spectators stay spectators.
        if (horror && soldier.side != Side::spectator)
            soldier.side = entry && is_undead(entry->role) ? Side::red : Side::blue;
        soldier.big_head = entry && entry->role == ModeRole::captain;
        soldier.escaped = entry && entry->role == ModeRole::escaped;
    }
    if (horror) {
        // Runs after the loop, since it copies the side just given to the own soldier.
        if (const WorldSoldier* own = world.find(world.own_id); own && own->side != Side::spectator)
            world.own.side = own->side;
    }
    const proto::ModeSoldier* own = record_of(state, world.own_id);
    // The server has stopped asking, so the mark is cleared and a later request can open the
    // choice again.
    if (!own || !(own->status & ModeStatus::choosing_class)) world.mode.choice_sent = false;
}

void ModeKeys::mode_keys(double) {
    // Keys count only in a live match with the mouse captured, not in a replay.
    if (!world_.ready || world_.replay || !world_.input.mouse_captured) return;
    if (horror_mode(world_.room.mode)) horror_keys();
    if (world_.room.mode == GameMode::pirate) cannon_keys();
}

void ModeKeys::horror_keys() {
    if (world_.own.own_alive) {
        const bool undead = is_undead(world_);
        for (const ItemKey& key : item_keys) {
            if (!input_.action_pressed(key.action)) continue;
            const HorrorItemType item = undead ? key.undead : key.human;
            // The stock is checked but not lowered here.
            if (horror_items_[static_cast<size_t>(item)] == 0) continue;
            hooks_.send(proto::encode_use_horror_item({item}), true);
        }
    }
    // The choice comes first and holds back the skills while it is open. It is outside the alive
    // check, so a dead soldier can choose too.
    if (choice_keys()) return;
    skill_keys();
}

// True while a choice is wanted, so that the skill keys stay quiet.
bool ModeKeys::choice_keys() {
    if (!choosing_undead(world_)) return false;
    // Cannot be null here, since choosing_undead has just found the same record.
    const proto::ModeSoldier* own = own_mode_record(world_);
    int& index = world_.mode.undead_choice;
    // Adding 3 modulo 4 steps left without going negative: 0 becomes 3, and 3 becomes 2.
    if (keys_.was_pressed(eng::key::left)) index = (index + 3) % 4;
    if (keys_.was_pressed(eng::key::right)) index = (index + 1) % 4;
    for (int digit = 0; digit < 4; ++digit) {
        if (keys_.was_pressed('1' + digit)) index = digit;
    }
    if (keys_.was_pressed(eng::key::down) || keys_.was_pressed(eng::key::enter)) {
        const Undead kind = undead_choices[static_cast<size_t>(std::clamp(index, 0, 3))];
        // A kind above the soldier's rank sends nothing, and the choice stays open.
        if (undead_kind(kind).level <= own->rank) choose_undead(kind);
    }
    return true;
}

void ModeKeys::skill_keys() {
    const proto::ModeSoldier* own = own_mode_record(world_);
    if (!world_.own.own_alive || !own || own->kind == Undead::none) return;
    const UndeadKind& kind = undead_kind(own->kind);
    for (size_t slot = 0; slot < undead_skill_slots; ++slot) {
        const Skill skill = kind.skills[slot];
        if (skill == Skill::none || !input_.action_pressed(skill_keys_by_slot[slot])) continue;
        // Cooldowns are held in slot order, like the skills and their keys.
        if (world_.mode.state.cooldowns[slot] > 0) continue;
        hooks_.send(proto::encode_undead_skill({skill, world_.camera.forward()}), true);
    }
}

void ModeKeys::choose_undead(Undead kind) {
    for (size_t i = 0; i < undead_choices.size(); ++i) {
        // A kind that is not among the choices sends nothing and leaves the choice open.
        if (undead_choices[i] != kind) continue;
        world_.mode.undead_choice = static_cast<int>(i);
        hooks_.send_undead_class(kind);
        world_.mode.choice_sent = true;
    }
}

void ModeKeys::cannon_keys() {
    if (!world_.own.own_alive) return;
    const proto::ModeObject* manned = nullptr;
    const proto::ModeObject* at_hand = nullptr;
    for (const proto::ModeObject& object : world_.mode.state.objects) {
        if (object.kind != ModeObjectKind::cannon) continue;
        if (object.value == world_.own_id && world_.own_id != 0) {
            // Takes the first free cannon within reach in list order, not the nearest.
            if (!manned) manned = &object;
        } else if (object.value == 0 && !at_hand &&
                   eng::length(object.position - world_.own.own_state.position) <= cannon_reach) {
            at_hand = &object;
        }
    }
    proto::CannonCommand command;
    if (manned) {
        command.cannon = manned->index;
        // Leaving goes before firing when both keys are pressed in the same frame.
        if (input_.action_pressed(Action::use)) {
            command.action = proto::CannonAction::leave;
        } else if (input_.action_pressed(Action::shoot) && manned->seconds_left <= 0) {
            command.action = proto::CannonAction::fire;
            command.aim = world_.camera.forward();
        } else {
            // Returning here keeps a command without an action from being sent.
            return;
        }
    } else if (at_hand && input_.action_pressed(Action::use)) {
        command.action = proto::CannonAction::man;
        command.cannon = at_hand->index;
    } else {
        return;
    }
    hooks_.send_cannon(command);
}

}  // namespace brn
