// The registry: one snapshot behind a lock, and for each thread the snapshot that it holds.
#include "Common/Rules/PackRegistry.h"

#include <mutex>

#include "Common/Rules/Tables.h"

namespace brn::pack {
namespace {

struct Registry {
    std::mutex mutex;
    // Starts as empty content and not as null, so readers may follow a Snapshot without a test.
    Snapshot content = std::make_shared<const Mounted>();
};

Registry& registry() {
    // Built on the first call, which the language makes safe when several threads arrive at once.
    static Registry instance;
    return instance;
}

// That of this thread's innermost Hold, or null.
thread_local const Snapshot* held = nullptr;

template <class Base, class Added>
std::vector<const Base*> base_then_added(std::span<const Base> base, const std::vector<Added>& added) {
    // These point into the two lists and own nothing: the built-in half stays good, while the
    // added half lasts only as long as its snapshot.
    std::vector<const Base*> all;
    all.reserve(base.size() + added.size());
    for (const Base& thing : base)
        all.push_back(&thing);
    for (const Added& thing : added)
        all.push_back(&thing);
    return all;
}

template <class Thing>
const Thing* find_by_id(const std::vector<Thing>& things, size_t id, size_t first_id) {
    // Without this the unsigned subtraction below would wrap to a huge place.
    if (id < first_id) return nullptr;
    // A manifest numbers its things in order, so the search is hardly ever needed.
    const size_t place = id - first_id;
    // With a first id of 100, id 103 is tried at place 3. The id is still compared, because the
    // numbering may have gaps; then the search below decides.
    if (place < things.size() && things[place].id == id) return &things[place];
    return find_row(things, [id](const Thing& thing) { return thing.id == id; });
}

template <class Thing>
const Thing* find_by_code(const std::vector<Thing>& things, std::string_view code) {
    return find_row(things, [code](const Thing& thing) { return thing.code == code; });
}

}  // namespace

Snapshot mount(Mounted content) {
    // Built before the lock is taken, so other threads wait only for the pointer to be swapped.
    Snapshot snapshot = std::make_shared<const Mounted>(std::move(content));
    const std::lock_guard lock(registry().mutex);
    registry().content = snapshot;
    return snapshot;
}

void unmount_all() {
    mount({});
}

Snapshot mounted() {
    // A thread with a Hold reads its own snapshot and needs no lock. That also means it does not
    // see a later `mount`.
    if (held) return *held;
    const std::lock_guard lock(registry().mutex);
    return registry().content;
}

bool nothing_mounted() {
    // One snapshot serves all four tests, so a mount in between cannot mix old and new. The
    // manifest's name does not count as content.
    const Snapshot content = mounted();
    return content->weapons.empty() && content->characters.empty() && content->parts.empty() && content->maps.empty();
}

// The order of the members matters: `content_` is filled before its address goes into `held`, and
// `outer_` keeps the address that was there. Copying is deleted, so that address stays true.
Hold::Hold(Snapshot content) : content_(std::move(content)), outer_(std::exchange(held, &content_)) {}

Hold::~Hold() {
    // Holds must end on the thread that made them, the innermost first; otherwise `held` would
    // point to one that is gone. The body runs before `content_` is released.
    held = outer_;
}

const WeaponDef* find_weapon(uint16_t id) {
    // The snapshot used here is let go when the line ends. The record outlives it only through the
    // registry or the caller's Hold.
    return find_by_id(mounted()->weapons, id, first_pack_weapon);
}

const PackCharacter* find_character(uint8_t id) {
    return find_by_id(mounted()->characters, id, first_pack_force);
}

const PackPart* find_part(uint16_t id) {
    return find_by_id(mounted()->parts, id, first_pack_part);
}

const PackMap* find_map(std::string_view name) {
    return find_row(mounted()->maps, [name](const PackMap& map) { return eng::equal_nocase(map.id, name); });
}

const WeaponDef* find_weapon_by_name(std::string_view code) {
    return find_by_code(mounted()->weapons, code);
}

const PackCharacter* find_character_by_name(std::string_view code) {
    return find_by_code(mounted()->characters, code);
}

const PackPart* find_part_by_name(std::string_view code) {
    return find_by_code(mounted()->parts, code);
}

std::vector<const WeaponDef*> all_weapons() {
    return base_then_added(base_weapons(), mounted()->weapons);
}

std::vector<const ForceDef*> all_characters() {
    return base_then_added(base_forces(), mounted()->characters);
}

std::vector<const PartDef*> all_parts() {
    return base_then_added(base_parts(), mounted()->parts);
}

}  // namespace brn::pack
