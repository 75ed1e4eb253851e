// The file is exactly the protected bytes, with nothing around them.
#include "Game/Session/SavedSignIn.h"

#include "Engine/Core/Files.h"
#include "Engine/Platform/ProtectedStorage.h"

namespace brn {
namespace {

// Seals the token with the platform's protected storage before writing it, and gives an empty
// string when it cannot be read back.
constexpr size_t max_file_bytes = 8192;

}  // namespace

bool save_token(const std::filesystem::path& path, const std::string& token) {
    if (token.empty()) {
        // With an error code passed in, remove reports through it instead of throwing; a file that
        // is already gone is no failure.
        std::error_code error;
        std::filesystem::remove(path, error);
        return true;
    }
    const std::optional<eng::Bytes> sealed = eng::protect_secret(token, "Brannoch sign-in");
    return sealed && eng::write_file_atomic(path, sealed->data(), sealed->size());
}

std::string read_saved_token(const std::filesystem::path& path) {
    const std::optional<eng::Bytes> sealed = eng::read_file(path);
    if (!sealed || sealed->empty() || sealed->size() > max_file_bytes) return {};
    return eng::unprotect_secret(*sealed).value_or("");
}

}  // namespace brn
