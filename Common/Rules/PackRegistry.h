// What the mounted content packs add to the game. There is one registry for the process, since the catalogs
// (`weapon_def`, `force_def`, `part_def`) look into it.
//
// The content is an immutable snapshot that the main thread replaces whole, at any time. So:
//   - On the main thread, a pointer to a pack's record is good until the next `mount` or `unmount_all`.
//   - Every other thread keeps a `Hold` for as long as it looks records up and uses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"

namespace brn::pack {

struct PackCharacter : ForceDef {
    std::string pack;
    std::string code;  // "x:<pack>:<name>"
};

// Its price is its one offer, for good.
struct PackPart : PartDef {
    std::string pack;
};

struct PackMap {
    std::string id;  // "x-<pack>-<name>", the name by which rooms know it
    std::string pack;
    std::string title;
    std::string folder;  // in the area library
    bool night = false;
};

struct Mounted {
    std::vector<WeaponDef> weapons;
    std::vector<PackCharacter> characters;
    std::vector<PackPart> parts;
    std::vector<PackMap> maps;
    std::string manifest;  // the name of the manifest that they came from
};

// Never null.
using Snapshot = std::shared_ptr<const Mounted>;

// Replaces the registry's content, and gives the new snapshot.
Snapshot mount(Mounted content);
void unmount_all();

// The content as this thread sees it.
Snapshot mounted();
bool nothing_mounted();

// While it lives, every lookup on this thread sees one snapshot, whose records stay alive whatever is mounted
// meanwhile. Holds may nest. A hosted server holds the snapshot of its own packs, and so keeps them when the player
// joins another.
class Hold {
public:
    Hold() : Hold(mounted()) {}
    explicit Hold(Snapshot content);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    Snapshot content_;
    const Snapshot* outer_;
};

// Each gives the first match, or null.
const WeaponDef* find_weapon(uint16_t id);
const PackCharacter* find_character(uint8_t id);
const PackPart* find_part(uint16_t id);
const PackMap* find_map(std::string_view name);  // ignoring case

// By code, byte for byte: how accounts and shop.cfg keep pack things, whose ids change with the manifest.
const WeaponDef* find_weapon_by_name(std::string_view code);
const PackCharacter* find_character_by_name(std::string_view code);
const PackPart* find_part_by_name(std::string_view code);

// The built-in things, then the mounted ones.
std::vector<const WeaponDef*> all_weapons();
std::vector<const ForceDef*> all_characters();
std::vector<const PartDef*> all_parts();

}  // namespace brn::pack
