// What a player chooses to carry and wear on this server: pack weapons in place of the service's, a pack character
// as his force, and pack parts. Choices are stored by code, since pack ids change with the manifest.
#pragma once

#include <cstdint>

#include "Common/Protocol/AccountMessages.h"
#include "Server/Accounts/Account.h"

namespace brns {

// A pack weapon or character that the account may not use leaves its choice as it was; any base id clears it.
// Recomputes the loadout in force.
void choose_loadout(Account& account, const brn::proto::LoadoutChoice& choice, uint64_t now);

// Puts a held pack part on, taking off the worn one of its force and slot, or takes it off when it is worn. False,
// and nothing changes, for anything else.
bool toggle_pack_part(Account& account, const brn::proto::EquipItem& equip);

}  // namespace brns
