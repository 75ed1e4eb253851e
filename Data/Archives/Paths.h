// Names of archive entries: taking them apart, and telling which content pack they belong to.
#pragma once

#include <string>
#include <string_view>

namespace qv1::data {

// ASCII lower case with '/' for every '\'. Unlike eng::normalize_path it keeps doubled and leading slashes.
std::string normalize_path(std::string_view path);

// For "ground/qv_m_snow_camp.map" these give, in turn: "ground", "qv_m_snow_camp.map", "qv_m_snow_camp" and
// "ground/qv_m_snow_camp".
std::string folder_of(std::string_view path);
std::string leaf_name(std::string_view path);
std::string leaf_stem(std::string_view path);
std::string without_extension(std::string_view path);

// A title to show for a file: "ground/qv_m_snow_camp.map" gives "Snow Camp".
std::string file_name_of(std::string_view path);

// A content pack's files answer to a partial name only on a thread that is loading something of that pack, so that a
// pack can neither replace nor hide a file of the game. Entering sets this thread's scope to the pack that
// `entry_path` lies in, or to none, and returns the scope to restore.
std::string enter_pack_scope(std::string_view entry_path);
void leave_pack_scope(std::string saved_scope);

// The calling thread's scope: "x/<pack>/", or empty.
const std::string& current_pack_scope();

// Enters a pack scope for the length of a block.
class PackScope {
public:
    explicit PackScope(std::string_view entry_path) : saved_(enter_pack_scope(entry_path)) {}
    ~PackScope() { leave_pack_scope(std::move(saved_)); }
    PackScope(const PackScope&) = delete;
    PackScope& operator=(const PackScope&) = delete;

private:
    std::string saved_;
};

}  // namespace qv1::data

namespace brn::pack {

// "x/<pack>/" for a name that starts so; otherwise empty.
std::string pack_prefix(std::string_view name);

}  // namespace brn::pack
