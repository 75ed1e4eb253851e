// Draws the models of a data folder, posed the way the game poses them, onto one sheet. It needs no window.
#include <algorithm>
#include <cstdio>

#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Images/Decode.h"
#include "Data/Models/CarriedModel.h"
#include "Data/Models/GunModel.h"
#include "Data/Models/Motions.h"
#include "Data/Models/SoldierModel.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Models/Rasteriser.h"
#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

using qv1::data::AssetManager;
using Pictures = std::vector<eng::Image>;
using Fields = std::vector<std::string_view>;

constexpr const char* usage = R"(Usage: ModelViewer DATA_FOLDER SHEET.png FRAMES SUBJECT...
Each subject is drawn at FRAMES moments of its motion:
  soldier:NAME:MOTION[+MOTION]:YAW[:WEAPON[:PART[+PART]]]   soldier:delta:l_urf_01+u_05_wait:40:m4a1
  hands:WEAPON:CLIP                                         hands:m4a1:reload
)";

constexpr float sheet_width = 1800;
constexpr Colour backdrop = rgb(0x9AA9B5);
constexpr float weapon_field_of_view = 56;  // the game's default

Colour colour_at(const eng::Image& texture, const qv::Vertex& vertex) {
    if (texture.empty()) return white;
    const auto texel = [](float share, uint32_t size) {
        // Taking the floor away wraps the coordinate: -0.25 on 256 texels becomes 0.75, texel 192.
        // A tiny negative share can round up to exactly 1, which the min keeps on the last texel.
        return std::min(static_cast<uint32_t>((share - std::floor(share)) * static_cast<float>(size)), size - 1);
    };
    const uint8_t* pixel = texture.at(texel(vertex.u, texture.width), texel(vertex.v, texture.height));
    return rgb(static_cast<uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]));
}

// Each triangle gets the colour of its first corner.
Mesh facets_of(const AssetManager& assets, const qv::Model& model, const std::vector<Mat4>& skin) {
    Mesh result;
    for (const qv::Model::Mesh& mesh : model.meshes) {
        eng::Image texture;
        const qv::Model::Material& material = model.materials[mesh.material];
        // If the entry cannot be read the texture stays empty, and colour_at then paints the mesh
        // white.
        if (const auto bytes = assets.read(material.kind, material.entry)) qv::decode_image(*bytes, texture);
        const auto corner = [&](size_t at) {
            return Corner{qv::skinned_position(mesh.vertices[mesh.indices[at]], skin)};
        };
        for (size_t at = 0; at < mesh.indices.size(); at += 3) {
            result.add_triangle(corner(at), corner(at + 1), corner(at + 2),
                                colour_at(texture, mesh.vertices[mesh.indices[at]]));
        }
    }
    return result;
}

struct PosedModel {
    Mesh mesh;
    std::vector<Mat4> world;
};

// Every clip is sampled at the same share of its own length, so that clips of different lengths
// run in step: at phase 0.5 a duration of 2 gives 1, and one of 3 gives 1.5. All of them write to
// one local pose, in the order given. The world matrices go back too, for callers that place
// things on a node.
PosedModel pose(const AssetManager& assets, const qv::Model& model, std::span<const qv::ModelAnimation> clips,
                float phase) {
    std::vector<Mat4> local;
    std::vector<Mat4> world;
    std::vector<Mat4> skin;
    for (const qv::ModelAnimation& clip : clips) {
        model.sample_animation(clip, phase * clip.duration, false, local);
    }
    model.compose_pose(local, world);
    model.skin_matrices(world, skin);
    return {facets_of(assets, model, skin), world};
}

// A field left off the end of a subject reads as empty, so callers can ask for the optional ones
// without checking the count.
std::string_view field(const Fields& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::string_view();
}

// The weapon in the space of the right hand; nothing for a name that has no carried model.
Mesh carried_weapon(const AssetManager& assets, std::string_view name) {
    const brn::WeaponDef* weapon = brn::weapon_by_name(name);
    const auto carried = weapon ? qv::load_carried_model(assets, weapon->carried) : std::nullopt;
    // The result is still relative to the hand; draw_soldier carries it on to the posed hand with
    // that node's world matrix.
    return carried ? facets_of(assets, carried->model, {}).transformed(carried->hand_place) : Mesh{};
}

// No pictures means failure, which view_models reports. In
// soldier:delta:l_urf_01+u_05_wait:40:m4a1, field 1 is the character, field 2 gives two clips, 3
// the yaw and 4 the weapon; field 5 is absent.
Pictures draw_soldier(const AssetManager& assets, const Fields& fields, const std::vector<float>& phases) {
    const std::vector<qv::CharacterFiles> characters = qv::list_characters(assets);
    const auto character = std::ranges::find(characters, field(fields, 1), &qv::CharacterFiles::name);
    if (character == characters.end()) return {};
    const Fields parts = eng::split_trimmed(field(fields, 5), '+', true);
    const auto model = qv::build_soldier(assets, *character, "", std::vector<std::string>(parts.begin(), parts.end()));
    // The hand is checked here because the loop below indexes the world matrices with its node,
    // even when no weapon is drawn.
    if (!model || model->find_node("Bip01 R Hand") < 0) return {};

    std::vector<qv::ModelAnimation> clips;
    for (const std::string_view name : eng::split_trimmed(field(fields, 2), '+', true)) {
        auto clip = qv::load_character_motion(assets, *model, character->name, name);
        // The character's own motion goes first and this lookup is the fallback. One motion
        // missing from both drops the whole subject.
        if (!clip) clip = qv::load_motion(assets, *model, name);
        if (!clip) return {};
        clips.push_back(*clip);
    }

    float yaw = 0;
    eng::parse_float(field(fields, 3), yaw);
    const Mesh weapon = carried_weapon(assets, field(fields, 4));
    const Mesh ground = rod({0, -2, 0}, {}, 70, backdrop.shaded(0.6f), 16);
    // 440 pixels at 2.1 a centimetre show about 210 cm; centred on 88, that is from about -17 to
    // 193.
    const Shot shot{.width = 296, .height = 440, .centre = {0, 88}, .pixels_a_cm = 2.1f};
    Pictures pictures;
    for (const float phase : phases) {
        const auto [body, world] = pose(assets, *model, clips, phase);
        const Mesh scene = body + weapon.transformed(world[model->find_node("Bip01 R Hand")]) + ground;
        // Body, weapon and ground turn as one, so they stay together. The yaw comes first, about
        // the soldier's upright axis, and then the tilt.
        pictures.push_back(photograph(scene.transformed(turned({.yaw = yaw}) * turned({.pitch = 7})), shot));
    }
    return pictures;
}

