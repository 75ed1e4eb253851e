// Turns the texture names of a model's files into the model's materials. One serves one model while it is built.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Data/Models/Model.h"

namespace qv1::data {
class AssetManager;
}

namespace qv {

class TextureFinder {
public:
    // `folder` is a second place to look, after the piece's own; it ends with '/' or is empty.
    TextureFinder(const qv1::data::AssetManager& assets, qv1::data::LibraryKind kind, std::string folder = {});

    // Adds a material the first time a texture of a folder is asked for, even when no picture answers to it.
    std::uint32_t material_index(std::string_view texture, std::string_view piece_folder, Model& model);

private:
    Model::Material find_material(const std::string& texture, const std::string& piece_folder) const;

    const qv1::data::AssetManager& assets;
    qv1::data::LibraryKind kind;
    std::string folder;
    std::map<std::string, std::uint32_t> cache;
};

}  // namespace qv
