// Passwords are kept as salted scrypt digests, and tokens and approvals only as their SHA-256.
#pragma once

#include <string>
#include <string_view>

namespace brn::localplas {

// "scrypt$N$p$salt hex$digest hex", or "" when the system gives no random bytes.
std::string hash_password(std::string_view password);
bool check_password(std::string_view password, std::string_view stored);

// Random text of so many bytes, in lower-case hex.
std::string random_token(std::size_t bytes);
// What is stored in place of a token.
std::string token_digest(std::string_view token);

}  // namespace brn::localplas
