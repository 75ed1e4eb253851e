// A file of the server's that exists but could not be read is never written over as it stands.
#pragma once

#include <atomic>
#include <filesystem>

namespace brns {

// Renames the file at `path` by adding ".bad", so that what a Game Master or an operator wrote stays to be looked at.
// False, with an error logged under `what` ("Games", "Accounts"...), when it cannot be renamed: then the caller must
// not write there.
bool keep_unreadable_file(const std::filesystem::path& path, const char* what);

// An unreadable file that the writer's thread sets aside before the first of the writes handed to it that reaches it;
// the writes behind that one find it done. Only the writer's thread sets it; the tick reads it once a write's outcome
// is back.
struct SetAside {
    std::atomic<bool> done = false;
};
// On the writer's thread: keep_unreadable_file, unless that is done; false when it failed.
bool set_aside_once(SetAside& state, const std::filesystem::path& path, const char* what);

}  // namespace brns
