// Whole files in and out, and paths to and from UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Bytes.h"

namespace eng {

// Use these two in place of path(text) and path.string(), which go through the ANSI code page on Windows.
std::filesystem::path path_from_utf8(std::string_view text);
std::string path_to_utf8(const std::filesystem::path& path);

std::filesystem::path program_file();
std::filesystem::path program_folder();

std::optional<Bytes> read_file(const std::filesystem::path& path);
std::optional<std::string> read_text_file(const std::filesystem::path& path);

// Makes the folder, writes "<path>.tmp", flushes it and moves it over the file: a reader sees the old or the new whole.
bool write_file_atomic(const std::filesystem::path& path, const void* data, std::size_t size);
bool write_text_file(const std::filesystem::path& path, std::string_view text);

// How a write of a whole file ended, for a caller that must know what a failure left on disk.
enum class WriteOutcome : std::uint8_t {
    written,
    // Failed before the new file took the old one's place (the temporary file could not be written, or not moved):
    // the old file, or none, is there as it was.
    not_written,
    // The new file took the old one's place, but its folder could not be flushed: it may be read there now, and
    // after a power cut either of them may be there.
    maybe_written,
};
// write_text_file, saying what a failure left.
WriteOutcome write_whole_text_file(const std::filesystem::path& path, std::string_view text);
// The same for a secret: the file can be read and written by this user alone.
bool write_private_file(const std::filesystem::path& path, ByteSpan bytes);
// Gives a file to this user alone, what it holds left as it is: one that an older program left open to others is
// narrowed, and one that is not there is made empty, so that a program that opens it later finds it so.
bool keep_private(const std::filesystem::path& path);

// Removes a file, or a folder with everything in it, and says whether it is gone. An entry that someone else removes
// or renames meanwhile counts as removed. The Windows build's std::filesystem::remove_all goes round its loop for
// ever, at full speed, when an entry vanishes between its listing and its removal: use this one wherever another
// thread or program may be changing the folder.
bool remove_tree(const std::filesystem::path& path);

}  // namespace eng
