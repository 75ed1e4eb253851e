// A player's dealings with the account service over HTTP, as the game's sign-in makes them, one request at a time.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Json.h"

namespace brn::scripted {

struct Credentials {
    std::string username;  // 3 to 16 letters, digits or underscores
    std::string password;  // 8 characters at least
    std::string code_name;
};

struct Session {
    std::string token;
    uint64_t account = 0;
};

// Signs in, first making the account and choosing its code name when there is none. False with a sentence otherwise.
bool sign_in(const std::string& plas_url, const Credentials& credentials, Session& session, std::string& error);

// A ticket for one join of that server; empty with a sentence when the service refuses one.
std::string take_ticket(const std::string& plas_url, const Session& session, uint64_t server_id, std::string& error);

// The service's approval of a sale on that server, as the shop asks before it buys: `details` says what and for how
// long. Empty with a sentence when the service refuses.
std::string approve_sale(const std::string& plas_url, const Session& session, uint64_t server_id,
                         eng::json::Value details, std::string& error);

// Buys that many capsule coins for SP, as the shop's coin page does. False with a sentence when the service refuses.
bool buy_coins(const std::string& plas_url, const Session& session, uint32_t count, std::string& error);

}  // namespace brn::scripted
