#include "Engine/Core/CrashReport.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Crash.h"
#include "Engine/Core/Log.h"

namespace eng::crash {

std::string build_stamp(std::int64_t link_time, std::string_view identity) {
    const std::tm fields = utc_time(link_time);
    char time[32] = "";
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M UTC", &fields);
    return std::string(time).append(", pdb ").append(identity.empty() ? "none" : identity);
}

void log_exception(unsigned long code, const void* address) {
    log_enter_crash();
    log_print(LogLevel::error, "CRASH: exception 0x%08lx at %p (build %s)", code, address, build_text().c_str());
}

void log_access(bool writing, const void* address) {
    log_print(LogLevel::error, "  %s address %p", writing ? "writing" : "reading", address);
}

void log_frame(int index, const Frame& frame) {
    const auto offset = static_cast<unsigned long long>(frame.offset);
    if (*frame.file) {
        log_print(LogLevel::error, "  #%02d %s+0x%llx  %s  %s:%lu", index, frame.module, offset, frame.symbol,
                  frame.file, frame.line);
    } else {
        log_print(LogLevel::error, "  #%02d %s+0x%llx  %s", index, frame.module, offset, frame.symbol);
    }
}

}  // namespace eng::crash
