#include "Tools/LocalPlas/Service/StateLock.h"

#include <windows.h>

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

namespace brn::localplas {

StateLock::~StateLock() {
    release();
}

// The file is opened without sharing, so a second service cannot open it while the first holds it.
bool StateLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    const std::filesystem::path path = folder / state_lock_file;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        error = why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION
                    ? "another LocalPlas is running on the state folder " + eng::path_to_utf8(folder) +
                          "; stop it, or give this one another --state"
                    : eng::stringf("the lock file %s cannot be opened (error %lu)", eng::path_to_utf8(path).c_str(),
                                   static_cast<unsigned long>(why));
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return true;
}

void StateLock::release() {
    if (handle_ == -1) return;
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

}  // namespace brn::localplas
