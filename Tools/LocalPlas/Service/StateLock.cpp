/*
 * One object holds one lock handle or none: take releases the old handle before it asks hold for a
 * new one, and the destructor releases the last.
 */
#include "Tools/LocalPlas/Service/StateLock.h"

#include "Engine/Core/Files.h"

namespace brn::localplas {

StateLock::~StateLock() {
    release();
}

bool StateLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    bool busy = false;
    const std::intptr_t handle = hold(folder / state_lock_file, busy, error);
    if (handle == no_handle) {
        // When busy, hold leaves the message to this caller.
        if (busy) {
            error = "another LocalPlas is running on the state folder " + eng::path_to_utf8(folder) +
                    "; stop it, or give this one another --state";
        }
        return false;
    }
    handle_ = handle;
    return true;
}

void StateLock::release() {
    if (handle_ == no_handle) return;
    let_go(handle_);
    handle_ = no_handle;
}

}  // namespace brn::localplas
