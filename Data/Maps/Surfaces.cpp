// The tables that tie names to surface kinds, and surface kinds to sounds.
#include "Data/Maps/Surfaces.h"

#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Turns texture names, object types and numeric codes into surface kinds or sound materials. The
// two guesses walk a table of SurfaceWord rows in order and return the kind of the first row that
// fits, or `plain`. material_of_surface then maps such a kind to a material, while
// material_of_code starts from a number and skips the kinds. Names are compared in lower case, so
// the words in the tables must be lower case too.
struct SurfaceWord {
    std::string_view word;
    SurfaceKind kind;
};

// The first word found decides, so a sandbox is wood.
constexpr SurfaceWord texture_words[] = {
    {"metal", SurfaceKind::metal},     {"iron", SurfaceKind::metal},  {"steel", SurfaceKind::metal},
    {"container", SurfaceKind::metal}, {"pipe", SurfaceKind::metal},  {"wood", SurfaceKind::wood},
    {"crate", SurfaceKind::wood},      {"box", SurfaceKind::wood},    {"grass", SurfaceKind::grass},
    {"leaf", SurfaceKind::grass},      {"tree", SurfaceKind::grass},  {"sand", SurfaceKind::sand},
    {"desert", SurfaceKind::sand},     {"dirt", SurfaceKind::dirt},   {"mud", SurfaceKind::dirt},
    {"soil", SurfaceKind::dirt},       {"ground", SurfaceKind::dirt}, {"glass", SurfaceKind::glass},
    {"window", SurfaceKind::glass},    {"water", SurfaceKind::water}, {"tile", SurfaceKind::tile},
    {"snow", SurfaceKind::snow},       {"ice", SurfaceKind::snow},
};

// No word here begins with another one, so the order of these rows does not affect the result.
constexpr SurfaceWord object_type_words[] = {
    {"ladder", SurfaceKind::ladder}, {"metal", SurfaceKind::metal}, {"wood", SurfaceKind::wood},
    {"glass", SurfaceKind::glass},   {"mud", SurfaceKind::dirt},    {"water", SurfaceKind::water},
};

}  // namespace

SurfaceKind surface_kind_of(std::string_view texture_name) {
    const std::string name = eng::lower_ascii(texture_name);
    // The order of the table counts, not that of the name: "Crate_Metal" is metal, because the row
    // for "metal" comes before the one for "crate".
    for (const auto& [word, kind] : texture_words) {
        if (name.find(word) != name.npos) return kind;
    }
    return SurfaceKind::plain;
}

SurfaceKind surface_kind_of_type(std::string_view object_type) {
    const std::string type = eng::lower_ascii(object_type);
    for (const auto& [word, kind] : object_type_words) {
        // Only the start of the type counts, so "Wood_Ladder" is wood and "old_metal" is plain.
        if (type.starts_with(word)) return kind;
    }
    return SurfaceKind::plain;
}

bool is_ladder_name(std::string_view name) {
    return eng::lower_ascii(name).find("ladder") != std::string::npos;
}

std::optional<Material> material_of_code(uint32_t code) {
    // `Material::sand` serves as the upper bound. A material added after it is refused until this
    // line changes.
    if (code > static_cast<uint32_t>(Material::sand)) return std::nullopt;
    const auto material = static_cast<Material>(code);
    if (material == Material::unspecified) return std::nullopt;
    return material;
}

Material material_of_surface(SurfaceKind surface) {
    switch (surface) {
        case SurfaceKind::metal:
        case SurfaceKind::ladder: return Material::metal;
        case SurfaceKind::wood: return Material::wood;
        case SurfaceKind::dirt: return Material::soil;
        case SurfaceKind::grass: return Material::grass;
        case SurfaceKind::sand: return Material::sand;
        case SurfaceKind::water: return Material::water;
        case SurfaceKind::glass: return Material::glass;
        case SurfaceKind::tile: return Material::rock;
        case SurfaceKind::snow: return Material::snow;
        // `plain`, the answer when no word fitted, ends up here, as does any kind that has no case
        // of its own.
        default: return Material::concrete;
    }
}

}  // namespace qv
