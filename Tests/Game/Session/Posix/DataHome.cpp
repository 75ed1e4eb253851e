// Keeps the key of protected storage, which Linux makes on first use, out of the real user's data folder.
#include <cstdlib>

#include "Tests/Support/TempFolder.h"

namespace {

const test::TempFolder data_home;
[[maybe_unused]] const int data_home_set = setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);

}  // namespace
