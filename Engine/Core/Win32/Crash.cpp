/*
 * Writes a crash report to the log when an exception goes unhandled, and describes the running
 * build. crash_handler_install sets crash_filter, which then runs on the failing thread: it logs
 * the exception, walks the stack from the saved registers and closes the log. Each frame is
 * resolved to module, function and source line as far as symbols allow. build_text reads the
 * program's own headers in memory and needs no crash.
 */
#include "Engine/Core/Crash.h"

#include <windows.h>

#include <dbghelp.h>

#include <cstring>
#include <span>

#include "Engine/Core/CrashReport.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Win32/CrashFilter.h"
#include "Engine/Core/Win32/SymbolFile.h"

namespace eng {
namespace {

constexpr ULONG max_symbol_length = 511;
constexpr ULONG report_stack_bytes = 64 * 1024;

// The fixed start of a CodeView debug record, laid out as it lies in the image. It is copied out
// before use, so the record's alignment there does not matter.
struct CodeViewRecord {
    char magic[4];
    GUID guid;
    DWORD age;
};

// The key under which a symbol store keeps the image's debug information.
std::string symbol_key(const BYTE* image, const IMAGE_NT_HEADERS& headers) {
    const IMAGE_DATA_DIRECTORY& directory = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG];
    // The image is loaded, so the directory's addresses count from its base and not from the start
    // of the file. An image without debug entries has size 0 here and gets an empty key.
    const std::span entries(reinterpret_cast<const IMAGE_DEBUG_DIRECTORY*>(image + directory.VirtualAddress),
                            directory.Size / sizeof(IMAGE_DEBUG_DIRECTORY));
    for (const IMAGE_DEBUG_DIRECTORY& entry : entries) {
        if (entry.Type != IMAGE_DEBUG_TYPE_CODEVIEW || entry.SizeOfData < sizeof(CodeViewRecord)) continue;
        CodeViewRecord record;
        std::memcpy(&record, image + entry.AddressOfRawData, sizeof record);
        if (std::memcmp(record.magic, "RSDS", sizeof record.magic) != 0) continue;
        const GUID& guid = record.guid;
        const BYTE* tail = guid.Data4;
        // The GUID fills 32 hex digits, padded with zeros; the age follows in hex without padding,
        // so age 1 makes a key of 33 characters.
        return stringf("%08lX%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X%lX", guid.Data1, guid.Data2, guid.Data3, tail[0],
                       tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7], record.age);
    }
    return {};
}

void log_frame_at(int index, DWORD64 address) {
    crash::Frame frame;
    frame.offset = address;

    HMODULE module = nullptr;
    char module_path[MAX_PATH] = "";
    // The reference count is left alone, so there is no module to free afterwards.
    const DWORD lookup = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (GetModuleHandleExA(lookup, reinterpret_cast<LPCSTR>(address), &module)) {
        GetModuleFileNameA(module, module_path, MAX_PATH);
        const char* separator = std::strrchr(module_path, '\\');
        frame.module = separator ? separator + 1 : module_path;
        // A module's handle is its base address. Loaded at 0x7FF600000000, address 0x7FF600001234
        // becomes 0x1234, which is the form function_in_file expects and which stays the same
        // wherever the module is loaded.
        frame.offset = address - reinterpret_cast<DWORD64>(module);
    }

    // SYMBOL_INFO already holds the first character of the name, so the extra bytes leave room for
    // the terminator.
    alignas(SYMBOL_INFO) char storage[sizeof(SYMBOL_INFO) + max_symbol_length] = {};
    auto* symbol = reinterpret_cast<SYMBOL_INFO*>(storage);
    symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol->MaxNameLen = max_symbol_length;
    char own_name[max_symbol_length + 1];
    if (module && crash::function_in_file(module_path, frame.offset, own_name, sizeof own_name)) {
        // MinGW writes no PDB, but keeps a symbol table in the program file.
        frame.symbol = own_name;
    } else if (SymFromAddr(GetCurrentProcess(), address, nullptr, symbol)) {
        frame.symbol = symbol->Name;
    }

    IMAGEHLP_LINE64 source{};
    source.SizeOfStruct = sizeof source;
    DWORD displacement = 0;
    if (SymGetLineFromAddr64(GetCurrentProcess(), address, &displacement, &source)) {
        frame.file = source.FileName;
        frame.line = source.LineNumber;
    }
    crash::log_frame(index, frame);
}

// The context is taken by value because StackWalk64 overwrites it at each step; the exception's
// own record stays as it was.
void log_stack(CONTEXT context) {
    // The options go before SymInitialize, which enumerates the loaded modules at once: with
    // deferred loads, a module's symbols are read only when a frame needs them.
    SymSetOptions(SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS | SYMOPT_LOAD_LINES);
    SymInitialize(GetCurrentProcess(), nullptr, TRUE);

    STACKFRAME64 frame{};
    frame.AddrPC = {context.Rip, 0, AddrModeFlat};
    frame.AddrFrame = {context.Rbp, 0, AddrModeFlat};
    frame.AddrStack = {context.Rsp, 0, AddrModeFlat};
    // The limit ends the walk after endless recursion or on a damaged stack. The first frame is
    // the failing instruction; later ones are return addresses, so their line may be the one after
    // the call.
    for (int index = 0; index < crash::max_frames; ++index) {
        const bool stepped = StackWalk64(IMAGE_FILE_MACHINE_AMD64, GetCurrentProcess(), GetCurrentThread(), &frame,
                                         &context, nullptr, SymFunctionTableAccess64, SymGetModuleBase64, nullptr);
        if (!stepped || frame.AddrPC.Offset == 0) break;
        log_frame_at(index, frame.AddrPC.Offset);
    }
}

}  // namespace

LONG WINAPI crash_filter(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    crash::log_exception(record.ExceptionCode, record.ExceptionAddress);
    // The system gives an access violation two parameters: the kind of access, 0 for a read, and
    // the address touched. The count is checked before either is read.
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters > 1) {
        crash::log_access(record.ExceptionInformation[0] != 0, reinterpret_cast<void*>(record.ExceptionInformation[1]));
    }
    log_stack(*exception->ContextRecord);
    log_close();
    return EXCEPTION_CONTINUE_SEARCH;
}

std::string build_text() {
    const auto* image = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto& dos_header = *reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto& headers = *reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos_header.e_lfanew);
    return crash::build_stamp(headers.FileHeader.TimeDateStamp, symbol_key(image, headers));
}

void crash_handler_install() {
    // So that the report has room after a stack overflow.
    ULONG reserve = report_stack_bytes;
    // The call writes the previous size back into its argument, hence the variable. The reserve
    // applies to the calling thread only, whereas the filter below serves the whole process.
    SetThreadStackGuarantee(&reserve);
    SetUnhandledExceptionFilter(crash_filter);
}

}  // namespace eng
