#include "Tests/Engine/Core/Crasher/ConsoleLock.h"

#include <windows.h>

#include <cstdio>

// The C library's own lock, as its fputs takes it. MinGW's static _lock_file numbers the library's locks its own way,
// which is not always the way of the library that the program runs on.
void crasher::lock_standard_output() {
    using LockFile = void(__cdecl*)(FILE*);
    const auto lock_file = reinterpret_cast<LockFile>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), "_lock_file")));
    if (lock_file) lock_file(stdout);
}
