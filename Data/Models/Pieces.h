// Reading model files out of the archives. A missing file is silent; a damaged one is logged and counts as missing.
#pragma once

#include <optional>
#include <string_view>

#include "Data/Archives/LibraryKind.h"
#include "Data/Models/ModelFile.h"

namespace qv1::data {
class AssetManager;
}

namespace qv {

std::optional<ModelFile> read_model_file(const qv1::data::AssetManager& assets, qv1::data::LibraryKind kind,
                                         std::string_view path);

// `stem` + ".lma" from the force library, else `stem` + ".fxa".
std::optional<ModelFile> load_piece(const qv1::data::AssetManager& assets, std::string_view stem);

// Ends a failed build: stores "<name>: <reason>" for a caller who asked.
std::nullopt_t fail_model(std::string* error, std::string_view name, std::string_view reason);

}  // namespace qv
