// The rules believe what a pack says of its models; these checks load the models themselves, once they are laid out.
#pragma once

#include "Common/Rules/PackRegistry.h"
#include "Data/Models/ModelCatalog.h"

namespace brn::pack {

struct CharacterMeasure {
    int bones = 0;
    float height = 0;  // centimetres
    float width = 0;
    std::vector<std::string> clips;  // those of `required_clips` that it can play
};

// `characters` is what qv::list_characters gives, and `model` the character's folder.
bool measure_character(const qv1::data::AssetManager& assets, std::span<const qv::CharacterFiles> characters,
                       std::string_view model, CharacterMeasure& measure, std::string* error = nullptr);

bool check_models(const qv1::data::AssetManager& assets, const Mounted& content, std::string* error = nullptr);

}  // namespace brn::pack
