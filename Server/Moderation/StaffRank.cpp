/*
 * Tells staff from ordinary soldiers and settles by role and rank whether one account may act on
 * another, writing `why` only on refusal.
 */
#include "Server/Moderation/StaffRank.h"

#include "Common/Rules/Roles.h"
#include "Engine/Core/Text.h"

namespace brns {

bool is_staff(const Account& account) {
    return account.has_server_role() || account.has_global_role();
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
    // Past this point a target with a global role is already known to be outranked, so an actor
    // with one passes whatever his server rank. Equal ranks refuse: rank 2 may act on rank 1 but
    // not on another 2.
    if (target.staff_rank() < actor.staff_rank() || actor.has_global_role()) return true;
    why = eng::stringf("%s is a %s here: they outrank you or share your rank.", target.code_name.c_str(),
                       brn::server_role_name(static_cast<brn::ServerRole>(target.staff_rank())));
    return false;
}

}  // namespace brns
