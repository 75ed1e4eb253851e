// The one way by which model files leave the archives.
#include "Data/Models/Pieces.h"

#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Log.h"

namespace qv {

using qv1::data::AssetManager;
using qv1::data::LibraryKind;

std::optional<ModelFile> read_model_file(const AssetManager& assets, LibraryKind kind, std::string_view path) {
    const std::optional<Bytes> bytes = assets.read(kind, path);
    if (!bytes) return std::nullopt;
    std::string error;
    std::optional<ModelFile> file = parse_model_file(*bytes, &error);
    // Copied into a std::string first, because a string_view need not end in the null that %s
    // relies on.
    if (!file) eng::log_print(eng::LogLevel::warn, "QV: %s: %s", std::string(path).c_str(), error.c_str());
    return file;
}

std::optional<ModelFile> load_piece(const AssetManager& assets, std::string_view stem) {
    for (const char* extension : {".lma", ".fxa"}) {
        // A damaged .lma falls through to the .fxa as a missing one does, since read_model_file
        // answers both with nullopt.
        if (auto piece = read_model_file(assets, LibraryKind::force, std::string(stem) + extension)) return piece;
    }
    return std::nullopt;
}

std::nullopt_t fail_model(std::string* error, std::string_view name, std::string_view reason) {
    // A null `error` is allowed. The nullopt returned converts to an empty optional of whatever
    // type, so a builder can fail in one return statement.
    if (error) *error = std::string(name).append(": ").append(reason);
    return std::nullopt;
}

}  // namespace qv
