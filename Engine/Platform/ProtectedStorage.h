// Turns a small secret into bytes that are safe to keep in a file, because only this user can turn them back.
//
// Windows does it with DPAPI. Linux encrypts with AES-256-GCM under a random key, which is made on first use in
// program_data_folder(), apart from what it protects, and which only the user can read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Nothing when the secret cannot be protected. `description` says what it is, to someone who inspects the bytes.
std::optional<std::vector<uint8_t>> protect_secret(std::string_view secret, std::string_view description);

// Nothing when the bytes are damaged or another user's.
std::optional<std::string> unprotect_secret(std::span<const uint8_t> protected_bytes);

}  // namespace eng
