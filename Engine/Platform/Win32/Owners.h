// Owners of what COM hands out, and the look-up of functions that not every Windows has.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <memory>

namespace eng {

struct TaskMemoryFreer {
    void operator()(void* memory) const { CoTaskMemFree(memory); }
};
template <class T>
using TaskMemory = std::unique_ptr<T, TaskMemoryFreer>;

// COM on the calling thread for as long as this lives.
class ComScope {
public:
    explicit ComScope(DWORD model) : initialised_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

// A function of one of the system's libraries, which then stays loaded; null when either is missing.
template <class Function>
Function* system_function(const wchar_t* library, const char* name) {
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace eng
