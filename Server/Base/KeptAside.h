// A file of the server's that exists but could not be read is never written over as it stands.
#pragma once

#include <filesystem>

namespace brns {

// Renames the file at `path` by adding ".bad", so that what a Game Master or an operator wrote stays to be looked at.
// False, with an error logged under `what` ("Games", "Accounts"...), when it cannot be renamed: then the caller must
// not write there.
bool keep_unreadable_file(const std::filesystem::path& path, const char* what);

}  // namespace brns
