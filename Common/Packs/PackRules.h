// The rules on what packs may add. A server checks them before it offers its packs, and every client does again.
#pragma once

#include <set>

#include "Common/Packs/BaseIndex.h"
#include "Common/Packs/Pack.h"
#include "Engine/Core/Json.h"

namespace brn::pack {

constexpr const char* set_too_large = "the packs come to more than 50 MB together (DL-6)";

bool valid_item_name(std::string_view name);

// `taken_names` is shared by the packs of one set.
bool check_pack_rules(const Pack& pack, const eng::json::Value& definitions, const NameLookup& lookup,
                      std::set<std::string>& taken_names, std::string* error);

bool check_pack_set(std::span<const Pack> packs, const NameLookup& lookup, std::string* error = nullptr);

}  // namespace brn::pack
