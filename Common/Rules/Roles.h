// Who a player is to the staff: his roles, his platform, and why he may be reported.
#pragma once

#include <cstdint>

namespace brn {

// Given by the account service, and good on every server.
enum class GlobalRole : uint8_t { player, moderator, game_master, admin };
const char* global_role_name(GlobalRole role);

// Given by one server's own staff.
enum class ServerRole : uint8_t { player, moderator, game_master, admin, owner };
const char* server_role_name(ServerRole role);

enum class Platform : uint8_t { windows, android, macos, gnu_linux };
const char* platform_name(Platform platform);

enum class ReportReason : uint8_t { cheating, abusive_chat, team_killing, leaving, offensive_name, other };
constexpr int report_reason_count = 6;
const char* report_reason_name(ReportReason reason);

}  // namespace brn
