// Holds the standard output's own lock, so that whoever writes to it next waits.
#pragma once

namespace crasher {

void lock_standard_output();

}  // namespace crasher
