// Reads an object type from its mesh, its collision mesh and its description.
#include "Data/Maps/Loader/ObjectTypes.h"

#include <algorithm>

#include "Data/Maps/Files/ObjectDescription.h"
#include "Data/Maps/Surfaces.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Turns an object name into a filled ObjectType. ObjectTypes keeps one entry for each lower-case
// name, and the first request for it runs a TypeReader over the type's files, so a failed read is
// remembered like a good one. The mesh is read first, as its folder guides the later lookups and
// the description borrows another mesh only when there is none. The texture list comes after that,
// because the mesh limits the number of frames. Meshes of all types draw on one shared allowance
// of bytes, so the order of requests decides which types still get theirs.
constexpr std::string_view mesh_ending = ".val";
constexpr std::string_view collision_ending = "_c.val";
constexpr std::string_view description_ending = ".oqv";

// Only one flat quad that faces along z can be turned to the viewer.
bool is_flat_quad(const ObjectMesh& mesh) {
    // Depth is judged against the shorter side: a quad of 100 by 40 may be about 2 deep. The
    // vertex and index counts refuse an empty mesh, whatever its bounds say.
    constexpr float max_depth_share = 0.05f;
    const eng::Vec3 size = bounds_of(mesh).size();
    const float shorter_side = std::min(size.x, size.y);
    return mesh.vertices.size() == 4 && mesh.indices.size() == 6 && shorter_side >= 1 &&
           size.z <= max_depth_share * shorter_side;
}

Billboard billboard_of(std::string_view object_type) {
    // The longer prefix has to be tested first, since a name with it also starts with "billboard"
    // and would come out as facing.
    if (object_type.starts_with("billboard_fix_y")) return Billboard::upright;
    return object_type.starts_with("billboard") ? Billboard::facing : Billboard::none;
}

// What a mesh holds in memory.
uint64_t bytes_of(const ObjectMesh& mesh) {
    uint64_t bytes = mesh.vertices.size() * sizeof(ObjectVertex) + mesh.indices.size() * sizeof(uint16_t);
    // Each morph frame has its own vertices and indices: a quad with ten frames of the same size
    // counts eleven times.
    for (const MorphFrame& frame : mesh.morph_frames) {
        bytes += frame.vertices.size() * sizeof(ObjectVertex) + frame.indices.size() * sizeof(uint16_t);
    }
    return bytes;
}

// Fills one type in a single call of read(). It holds references to the type and to the owner's
// byte allowance, so what it spends is gone for later types too.
class TypeReader {
public:
    TypeReader(const MapSource& source, MapParts parts, ObjectType& type, uint64_t& mesh_bytes_left)
        : source_(source), parts_(parts), type_(type), mesh_bytes_left_(mesh_bytes_left) {}

    void read() {
        if (const MapSource::Found mesh = find_own(mesh_ending)) {
            folder_ = folder_of(*mesh);
            read_mesh(mesh);
        }
        read_collision_mesh(find_own(collision_ending));
        read_description();

        // These two steps wait for the description, which sets the billboard kind, the surface and
        // the texture, and may still supply the mesh. A ladder name therefore overrides the
        // surface that the description chose.
        if (!type_.mesh || !is_flat_quad(*type_.mesh)) type_.billboard = Billboard::none;
        if (is_ladder_name(type_.name) || is_ladder_name(type_.texture)) type_.surface = SurfaceKind::ladder;
    }

private:
    MapSource::Found find_own(std::string_view ending) const {
        return source_.find_object_file(type_.name + std::string(ending));
    }

    std::string folder_of(qv1::data::EntryRef entry) const {
        return qv1::data::folder_of(source_.area().entry_name(entry));
    }

    std::optional<ObjectMesh> mesh_at(MapSource::Found entry) const {
        const std::optional<Bytes> bytes = source_.read(entry);
        std::optional<ObjectMesh> mesh = bytes ? parse_val(*bytes) : std::nullopt;
        if (!mesh) return mesh;
        const uint64_t size = bytes_of(*mesh);
        // Compared before subtracting, as the unsigned allowance would wrap round. A mesh that is
        // refused costs nothing: with 1000 bytes left, one of 1200 is dropped and a following one
        // of 800 still fits, leaving 200.
        if (size > mesh_bytes_left_) return std::nullopt;
        mesh_bytes_left_ -= size;
        return mesh;
    }

    void read_mesh(MapSource::Found entry) {
        // Set before the attempt and left in place on success, since the status matters only while
        // the mesh is missing. It also replaces the default, which keeps read_description from
        // reporting a type without a mesh file.
        type_.status = "val unread";
        type_.mesh = mesh_at(entry);
    }

    void read_collision_mesh(MapSource::Found entry) {
        // The first collision mesh that was read stays: a type's own is not replaced by the one
        // that belongs to a borrowed mesh.
        if (includes(parts_, MapParts::collision) && !type_.collision_mesh) type_.collision_mesh = mesh_at(entry);
    }

