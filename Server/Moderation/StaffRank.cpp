#include "Server/Moderation/StaffRank.h"

#include <algorithm>

#include "Common/Rules/Roles.h"
#include "Engine/Core/Text.h"

namespace brns {
namespace {

constexpr uint8_t moderator = 1;
constexpr uint8_t game_master = 2;
constexpr uint8_t server_admin = 3;

}  // namespace

uint8_t staff_rank(const Account& account) {
    if (account.global_role >= game_master) return std::max(account.server_role, server_admin);
    if (account.global_role == moderator) return std::max(account.server_role, moderator);
    return account.server_role;
}

bool is_staff(const Account& account) {
    return account.has_server_role() || account.has_global_role();
}

bool is_game_master(const Account& account) {
    return account.server_role >= game_master || account.global_role >= game_master;
}

bool is_server_admin(const Account& account) {
    return account.server_role >= server_admin || account.global_role >= game_master;
}

bool may_act_on(const Account& actor, const Account& target, std::string& why) {
    if (target.id == actor.id) {
        why = "You cannot use that on your own account.";
        return false;
    }
    if (target.has_global_role()) {
        if (!actor.has_global_role()) {
            why = target.code_name + " is Brannoch Staff: nobody on a server acts on them.";
            return false;
        }
        if (actor.global_role <= target.global_role) {
            why = target.code_name + " is Brannoch Staff of your tier or above.";
            return false;
        }
    }
    if (staff_rank(target) < staff_rank(actor) || actor.has_global_role()) return true;
    why = eng::stringf("%s is a %s here: they outrank you or share your rank.", target.code_name.c_str(),
                       brn::server_role_name(static_cast<brn::ServerRole>(staff_rank(target))));
    return false;
}

}  // namespace brns
