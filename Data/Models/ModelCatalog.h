// Which soldiers and weapons the archives hold. There is no index: a folder's files are told apart by their names.
// Records hold archive paths only; nothing is read here.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qv1::data {
class AssetManager;
}

namespace qv {

// A folder "qv_c_<name>" of the force library.
struct CharacterFiles {
    struct Piece {
        std::string path;
        std::string name;  // the file's stem without `prefix`: "head", "head_viperset"
    };

    struct Extra {
        std::string name;
        std::string path;
    };

    std::string name;      // "delta"; for a pack's character the whole folder path
    std::string folder;    // with its pack prefix
    std::string prefix;    // what the stems of the pieces begin with
    std::string skeleton;  // may be empty
    std::vector<Piece> pieces;
    std::vector<Extra> extras;  // objects worn on top: the "qv_o_" files
};

// A folder "bhw/qv_a_<name>" of the weapon library. Any path but `gun` may be empty.
struct WeaponFiles {
    std::string name;    // "ak74"; for a pack's weapon the whole folder path
    std::string folder;  // with its pack prefix
    std::string body;
    std::string gun;
    std::string hands;  // the weapon's special hands, else `hand`
    std::string hand;
    std::string motion_list;
    std::string definition;
    std::string display_name;                    // the weapon that the definition file is named for
    std::string base;                            // the weapon whose models this one borrows, if it does
    std::map<std::string, std::string> motions;  // clip name ("draw", "reload") -> path
};

// Both in order of `folder`. Folders without a piece, or without a gun, are left out.
std::vector<CharacterFiles> list_characters(const qv1::data::AssetManager& assets);
std::vector<WeaponFiles> list_weapons(const qv1::data::AssetManager& assets);

}  // namespace qv
