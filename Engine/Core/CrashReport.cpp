/*
 * Turns the facts of a crash into log lines. log_exception comes first, as it alone calls
 * log_enter_crash before printing; log_access and log_frame then add their indented lines.
 */
#include "Engine/Core/CrashReport.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Crash.h"
#include "Engine/Core/Log.h"

namespace eng::crash {

std::string build_stamp(std::int64_t link_time, std::string_view identity) {
    const std::tm fields = utc_time(link_time);
    char time[32] = "";
    // The text takes 20 characters for a four-digit year, so it fits with its terminator.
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

// Without a source file the line ends in ":0", which says that the symbols were not found.
void log_frame(int index, const Frame& frame) {
    // %llx needs exactly this type, which std::uint64_t is not on every system.
    const auto offset = static_cast<unsigned long long>(frame.offset);
    // file must not be null; an empty string stands for an unknown source.
    const bool has_source = *frame.file != '\0';
    log_print(LogLevel::error, "  #%02d %s+0x%llx  %s%s%s:%lu", index, frame.module, offset, frame.symbol,
              has_source ? "  " : "", frame.file, has_source ? frame.line : 0);
}

}  // namespace eng::crash
