// Protected secrets on Windows: exactly what DPAPI makes of them, bound to the current user.
#include "Engine/Platform/ProtectedStorage.h"

#include <windows.h>

#include <wincrypt.h>

#include "Engine/Core/Bytes.h"
#include "Engine/Core/Text.h"

namespace eng {
namespace {

DATA_BLOB input_blob(ByteSpan bytes) {
    return {static_cast<DWORD>(bytes.size()), const_cast<BYTE*>(bytes.data())};
}

// What DPAPI hands back; wiped before it is freed.
struct OutputBlob : DATA_BLOB {
    OutputBlob() : DATA_BLOB{} {}
    ~OutputBlob() {
        SecureZeroMemory(pbData, cbData);
        LocalFree(pbData);
    }
};

}  // namespace

std::optional<Bytes> protect_secret(std::string_view secret, std::string_view description) {
    DATA_BLOB input = input_blob(bytes_of(secret));
    OutputBlob output;
    if (!CryptProtectData(&input, utf8_to_wide(description).c_str(), nullptr, nullptr, nullptr,
                          CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        return std::nullopt;
    }
    return Bytes(output.pbData, output.pbData + output.cbData);
}

std::optional<std::string> unprotect_secret(ByteSpan protected_bytes) {
    DATA_BLOB input = input_blob(protected_bytes);
    OutputBlob output;
    if (!CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        return std::nullopt;
    }
    return std::string(text_of({output.pbData, output.cbData}));
}

}  // namespace eng
