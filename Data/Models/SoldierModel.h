// Soldiers and the undead, assembled from the pieces of a character folder. Their motions are loaded apart (Motions.h).
// On failure `error` receives "<name>: <reason>". Any thread may build.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Models/Model.h"
#include "Data/Models/ModelCatalog.h"

namespace qv {

// One piece for each part of the body: the one that `wanted` names, else that of `variant`, else the default one.
// `wanted` holds lower-case file stems of pieces and extras; stems that the folder lacks are ignored.
std::optional<Model> build_soldier(const qv1::data::AssetManager& assets, const CharacterFiles& character,
                                   std::string_view variant, const std::vector<std::string>& wanted,
                                   std::string* error = nullptr);
std::optional<Model> build_soldier(const qv1::data::AssetManager& assets, const CharacterFiles& character,
                                   std::string_view variant, std::string* error = nullptr);

// Every textured piece of the character called `name`: the undead have no variants to choose from.
std::optional<Model> build_character(const qv1::data::AssetManager& assets, std::string_view name,
                                     std::string* error = nullptr);

}  // namespace qv
