// The names of roles, platforms and report reasons.
#include "Common/Rules/Roles.h"

#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Turns role, platform and report reason values into words for display. Each table's rows must
// keep the order of its enum, since the value picks the row.
constexpr const char* global_roles[] = {"Player", "Brannoch Moderator", "Brannoch Game Master", "Brannoch Admin"};
constexpr const char* server_roles[] = {"Player", "Moderator", "Game Master", "Server Admin", "Owner"};
constexpr const char* platforms[] = {"Windows", "Android", "macOS", "Linux"};
constexpr const char* report_reasons[] = {"Cheating",         "Abusive chat",   "Team killing / griefing",
                                          "Leaving / idling", "Offensive name", "Other"};

}  // namespace

const char* global_role_name(GlobalRole role) {
    // An unknown role reads as "Player", so a bad value is not shown as staff.
    return row_or_first(global_roles, role);
}

const char* server_role_name(ServerRole role) {
    return row_or_first(server_roles, role);
}

const char* platform_name(Platform platform) {
    return row_or(platforms, platform, "?");
}

const char* report_reason_name(ReportReason reason) {
    // "Other" must stay the last row, as unknown reasons fall back to it.
    return row_or_last(report_reasons, reason);
}

}  // namespace brn
