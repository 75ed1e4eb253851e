// The options of a server's members in a fuzz program: no account service, no socket of its own, and with empty paths
// nothing is kept on disk.
#pragma once

#include "Server/Base/ServerOptions.h"

namespace fuzz {

inline brns::ServerOptions quiet_options() {
    brns::ServerOptions options;
    options.needs_identity = false;
    options.plas_url.clear();
    options.local_only = true;
    options.port = 0;
    options.accounts_dir.clear();
    options.staff_file.clear();
    options.channels_file.clear();
    options.recordings_dir.clear();
    return options;
}

}  // namespace fuzz
