// Choosing a character's pieces and joining them.
#include "Data/Models/SoldierModel.h"

#include <algorithm>

#include "Data/Archives/Paths.h"
#include "Data/Models/CharacterBuilder.h"
#include "Data/Models/Pieces.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using qv1::data::AssetManager;
using qv1::data::LibraryKind;

// What a soldier wears in place of his default pieces, and on top of them.
struct Outfit {
    // Keyed by part. The pointers lead into the files the builder holds, so the builder must
    // outlive the outfit.
    std::map<std::string, const ModelFile*> by_part;
    // Owned here. Pointers to these are handed out by pieces_to_draw, so nothing may be added
    // after that call: a growing vector moves its elements.
    std::vector<ModelFile> extras;
};

bool has_stem(std::string_view path, std::string_view stem) {
    // Only the path is lowered, so a stem with capitals would match nothing.
    return eng::lower_ascii(qv1::data::leaf_stem(path)) == stem;
}

bool wear_piece(const CharacterBuilder& builder, const CharacterFiles& character, std::string_view stem,
                Outfit& outfit) {
    for (const auto& [path, file] : builder.files()) {
        const auto part = has_stem(path, stem) ? part_of_piece(file, character.prefix) : std::nullopt;
        if (!part) continue;
        // When two wanted stems name the same part, the later one replaces the earlier.
        outfit.by_part[*part] = &file;
        return true;
    }
    return false;
}

// Extras are read from the archives only when wanted. If one cannot be read, the search goes on to
// the next extra with the same stem.
void wear_extra(const AssetManager& assets, const CharacterFiles& character, std::string_view stem, Outfit& outfit) {
    for (const CharacterFiles::Extra& extra : character.extras) {
        if (!has_stem(extra.path, stem)) continue;
        if (std::optional<ModelFile> file = read_model_file(assets, LibraryKind::force, extra.path)) {
            outfit.extras.push_back(std::move(*file));
            return;
        }
    }
}

// Goes through the parts that the builder knows and takes at most one piece for each; a part with
// neither a wanted piece, nor the variant, nor a default is left out. If a part has the variants
// "" and "b", asking for "b" draws the second and asking for "c" falls back to the first. The
// extras follow on top, without replacing anything.
std::vector<const ModelFile*> pieces_to_draw(const CharacterBuilder& builder, const Outfit& outfit,
                                             const std::string& variant) {
    std::vector<const ModelFile*> pieces;
    for (const auto& [part, variants] : builder.parts()) {
        if (outfit.by_part.contains(part)) {
            pieces.push_back(outfit.by_part.at(part));
        } else if (variants.contains(variant)) {
            pieces.push_back(variants.at(variant));
        } else if (variants.contains("")) {
            pieces.push_back(variants.at(""));
        }
    }
    for (const ModelFile& extra : outfit.extras) {
        pieces.push_back(&extra);
    }
    return pieces;
}

enum class Untextured { keep, drop };

std::optional<Model> join_pieces(const AssetManager& assets, const CharacterFiles& character, CharacterBuilder& builder,
                                 const std::vector<const ModelFile*>& pieces, Untextured untextured,
                                 std::string* error) {
    // Collected apart from `error`, because fail_model puts the character's name in front of it.
    std::string reason;
    if (!builder.build_skeleton(model_scale, &reason)) return fail_model(error, character.name, reason);

    Model model;
    model.nodes = builder.final_nodes();
    // Shared by all the pieces, so that two of them with the same folder and texture get one
    // material.
    TextureFinder finder(assets, LibraryKind::force);
    for (const ModelFile* piece : pieces) {
        builder.add_meshes(*piece, model_scale, character.folder, finder, {}, model);
    }
    // Must come before the test for emptiness: a character whose meshes all lack textures then
    // fails instead of yielding a model with nothing in it.
    if (untextured == Untextured::drop) drop_untextured_meshes(model);
    if (model.meshes.empty()) return fail_model(error, character.name, "no geometry");

    builder.add_points({"Bip01 Head", "Bip01 R Hand", "Bip01 L Hand", "Bip01 Spine2"}, model);
    return model;
}

}  // namespace

std::optional<Model> build_soldier(const AssetManager& assets, const CharacterFiles& character,
                                   std::string_view variant, const std::vector<std::string>& wanted,
                                   std::string* error) {
    // Lives until the function returns, so the pieces, the extras and the textures are all looked
    // up while it is in force.
    const qv1::data::PackScope scope(character.folder);
    CharacterBuilder builder;
    if (!builder.add_pieces(assets, character, error)) return std::nullopt;

    Outfit outfit;
    for (const std::string& stem : wanted) {
        // A stem is looked for among the extras only when no body piece answers to it.
        if (!wear_piece(builder, character, stem, outfit)) wear_extra(assets, character, stem, outfit);
    }
    for (const ModelFile& extra : outfit.extras) {
        // The nodes of the extras have to be in the builder before join_pieces builds the
        // skeleton, or their meshes could refer to nodes it lacks.
        builder.add_nodes(extra);
    }
    // The variant is lowered here, so callers may spell it in any case.
    const std::vector<const ModelFile*> pieces = pieces_to_draw(builder, outfit, eng::lower_ascii(variant));
    return join_pieces(assets, character, builder, pieces, Untextured::keep, error);
}

std::optional<Model> build_soldier(const AssetManager& assets, const CharacterFiles& character,
                                   std::string_view variant, std::string* error) {
    return build_soldier(assets, character, variant, std::vector<std::string>(), error);
}

std::optional<Model> build_character(const AssetManager& assets, std::string_view name, std::string* error) {
    std::vector<CharacterFiles> characters = list_characters(assets);
    // The name must match exactly, case included.
    const auto character = std::ranges::find(characters, name, &CharacterFiles::name);
    if (character == characters.end()) return fail_model(error, name, "no such folder");
    // Done before add_pieces, so that the dropped pieces reach neither the skeleton nor the list
    // to draw.
    character->pieces = drop_not_use_pieces(std::move(character->pieces));

    CharacterBuilder builder;
    if (!builder.add_pieces(assets, *character, error)) return std::nullopt;

    std::vector<const ModelFile*> pieces;
    for (const CharacterFiles::Piece& piece : character->pieces) {
        // A listed piece that the builder does not hold is passed over. The others keep the order
        // of the folder's list, and there is no choice of one per part.
        if (builder.files().contains(piece.path)) pieces.push_back(&builder.files().at(piece.path));
    }
    return join_pieces(assets, *character, builder, pieces, Untextured::drop, error);
}

}  // namespace qv
