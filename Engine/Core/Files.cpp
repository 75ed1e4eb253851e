/*
 * Reads and writes whole files over the calls in `system`, and removes folder trees. The writers
 * here all end in replace_whole; they differ in the owner-only flag and in whether the caller gets
 * the full outcome or a bool.
 */
#include "Engine/Core/Files.h"

#include <vector>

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

WriteOutcome replace_whole(const std::filesystem::path& path, ByteSpan bytes, bool owner_only) {
    std::error_code ignored;
    // A failure here is not reported by itself: it shows when the temporary file cannot be
    // written.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (!system::write_durably(temporary, bytes, owner_only)) return WriteOutcome::not_written;
    const WriteOutcome moved = system::replace_file(temporary, path);
    // After not_written this clears the temporary file away; after maybe_written the move has
    // already taken it, and there is nothing to remove.
    if (moved != WriteOutcome::written) std::filesystem::remove(temporary, ignored);
    return moved;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& path, const void* data, std::size_t size) {
    // maybe_written also comes back as false, so false does not promise that the old file is still
    // there.
    return replace_whole(path, {static_cast<const std::uint8_t*>(data), size}, false) == WriteOutcome::written;
}

bool write_text_file(const std::filesystem::path& path, std::string_view text) {
    return write_file_atomic(path, text.data(), text.size());
}

WriteOutcome write_whole_text_file(const std::filesystem::path& path, std::string_view text) {
    return replace_whole(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, false);
}

bool write_private_file(const std::filesystem::path& path, ByteSpan bytes) {
    return replace_whole(path, bytes, true) == WriteOutcome::written;
}

bool remove_tree(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The link itself is examined, not its target, so a link to a folder is removed without
    // touching what it points to. not_found is tested before `error`, which may be set for a
    // missing path too.
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) return true;
    if (error) return false;
    if (status.type() == fs::file_type::directory) {
        // Listed whole before anything goes, so that the walk never meets its own removals. Each folder is listed
        // once: what appears in it later makes its removal below fail, and nothing waits or tries again.
        std::vector<fs::path> inside;
        for (fs::directory_iterator entry(path, error); !error && entry != fs::directory_iterator();
             entry.increment(error)) {
            inside.push_back(entry->path());
        }
        // The results are not needed: an entry that stays keeps the folder from being empty, and
        // its removal below then fails. That removal also overwrites any error from the listing.
        for (const fs::path& entry : inside)
            remove_tree(entry);
    }
    // False with no error when it has gone already.
    fs::remove(path, error);
    return !error;
}

}  // namespace eng
