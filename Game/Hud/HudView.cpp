/*
 * Turns an action's bound key into its name; code 0 means no key is bound.
 */
#include "Game/Hud/HudView.h"

#include "Engine/Platform/KeyCodes.h"

namespace brn {

std::string bound_key_name(const Settings& settings, Action action, const char* unbound) {
    const int code = settings.keys[index_of(action)];
    return code == 0 ? unbound : eng::key_name(code);
}

}  // namespace brn
