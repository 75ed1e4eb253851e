// The first-person weapon: body, hands and gun as one model with its own clips and the points "flame", "cartridge",
// "Camera01" and "grip". Its axes are the view's: x right, y up, the barrel along +z.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Data/Models/Model.h"
#include "Data/Models/ModelCatalog.h"

namespace qv {

// What the names of the meshes begin with; those of the body have no prefix.
constexpr std::string_view hands_mesh_prefix = "hands:";
constexpr std::string_view gun_mesh_prefix = "gun:";

// A `scale` of 0 or less stands for reference_gun_scale. On failure `error` receives "<name>: <reason>".
std::optional<Model> build_gun(const qv1::data::AssetManager& assets, const WeaponFiles& weapon, float scale = 0.0f,
                               std::string* error = nullptr);

// First-person files come in no known unit, so all guns get the scale that gives the AK-74 its real length.
float measure_reference_gun_scale(const qv1::data::AssetManager& assets);

// The same, measured once for the whole run.
float reference_gun_scale(const qv1::data::AssetManager& assets);

// The camera place stored in a weapon's ".qvc" file, in file axes and units; nothing when it holds no usable one.
std::optional<eng::Vec3> read_eye_point(const qv1::data::AssetManager& assets, std::string_view path);

// The motion class that a weapon's name suggests: "grenade", "knife", "sniper", "machinegun", "shotgun", "smg",
// "pistol" or, for every other name, "rifle".
std::string_view weapon_class(std::string_view name);

}  // namespace qv
