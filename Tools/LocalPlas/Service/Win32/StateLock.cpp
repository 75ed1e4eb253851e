#include "Tools/LocalPlas/Service/StateLock.h"

#include <windows.h>

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

namespace brn::localplas {

// The file is opened without sharing, so a second service cannot open it while the first holds it.
std::intptr_t StateLock::hold(const std::filesystem::path& path, bool& busy, std::string& error) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        busy = why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION;
        if (!busy) {
            error = eng::stringf("the lock file %s cannot be opened (error %lu)", eng::path_to_utf8(path).c_str(),
                                 static_cast<unsigned long>(why));
        }
        return no_handle;
    }
    return reinterpret_cast<std::intptr_t>(file);
}

void StateLock::let_go(std::intptr_t handle) {
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

}  // namespace brn::localplas