    void read_description() {
        const MapSource::Found entry = find_own(description_ending);
        const std::optional<std::string> text = source_.parse(entry, parse_oqv);
        if (!text) return;

        const std::string written_type = oqv_value(*text, oqv_key::type).value_or("");
        const std::string kind = eng::lower_ascii(written_type);
        // The default status is still there only if no mesh file of the type's own name was found.
        // Borrowing a mesh below may overwrite this text again.
        if (type_.status == ObjectType().status) {
            type_.status = "oqv only: " + (written_type.empty() ? "no type" : written_type);
        }
        type_.collides = oqv_crash_data(*text).value_or(true);
        type_.surface = surface_kind_of_type(kind);
        type_.ignored = kind.starts_with("particle") || kind.starts_with("light");
        type_.billboard = billboard_of(kind);
        // Both flags must be present with these values; an absent flag equals neither true nor
        // false, so the type stays unblended.
        type_.blended =
            oqv_flag(*text, oqv_key::transparent) == true && oqv_flag(*text, oqv_key::writes_depth) == false;
        type_.unlit = oqv_flag(*text, oqv_key::lit) == false;

        if (folder_.empty()) folder_ = folder_of(*entry);
        // Needs the folder from the line above, and must precede the textures, whose frame count
        // comes from the mesh. The name is put in lower case because borrow_mesh compares it with
        // the type's lower-case name.
        if (!type_.mesh) borrow_mesh(eng::lower_ascii(eng::trim_view(*oqv_find(*text, oqv_key::data_name))));
        if (includes(parts_, MapParts::render)) read_textures(oqv_texture_list(*text));
    }

    // Several descriptions may share one mesh by naming its file.
    void borrow_mesh(const std::string& file_name) {
        // The type's own file was already tried in read(), so naming it again cannot help.
        if (file_name.empty() || file_name == type_.name + std::string(mesh_ending)) return;
        MapSource::Found entry = source_.find_exact(folder_ + "/" + file_name);
        if (!entry) entry = source_.find_object_file(file_name);
        if (!entry) return;
        read_mesh(entry);
        // Keeps the subtraction below from wrapping round. For "crate.val" the stem is "crate",
        // and the collision mesh looked for is "crate_c.val".
        if (file_name.size() <= mesh_ending.size()) return;
        const std::string stem = file_name.substr(0, file_name.size() - mesh_ending.size());
        read_collision_mesh(source_.find_exact(folder_ + "/" + stem + std::string(collision_ending)));
    }

    void read_textures(const std::vector<std::string>& names) {
        if (names.empty()) return;
        ObjectTexture first = resolve_object_texture(names.front());
        type_.texture = std::move(first.name);
        type_.texture_entry = first.entry;
        type_.texture_found = first.found;
        // The shorter of the two counts wins: 4 frames in the mesh and 3 names give 3 textures. No
        // mesh gives 0, and a single frame is no animation, so the list then stays empty.
        // Otherwise it holds the first texture again, as frame 0.
        const size_t frames = type_.mesh ? std::min<size_t>(type_.mesh->texture_frames, names.size()) : 0;
        for (size_t frame = 0; frames > 1 && frame < frames; ++frame) {
            type_.frame_textures.push_back(resolve_object_texture(names[frame]));
        }
    }

    ObjectTexture resolve_object_texture(const std::string& name) const {
        MapSource::Found entry;
        // Goes from the nearest match to the widest, so a picture in the type's folder wins over
        // one of the same name elsewhere. When all fail, the result carries the lower-case name
        // with `found` false.
        if (!folder_.empty()) entry = source_.find_ignoring_extension(folder_ + "/" + name);
        if (!entry) entry = source_.find_object_file(name);
        if (!entry) entry = source_.find_ignoring_extension(name);
        if (!entry) return {eng::lower_ascii(name)};
        return {source_.area().entry_name(*entry), *entry, true};
    }

    const MapSource& source_;
    MapParts parts_;
    ObjectType& type_;
    uint64_t& mesh_bytes_left_;
    std::string folder_;  // of the mesh, else of the description
};

}  // namespace

ObjectType& ObjectTypes::object_type(std::string_view name) {
    // "Crate" and "CRATE" share one entry. References handed out earlier survive later insertions,
    // because an unordered_map does not move its elements when it grows.
    const auto [entry, is_new] = types_.try_emplace(eng::lower_ascii(name));
    auto& [key, type] = *entry;
    if (is_new) {
        type.name = key;
        TypeReader(source_, parts_, type, mesh_bytes_left_).read();
    }
    return type;
}

eng::Box bounds_of(const ObjectMesh& mesh) {
    eng::Box bounds;
    // Covers the mesh's base vertices only; the morph frames may reach further.
    for (const ObjectVertex& vertex : mesh.vertices) {
        bounds.add(vertex.position);
    }
    return bounds;
}

}  // namespace qv