Pictures draw_hands(const AssetManager& assets, const Fields& fields, const std::vector<float>& phases) {
    const std::vector<qv::WeaponFiles> weapons = qv::list_weapons(assets);
    const auto weapon = std::ranges::find(weapons, field(fields, 1), &qv::WeaponFiles::name);
    const auto model = weapon == weapons.end() ? std::nullopt : qv::build_gun(assets, *weapon);
    // The clip points into the model, which must outlive it. It is null for an unknown weapon, a
    // failed build or an unknown clip, so the one test below covers all three.
    const qv::ModelAnimation* clip = model ? model->find_animation(field(fields, 2)) : nullptr;
    if (!clip) return {};

    // With the gap of 4, six pictures of 296 fill a sheet row: the sixth ends at 1796 of 1800. A
    // single frame has room to be larger, 896 by 504.
    const int width = phases.size() == 1 ? 896 : 296;
    const Shot shot{.width = width, .height = width * 9 / 16, .field_of_view = weapon_field_of_view};
    const qv::Model::Point* camera = model->find_point("Camera01");
    Pictures pictures;
    for (const float phase : phases) {
        const auto [mesh, world] = pose(assets, *model, {clip, 1}, phase);
        // The model's own eye is used if it has one or there is no camera point. Otherwise the eye
        // is the camera node's position in this frame, so it follows the clip. Moving the mesh by
        // its negative puts the eye at the origin.
        const Vec3 eye = model->has_eye || !camera ? model->eye : world[camera->node].row(3);
        pictures.push_back(photograph(mesh.moved(-eye), shot));
    }
    return pictures;
}

// In rows, like words on a page.
eng::Image sheet_of(const Pictures& pictures) {
    constexpr float gap = 4;
    std::vector<Rect> places;
    Point next;
    float bottom = 0;
    for (const eng::Image& picture : pictures) {
        const Rect size{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
        // After six pictures of 296 by 440, next.x is 1800 and a seventh does not fit, so it
        // starts a row at 440 + 4 = 444.
        if (next.x + size.width() > sheet_width) next = {0, bottom + gap};
        places.push_back(size.moved(next));
        next.x += size.width() + gap;
        // The lowest edge so far, so a new row clears the tallest picture above it, and at the end
        // this is the sheet's height.
        bottom = std::max(bottom, places.back().bottom);
    }

    Canvas canvas(static_cast<int>(sheet_width), static_cast<int>(bottom), black);
    for (size_t index = 0; index < pictures.size(); ++index) {
        // Only the picture areas get the backdrop; the gaps and the unfilled ends of rows stay
        // black.
        canvas.fill(places[index], backdrop);
        canvas.draw(pictures[index], places[index]);
    }
    return canvas.image();
}

int view_models(const std::vector<std::string>& arguments) {
    AssetManager assets;
    int frames = 0;
    // The count is tested first, since the later tests index the arguments. At least one subject
    // is required.
    if (arguments.size() < 4 || !assets.set_client_folder(arguments[0]) || !eng::parse_int(arguments[2], frames) ||
        frames < 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::vector<float> phases;
    for (int frame = 0; frame < frames; ++frame) {
        // Both ends of the motion are included: 5 frames give 0, 0.25, 0.5, 0.75 and 1. The max
        // keeps a single frame from dividing by zero and leaves it at phase 0.
        phases.push_back(static_cast<float>(frame) / static_cast<float>(std::max(frames - 1, 1)));
    }

    Pictures all;
    for (const std::string& subject : std::span(arguments).subspan(3)) {
        const Fields fields = eng::split_trimmed(subject, ':', false);
        const Pictures pictures =
            fields[0] == "hands" ? draw_hands(assets, fields, phases) : draw_soldier(assets, fields, phases);
        // One bad subject ends the run before the sheet is written.
        if (pictures.empty()) {
            std::fprintf(stderr, "%s: no such model or motion\n", subject.c_str());
            return 1;
        }
        all.insert(all.end(), pictures.begin(), pictures.end());
    }
    const qv::Bytes png = encode_png(sheet_of(all));
    return eng::write_file_atomic(arguments[1], png.data(), png.size()) ? 0 : 1;
}

}  // namespace
}  // namespace sample::models

int main(int count, char** arguments) {
    // The program's own name is skipped, so argument 0 is the data folder.
    return sample::models::view_models({arguments + 1, arguments + count});
}
