/*
 * Renames an unreadable file out of the way and remembers success in the SetAside, so that a later
 * call does not rename the good file written since.
 */
#include "Server/Base/KeptAside.h"

#include <system_error>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace brns {

bool keep_unreadable_file(const std::filesystem::path& path, const char* what) {
    std::filesystem::path kept = path;
    // Appends to the name itself: `12.cfg` becomes `12.cfg.bad`.
    kept += ".bad";
    std::error_code error;
    std::filesystem::rename(path, kept, error);
    if (!error) return true;
    eng::log_print(eng::LogLevel::error, "%s: %s could not be renamed to keep it (%s); it is not written over", what,
                   eng::path_to_utf8(path).c_str(), error.message().c_str());
    return false;
}

bool set_aside_once(SetAside& state, const std::filesystem::path& path, const char* what) {
    if (state.done) return true;
    // A failure leaves done unset, so the next call tries again.
    if (!keep_unreadable_file(path, what)) return false;
    state.done = true;
    return true;
}

}  // namespace brns
