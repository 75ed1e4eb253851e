// Compresses and decompresses whole blocks through cabinet.dll.
#include "Engine/Platform/Win32/Lzms.h"

#include <memory>

#include "Engine/Platform/SystemServices.h"
#include "Engine/Platform/Win32/Owners.h"

namespace eng::os {
namespace {

// Wraps the create, run and close functions of cabinet.dll in one handle owner, which compression
// and decompression share by passing different function names. Compression makes a handle for one
// call and drops it, while the decompressor lives as long as the callable handed out. Nothing here
// throws for a missing library: a coder without a handle refuses to run, and the callers turn that
// into an empty result.
constexpr const wchar_t* library = L"cabinet.dll";
constexpr DWORD lzms_algorithm = 5;

// A compressor or a decompressor: their functions differ only by name.
class Coder {
public:
    Coder(const char* create_name, const char* run_name, const char* close_name)
        : run_(system_function<Run>(library, run_name)), close_(system_function<Close>(library, close_name)) {
        const auto create = system_function<Create>(library, create_name);
        // A handle is kept only when all three functions were found, so the destructor can call
        // close_ without testing it.
        if (!create || !run_ || !close_ || !create(lzms_algorithm, nullptr, &handle_)) handle_ = nullptr;
    }
    bool made() const { return handle_ != nullptr; }
    ~Coder() {
        if (handle_) close_(handle_);
    }
    Coder(const Coder&) = delete;
    Coder& operator=(const Coder&) = delete;

    // `size` becomes the bytes written, or those needed when the output is too small.
    bool run(ByteSpan input, std::span<uint8_t> output, SIZE_T& size) const {
        // Without a handle this returns false and leaves size as it was.
        return handle_ && run_(handle_, input.data(), input.size(), output.data(), output.size(), &size);
    }

private:
    using Create = BOOL WINAPI(DWORD, void*, HANDLE*);
    using Run = BOOL WINAPI(HANDLE, const void*, SIZE_T, void*, SIZE_T, SIZE_T*);
    using Close = BOOL WINAPI(HANDLE);

    Run* run_;
    Close* close_;
    HANDLE handle_ = nullptr;
};

}  // namespace

std::optional<Bytes> lzms_compress(ByteSpan unpacked) {
    const Coder compressor("CreateCompressor", "Compress", "CloseCompressor");
    SIZE_T size = 0;
    // Meant to fail: with no room for output, the call just reports the size needed. If there is
    // no compressor, size stays 0 and the second run fails too.
    compressor.run(unpacked, {}, size);
    Bytes packed(size);
    if (!compressor.run(unpacked, packed, size)) return std::nullopt;
    // The first size may be more than the data finally takes, so the tail is cut off.
    packed.resize(size);
    return packed;
}

std::function<bool(ByteSpan, std::span<uint8_t>)> make_lzms_decompressor() {
    // std::function needs a callable that can be copied and Coder cannot be, so the copies share
    // one.
    auto decompressor = std::make_shared<const Coder>("CreateDecompressor", "Decompress", "CloseDecompressor");
    if (!decompressor->made()) return {};
    return [decompressor](ByteSpan packed, std::span<uint8_t> unpacked) {
        SIZE_T size = 0;
        // A block that unpacks to fewer bytes than expected counts as failed: 60000 bytes into a
        // span of 65536 gives false.
        return decompressor->run(packed, unpacked, size) && size == unpacked.size();
    };
}

}  // namespace eng::os
