// Reading and sorting the pieces of a character folder.
#include "Data/Models/CharacterBuilder.h"

#include "Data/Models/ModelNames.h"
#include "Data/Models/Pieces.h"
#include "Engine/Core/Text.h"

namespace qv {

using qv1::data::LibraryKind;

// Reads the skeleton and then every piece of a character, hands their nodes to the base builder
// and keeps the files, sorted by body part and variant. Unreadable files are passed over. The free
// functions below find a piece's part, sift the list of pieces and remove meshes without a
// texture.
bool CharacterBuilder::add_pieces(const qv1::data::AssetManager& assets, const CharacterFiles& character,
                                  std::string* error) {
    if (!character.skeleton.empty()) {
        if (const auto skeleton = read_model_file(assets, LibraryKind::force, character.skeleton)) add_nodes(*skeleton);
    }
    for (const CharacterFiles::Piece& piece : character.pieces) {
        std::optional<ModelFile> file = read_model_file(assets, LibraryKind::force, piece.path);
        if (!file) continue;
        add_nodes(*file);
        // A path that comes twice keeps the first file. Elements of a std::map do not move, so the
        // pointers in `parts_` stay valid as more files are added.
        const ModelFile& kept = files_.try_emplace(piece.path, std::move(*file)).first->second;
        if (const auto part = part_of_piece(kept, character.prefix)) {
            parts_[*part][strip_prefix(piece.name, *part)] = &kept;
        }
    }
    if (files_.empty()) fail_model(error, character.name, "no readable pieces");
    return !parts_.empty();
}

std::optional<std::string> part_of_piece(const ModelFile& piece, std::string_view prefix) {
    if (piece.meshes.empty() || piece.meshes.front().node >= piece.nodes.size()) return std::nullopt;
    return lower_without_prefix(piece.nodes[piece.meshes.front().node].name, prefix);
}

std::vector<CharacterFiles::Piece> drop_not_use_pieces(std::vector<CharacterFiles::Piece> pieces) {
    std::erase_if(pieces, [](const CharacterFiles::Piece& piece) {
        // The whole path is searched, so a folder with these words drops everything in it.
        return eng::lower_ascii(piece.path).find("not use") != std::string::npos;
    });
    return pieces;
}

void drop_untextured_meshes(Model& model) {
    // The materials stay in place, which keeps the numbers in the remaining meshes right.
    std::erase_if(model.meshes, [&model](const Model::Mesh& mesh) {
        return mesh.material >= model.materials.size() || model.materials[mesh.material].entry.empty();
    });
}

}  // namespace qv
