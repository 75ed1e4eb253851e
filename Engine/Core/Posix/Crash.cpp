// The signal's number stands for the exception code, and the linker's build id for the debug file's identity.
#include "Engine/Core/Crash.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "Engine/Core/CrashReport.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Posix/CrashFilter.h"
#include "Engine/Core/Posix/LineTable.h"
#include "Engine/Core/Posix/SymbolFile.h"
#include "Engine/Core/Text.h"

namespace eng {
namespace {

constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int handler_frames = 8;  // at most this many frames of the handler itself lie above the fault
constexpr greg_t page_fault_was_write = 2;

// So that the report has room after a stack overflow.
char handler_stack[128 * 1024];

// Called for the program itself first, and stops there.
int find_build_id(dl_phdr_info* module, std::size_t, void* result) {
    const auto padded = [](std::size_t size) { return (size + 3) & ~std::size_t{3}; };
    for (const ElfW(Phdr) & segment : std::span(module->dlpi_phdr, module->dlpi_phnum)) {
        if (segment.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const std::uint8_t*>(module->dlpi_addr + segment.p_vaddr);
        for (const std::uint8_t* end = at + segment.p_memsz; at + sizeof(ElfW(Nhdr)) <= end;) {
            const auto& note = *reinterpret_cast<const ElfW(Nhdr)*>(at);
            const std::uint8_t* content = at + sizeof note + padded(note.n_namesz);
            if (note.n_type == NT_GNU_BUILD_ID) {
                *static_cast<std::string*>(result) = upper_ascii(to_hex({content, note.n_descsz}));
            }
            at = content + padded(note.n_descsz);
        }
    }
    return 1;
}

void log_frame_at(int index, void* address) {
    char name[512];
    char source[512];
    crash::Frame frame;
    frame.offset = reinterpret_cast<std::uint64_t>(address);
    Dl_info found{};
    if (dladdr(address, &found) && found.dli_fname) {
        const char* separator = std::strrchr(found.dli_fname, '/');
        frame.module = separator ? separator + 1 : found.dli_fname;
        const auto base = reinterpret_cast<std::uint64_t>(found.dli_fbase);
        frame.offset -= base;
        if (found.dli_sname) {
            frame.symbol = found.dli_sname;
        } else if (crash::function_in_file(found.dli_fname, frame.offset, frame.offset + base, name, sizeof name)) {
            // A function private to its file is in the symbol table only.
            frame.symbol = name;
        }
        // Above the fault the addresses are those that calls return to, which may start the next line.
        const std::uint64_t call = index > 0 ? frame.offset - 1 : frame.offset;
        if (crash::source_line_in_file(found.dli_fname, call, call + base, source, sizeof source, frame.line)) {
            frame.file = source;
        }
    }
    crash::log_frame(index, frame);
}

void log_stack(void* fault) {
    void* frames[handler_frames + crash::max_frames];
    void** const end = frames + backtrace(frames, std::size(frames));
    void** first = std::find(frames, end, fault);
    if (first == end) first = frames;
    for (int index = 0; index < crash::max_frames && first + index < end; ++index) {
        log_frame_at(index, first[index]);
    }
}

}  // namespace

void crash_filter(int signal, siginfo_t* info, void* context) {
    const greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    void* const fault = reinterpret_cast<void*>(registers[REG_RIP]);
    crash::log_exception(static_cast<unsigned long>(signal), fault);
    // A signal that another program sent (kill, or raise) carries its sender, not an address that was touched.
    if (info->si_code <= 0) {
        log_print(LogLevel::error, "  sent by process %d", static_cast<int>(info->si_pid));
    } else if (signal == SIGSEGV) {
        crash::log_access(registers[REG_ERR] & page_fault_was_write, info->si_addr);
    }
    log_stack(fault);
    log_close();
    raise(signal);
}

// An ELF file has no link time; the file's own time is the nearest thing.
std::string build_text() {
    struct stat program {};
    stat("/proc/self/exe", &program);
    std::string build_id;
    dl_iterate_phdr(find_build_id, &build_id);
    return crash::build_stamp(program.st_mtime, build_id);
}

void crash_handler_install() {
    // The first call loads the unwinder, which must not happen inside the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);

    stack_t stack{};
    stack.ss_sp = handler_stack;
    stack.ss_size = sizeof handler_stack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = crash_filter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (const int signal : fatal_signals) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace eng
