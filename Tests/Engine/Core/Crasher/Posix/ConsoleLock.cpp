/*
 * Takes the C library's lock on standard output for the calling thread and returns still holding
 * it, so other threads' stdio calls on it wait.
 */
#include "Tests/Engine/Core/Crasher/ConsoleLock.h"

#include <cstdio>

void crasher::lock_standard_output() {
    flockfile(stdout);
}
