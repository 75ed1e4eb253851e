// The compiler recurses deeply on a large shader, so it runs on a thread with a stack to match.
#include "Engine/Gfx/Dxgi/HlslCompiler.h"

#include <d3dcompiler.h>

#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Gfx/Dxgi/Com.h"

namespace eng {
namespace {

// Compiles one shader entry point to Shader Model 5.0 bytecode when the cache does not have it
// yet. The request and its outcome share one Compilation record, which goes to a thread with a 64
// MB stack and is read once that thread has ended. Only successes enter the cache, so a failed
// entry point is compiled again at the next request.
constexpr SIZE_T compiler_stack_bytes = SIZE_T{64} << 20;

// Lives on the stack of compile(), so the thread must have finished before that returns.
struct Compilation {
    const char* text;
    const char* entry;
    const char* profile;
    HRESULT result = E_FAIL;
    ComPtr<ID3DBlob> code;
    ComPtr<ID3DBlob> messages;
};

DWORD WINAPI run_compiler(void* argument) {
    Compilation& job = *static_cast<Compilation*>(argument);
    // The entry name doubles as the source name, which the compiler puts in its messages. There is
    // no include handler, so the text must be complete in itself.
    job.result = D3DCompile(job.text, std::strlen(job.text), job.entry, nullptr, nullptr, job.entry, job.profile,
                            D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &job.code, &job.messages);
    return 0;
}

void run_on_large_stack(Compilation& job) {
    // With this flag the 64 MB are only reserved address space; without it they would be the size
    // committed at the start.
    const HANDLE thread =
        CreateThread(nullptr, compiler_stack_bytes, run_compiler, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // If no thread can be made, the caller's own stack has to do.
    if (!thread) {
        run_compiler(&job);
        return;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

std::string failure_text(ID3DBlob* messages) {
    if (!messages) return "D3DCompile failed";
    const auto* text = static_cast<const char*>(messages->GetBufferPointer());
    // Stops at the terminator or at the end of the blob, whichever comes first.
    return {text, strnlen(text, messages->GetBufferSize())};
}

}  // namespace

const Bytecode* HlslCompiler::compile(const ShaderSet& set, const char* entry, ShaderStage stage, std::string* error) {
    // The text is compared by address, so it must stay in place and unchanged while the compiler
    // lives.
    const auto key = std::tuple(set.hlsl, std::string(entry), stage);
    if (const auto cached = cache_.find(key); cached != cache_.end()) return &cached->second;

    Compilation job{set.hlsl, entry, stage == ShaderStage::vertex ? "vs_5_0" : "ps_5_0"};
    run_on_large_stack(job);
    if (FAILED(job.result) || !job.code) {
        const std::string message = failure_text(job.messages.Get());
        log_print(LogLevel::error, "Shader %s %s: %s", set.name, entry, message.c_str());
        if (error) *error = message;
        return nullptr;
    }
    const auto* code = static_cast<const uint8_t*>(job.code->GetBufferPointer());
    // A map never moves its entries, so pointers handed out earlier survive later additions.
    return &(cache_[key] = Bytecode(code, code + job.code->GetBufferSize()));
}

}  // namespace eng
