// Makes a content pack from a folder: PackWriter FOLDER OUT.brnpack [VERSION]
//
// The folder's name is the pack's id. It holds pack.json, the definitions, and a sub-folder for each library that the
// pack adds to: FOLDER/weapon/bhw/gun/a.lma becomes "x/<id>/bhw/gun/a.lma" in the weapon library.
#include <algorithm>
#include <cstdio>

#include "Common/Packs/PackRules.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace {

using namespace brn::pack;
using std::filesystem::path;

bool read_library(const path& folder, Library library, PackSource& source, std::string& error) {
    std::vector<path> files;
    std::error_code failure;
    if (!std::filesystem::exists(folder, failure)) return true;
    for (std::filesystem::recursive_directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        if (!entry->is_directory(failure)) files.push_back(entry->path());
    }
    if (failure) return fail(&error, eng::path_to_utf8(folder) + " cannot be listed");

    std::ranges::sort(files);
    for (const path& file : files) {
        std::optional<eng::Bytes> bytes = eng::read_file(file);
        if (!bytes) return fail(&error, eng::path_to_utf8(file) + " cannot be read");
        const std::string key = eng::normalize_path(eng::path_to_utf8(file.lexically_relative(folder)));
        source.files.push_back({library, folder_of_pack(source.id) + key, std::move(*bytes)});
    }
    return true;
}

bool make_pack(const path& folder, const path& target, uint32_t version, std::string& error) {
    const std::optional<std::string> definitions = eng::read_text_file(folder / "pack.json");
    if (!definitions) return fail(&error, "pack.json cannot be read");
    std::error_code ignored;
    PackSource source{eng::path_to_utf8(std::filesystem::canonical(folder, ignored).filename()), version, *definitions};
    for (const Library library : all_libraries) {
        if (!read_library(folder / library_name(library), library, source, error)) return false;
    }

    // The rules that need Quorvale's data are checked by the server that loads the pack.
    Pack pack;
    if (!load_pack(write_pack(source), pack, &error) || !check_pack_set({&pack, 1}, {}, &error)) return false;
    if (!eng::write_file_atomic(target, pack.bytes.data(), pack.bytes.size()))
        return fail(&error, eng::path_to_utf8(target) + " cannot be written");
    std::printf("%s: %zu files, %zu bytes, SHA-256 %s\n", pack.id.c_str(), pack.files.size(), pack.bytes.size(),
                pack.sha256.c_str());
    return true;
}

}  // namespace

int main(int count, char** arguments) {
    int version = 1;
    if (count < 3 || count > 4 || (count == 4 && (!eng::parse_int(arguments[3], version) || version < 0))) {
        std::fputs("usage: PackWriter FOLDER OUT.brnpack [VERSION]\n", stderr);
        return 2;
    }
    std::string error;
    if (make_pack(arguments[1], arguments[2], static_cast<uint32_t>(version), error)) return 0;
    std::fprintf(stderr, "No pack was written: %s.\n", error.c_str());
    return 1;
}
