// A ModelBuilder that reads a whole character folder and files each piece under the part of the body that it dresses.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Data/Models/ModelBuilder.h"
#include "Data/Models/ModelCatalog.h"

namespace qv {

class CharacterBuilder : public ModelBuilder {
public:
    using Variants = std::map<std::string, const ModelFile*>;  // the default piece has the empty name

    CharacterBuilder() = default;
    CharacterBuilder(const CharacterBuilder&) = delete;  // `parts` points into `files`
    CharacterBuilder& operator=(const CharacterBuilder&) = delete;

    // True when at least one piece was filed under a part.
    bool add_pieces(const qv1::data::AssetManager& assets, const CharacterFiles& character,
                    std::string* error = nullptr);

    const std::map<std::string, ModelFile>& files() const { return files_; }  // by path
    const std::map<std::string, Variants>& parts() const { return parts_; }

private:
    std::map<std::string, ModelFile> files_;
    std::map<std::string, Variants> parts_;
};

// The part that a piece dresses: the node of its first mesh, in lower case and without the character's prefix.
std::optional<std::string> part_of_piece(const ModelFile& piece, std::string_view prefix);

// Character folders hold leftovers, marked "not use" in their names.
std::vector<CharacterFiles::Piece> drop_not_use_pieces(std::vector<CharacterFiles::Piece> pieces);

void drop_untextured_meshes(Model& model);

}  // namespace qv
