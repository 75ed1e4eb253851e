// A clan's mark as the account service carries it: {"background", "frame", "symbol", "emblem"}.
#pragma once

#include "Common/Rules/ClanMark.h"
#include "Engine/Core/Json.h"

namespace brn {

eng::json::Value clan_mark_to_json(const ClanMark& mark);

// Takes any value and gives a normalised mark.
ClanMark clan_mark_from_json(const eng::json::Value& value);

}  // namespace brn
