// Protected secrets on Linux:
//   nonce (12) | AES-256-GCM of the secret | tag (16)
#include "Engine/Platform/ProtectedStorage.h"

#include <fcntl.h>
#include <gcrypt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>

#include "Engine/Core/Hash.h"
#include "Engine/Core/Posix/Descriptor.h"
#include "Engine/Platform/Desktop.h"

namespace eng {
namespace {

// Seals a secret under a key kept in a file and opens it again. protect_secret makes the key file
// if there is none, draws a new nonce and fills one buffer with nonce, encrypted text and tag;
// unprotect_secret takes the same layout apart and returns the text only if the tag fits. Both get
// their cipher from open_cipher, which reads the key from disk at each call and wipes its copy on
// return. Failures come out as an empty optional, and what was sealed cannot be opened once the
// key file is lost.
constexpr size_t nonce_size = 12;
constexpr size_t tag_size = 16;

struct Key {
    std::array<uint8_t, 32> bytes{};

    // A plain memset just before the end of an object's life may be optimised away; explicit_bzero
    // may not.
    ~Key() { explicit_bzero(bytes.data(), bytes.size()); }
};

std::filesystem::path key_path() {
    const std::filesystem::path folder = program_data_folder();
    return folder.empty() ? folder : folder / "storage.key";
}

// A key that others could read protects nothing, so it is refused.
bool read_key(const std::filesystem::path& path, Key& key) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return false;
    struct stat status {};
    const bool is_private =
        fstat(file.get(), &status) == 0 && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
    return is_private && read(file.get(), key.bytes.data(), key.bytes.size()) == std::ssize(key.bytes);
}

// Written aside and then linked, so that of two programs starting at once both end up with the same whole key.
void make_key(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    Key key;
    if (random_bytes(key.bytes) != 0) return;
    // mkostemp writes the real name over the X's. The draft lies beside the key because a hard
    // link cannot cross file systems.
    std::string draft = path.native() + ".XXXXXX";
    const Descriptor file(mkostemp(draft.data(), O_CLOEXEC));  // readable by the user alone
    if (!file) return;
    const bool written =
        write(file.get(), key.bytes.data(), key.bytes.size()) == std::ssize(key.bytes) && fsync(file.get()) == 0;
    // Unlike a rename, a link fails when the name is taken, so the first program's key stays. The
    // other drops its draft and later reads that key.
    if (written) std::filesystem::create_hard_link(draft, path, error);
    std::filesystem::remove(draft, error);
}

struct CipherCloser {
    void operator()(gcry_cipher_hd_t cipher) const { gcry_cipher_close(cipher); }
};
using Cipher = std::unique_ptr<gcry_cipher_handle, CipherCloser>;

Cipher open_cipher(ByteSpan nonce) {
    // libgcrypt wants this call before its others; the static makes it once.
    static const bool library_started = gcry_check_version(nullptr) != nullptr;
    Key key;
    gcry_cipher_hd_t handle = nullptr;
    if (!library_started || !read_key(key_path(), key)) return nullptr;
    if (gcry_cipher_open(&handle, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) != 0) return nullptr;
    // From here on, each early return closes the handle.
    Cipher cipher(handle);
    if (gcry_cipher_setkey(handle, key.bytes.data(), key.bytes.size()) != 0) return nullptr;
    if (gcry_cipher_setiv(handle, nonce.data(), nonce.size()) != 0) return nullptr;
    return cipher;
}

}  // namespace

std::optional<Bytes> protect_secret(std::string_view secret, std::string_view) {
    const std::filesystem::path path = key_path();
    std::error_code error;
    if (path.empty()) return std::nullopt;
    // A key file that exists but that read_key refuses is not replaced; sealing then fails.
    if (!std::filesystem::exists(path, error)) make_key(path);

    // A secret of 20 bytes takes 12 + 20 + 16 = 48.
    Bytes sealed(nonce_size + secret.size() + tag_size);
    const auto nonce = std::span(sealed).first(nonce_size);
    uint8_t* body = sealed.data() + nonce_size;
    // GCM breaks down if a nonce is used twice under one key, so without random bytes nothing is
    // sealed.
    const Cipher cipher = random_bytes(nonce) == 0 ? open_cipher(nonce) : nullptr;
    if (!cipher || gcry_cipher_encrypt(cipher.get(), body, secret.size(), secret.data(), secret.size()) != 0 ||
        gcry_cipher_gettag(cipher.get(), body + secret.size(), tag_size) != 0) {
        return std::nullopt;
    }
    return sealed;
}

std::optional<std::string> unprotect_secret(ByteSpan sealed) {
    // Keeps the subtraction below from wrapping round. Exactly 28 bytes is a sealed empty secret.
    if (sealed.size() < nonce_size + tag_size) return std::nullopt;
    std::string secret(sealed.size() - nonce_size - tag_size, '\0');
    const uint8_t* body = sealed.data() + nonce_size;
    const Cipher cipher = open_cipher(sealed.first(nonce_size));
    // The text is decrypted before its tag can be checked, so it must not leave this function
    // until checktag agrees.
    if (!cipher || gcry_cipher_decrypt(cipher.get(), secret.data(), secret.size(), body, secret.size()) != 0 ||
        gcry_cipher_checktag(cipher.get(), body + secret.size(), tag_size) != 0) {
        return std::nullopt;
    }
    return secret;
}

}  // namespace eng
