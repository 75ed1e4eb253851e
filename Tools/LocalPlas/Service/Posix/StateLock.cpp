#include "Tools/LocalPlas/Service/StateLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Engine/Core/Files.h"

namespace brn::localplas {

StateLock::~StateLock() {
    release();
}

// flock holds for the open file, so a second open in this same process is refused too, as another process would be.
bool StateLock::take(const std::filesystem::path& folder, std::string& error) {
    release();
    const std::filesystem::path path = folder / state_lock_file;
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        error = "the lock file " + eng::path_to_utf8(path) + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(file);
        error = why == EWOULDBLOCK
                    ? "another LocalPlas is running on the state folder " + eng::path_to_utf8(folder) +
                          "; stop it, or give this one another --state"
                    : "the lock file " + eng::path_to_utf8(path) + " cannot be locked: " + std::strerror(why);
        return false;
    }
    handle_ = file;
    return true;
}

void StateLock::release() {
    if (handle_ < 0) return;
    close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace brn::localplas
