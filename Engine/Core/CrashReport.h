// The lines of a crash report, which are the same on both systems. Private to this folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::crash {

constexpr int max_frames = 32;

struct Frame {
    const char* module = "?";
    std::uint64_t offset = 0;  // within the module, or the address itself when no module holds it
    const char* symbol = "?";
    const char* file = "";
    unsigned long line = 0;
};

// An empty identity reads "none".
std::string build_stamp(std::int64_t link_time, std::string_view identity);

void log_exception(unsigned long code, const void* address);
void log_access(bool writing, const void* address);
void log_frame(int index, const Frame& frame);

}  // namespace eng::crash
