#include "Tools/LocalPlas/Service/StateLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Engine/Core/Files.h"

namespace brn::localplas {

// flock holds for the open file, so a second open in this same process is refused too, as another process would be.
std::intptr_t StateLock::hold(const std::filesystem::path& path, bool& busy, std::string& error) {
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        error = "the lock file " + eng::path_to_utf8(path) + " cannot be opened: " + std::strerror(errno);
        return no_handle;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(file);
        busy = why == EWOULDBLOCK;
        if (!busy) error = "the lock file " + eng::path_to_utf8(path) + " cannot be locked: " + std::strerror(why);
        return no_handle;
    }
    return file;
}

void StateLock::let_go(std::intptr_t handle) {
    close(static_cast<int>(handle));
}

}  // namespace brn::localplas
