#include "Engine/Core/Files.h"

#include "Engine/Core/System.h"

namespace eng {

std::filesystem::path program_folder() {
    return program_file().parent_path();
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    const std::optional<Bytes> bytes = read_file(path);
    if (!bytes) return std::nullopt;
    return std::string(text_of(*bytes));
}

namespace {

bool replace_whole(const std::filesystem::path& path, ByteSpan bytes, bool owner_only) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (!system::write_durably(temporary, bytes, owner_only)) return false;
    if (system::replace_file(temporary, path)) return true;
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& path, const void* data, std::size_t size) {
    return replace_whole(path, {static_cast<const std::uint8_t*>(data), size}, false);
}

bool write_text_file(const std::filesystem::path& path, std::string_view text) {
    return write_file_atomic(path, text.data(), text.size());
}

bool write_private_file(const std::filesystem::path& path, ByteSpan bytes) {
    return replace_whole(path, bytes, true);
}

}  // namespace eng
