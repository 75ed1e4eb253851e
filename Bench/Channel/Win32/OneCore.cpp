/*
 * Ties the whole process, threads already running included, to the processor the caller is on.
 */
#include "Bench/Channel/OneCore.h"

#include <windows.h>

namespace bench {

bool stay_on_one_core() {
    const DWORD core = GetCurrentProcessorNumber();
    return SetProcessAffinityMask(GetCurrentProcess(), DWORD_PTR{1} << core) != 0;
}

}  // namespace bench
