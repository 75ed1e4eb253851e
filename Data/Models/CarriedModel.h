// The rigid models of a match: weapons as others see them, the cannon and its ball, and spent cases.
// On failure `error` receives a text that begins with the name or the path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Data/Models/Model.h"

namespace qv1::data {
class AssetManager;
}

namespace qv {

struct CarriedModel {
    Model model;           // with the points "flame" and "cartridge" where it has those nodes
    eng::Mat4 hand_place;  // relative to the bone "Bip01 R Hand"
};

// `name` is a weapon's carried name, such as "qv_a_rifle_m4a1".
std::optional<CarriedModel> load_carried_model(const qv1::data::AssetManager& assets, std::string_view name,
                                               std::string* error = nullptr);

// One piece of the force library ("weapon/qv_c_cannon_body", without extension). `skeleton_path` may be empty or name
// a second piece, of which only the nodes are used.
std::optional<Model> load_weapon_model(const qv1::data::AssetManager& assets, std::string_view path,
                                       std::string_view skeleton_path, std::string* error = nullptr);

// `name` is "cartridge" or "cartridge_sg". The model lies along z and has five units to the centimetre.
std::optional<Model> load_cartridge(const qv1::data::AssetManager& assets, std::string_view name,
                                    std::string* error = nullptr);

}  // namespace qv
