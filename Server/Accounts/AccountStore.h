// The accounts this server has loaded: one for every connected player, made from the account service's profile.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Engine/Core/Json.h"
#include "Server/Accounts/Account.h"

namespace brns {

class AccountStore {
public:
    Account* find(uint64_t id);

    // Finds or makes the account of the profile's "id" and merges what the account service owns into it; what only
    // this server knows stays as it was. Null for a profile without an id.
    Account* apply_profile(const eng::json::Value& profile);

    // Drops the account from memory.
    void unload(uint64_t id);

    // The account that registered this server; 0 until the heartbeat answer names it.
    uint64_t owner() const { return owner_; }
    void set_owner(uint64_t owner) { owner_ = owner; }
    uint8_t server_role_of(uint64_t id) const;

    size_t size() const { return accounts_.size(); }

private:
    std::map<uint64_t, std::unique_ptr<Account>> accounts_;
    uint64_t owner_ = 0;
};

}  // namespace brns
